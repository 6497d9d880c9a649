#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "engine/sdl/WindowPlacement.h"
#include "essentials/persistence/PersistentDataHelper.h"

namespace quillory::lindrel::app {

// Where the desktop window stood when the game last ran: its normal rectangle (desktop points)
// and whether it was maximised or full screen, so that the next run opens it there. A record
// of the desktop alone, beside the game's records in the data folder and saved the same
// crash-safe way; the game's records never hold it.
class DesktopWindowData : public brackenkit::essentials::PersistentDataHelper<DesktopWindowData> {
public:
    static constexpr std::string_view FileName = "DesktopWindow";
    static constexpr std::int32_t Version = 1;

    // The placement stored, or none (false) for a record of another version or one that holds
    // no window.
    bool Stored(engine::WindowPlacement& placement) const;
    // Stores `placement` and saves; nothing when it is what the record holds already.
    void Remember(const engine::WindowPlacement& placement);

    // After reading: a window of no size, or of an absurd one, is no window to restore.
    brackenkit::essentials::LoadCheck CheckLoaded() {
        constexpr int Largest = 1 << 15;
        if (m_Width < 0 || m_Height < 0 || m_Width > Largest || m_Height > Largest)
            return brackenkit::essentials::LoadCheck::Unusable("_Width or _Height out of range");
        return brackenkit::essentials::LoadCheck::Whole();
    }

    friend constexpr auto RecordFields(std::type_identity<DesktopWindowData>) {
        namespace json = engine::json;
        using D = DesktopWindowData;
        return std::tuple{json::Field{"_X", &D::m_X},
                          json::Field{"_Y", &D::m_Y},
                          json::Field{"_Width", &D::m_Width},
                          json::Field{"_Height", &D::m_Height},
                          json::Field{"_Maximized", &D::m_Maximized},
                          json::Field{"_FullScreen", &D::m_FullScreen},
                          json::Field{"_Version", &D::m_Version}};
    }

private:
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    bool m_Maximized = false;
    bool m_FullScreen = false;
    std::int32_t m_Version = 0;
};

}  // namespace quillory::lindrel::app
