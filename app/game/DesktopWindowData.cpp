/*
 * Converts between the saved record and the window's placement, writing to disk only when the
 * placement has changed.
 */
#include "app/game/DesktopWindowData.h"

namespace quillory::lindrel::app {

bool DesktopWindowData::Stored(engine::WindowPlacement& placement) const {
    // A record never filled has version 0 and no size, so it yields nothing and placement stays
    // untouched.
    if (m_Version != Version || m_Width <= 0 || m_Height <= 0) return false;
    placement = {{m_X, m_Y, m_Width, m_Height}, m_Maximized, m_FullScreen};
    return true;
}

void DesktopWindowData::Remember(const engine::WindowPlacement& placement) {
    engine::WindowPlacement held;
    if (Stored(held) && held == placement) return;
    m_X = placement.normal.x;
    m_Y = placement.normal.y;
    m_Width = placement.normal.width;
    m_Height = placement.normal.height;
    m_Maximized = placement.maximized;
    m_FullScreen = placement.fullScreen;
    m_Version = Version;
    Save(false);
}

}  // namespace quillory::lindrel::app
