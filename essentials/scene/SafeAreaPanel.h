#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace brackenkit::essentials {

// Fits a screen panel to the display's safe area (the part free of notches
// and rounded corners) by setting its layout anchors, as fractions of the
// screen: min = safe origin / screen size, max = safe far corner / screen
// size. Refits whenever its layout rectangle changes size and the safe area
// differs from the one last applied.
class SafeAreaPanel : public quillory::engine::Component {
public:
    // Pixels, origin at the bottom-left corner, y upwards.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Display {
        float screenWidth = 0;
        float screenHeight = 0;
        Rect safeArea;
    };
    // What the layout rectangle holds: anchors as screen fractions.
    struct Anchors {
        quillory::engine::Vec2 min{0, 0};
        quillory::engine::Vec2 max{1, 1};
        bool operator==(const Anchors&) const = default;
    };

    // Where panels read the display from; the application connects it to the
    // platform's device facts at start-up.
    static void SetDisplaySource(std::function<Display()> source) {
        DisplaySource() = std::move(source);
    }

    // Called by the layout when the panel's rectangle changes size.
    void OnRectTransformDimensionsChange() { Refresh(); }

    const Anchors& GetAnchors() const { return m_Anchors; }
    const Rect& AppliedSafeArea() const { return m_SafeArea; }
    // Called with the new anchors each time they change (the layout rectangle's setter).
    std::function<void(const Anchors&)> onAnchorsChanged;

protected:
    void Awake() override { Refresh(); }

private:
    static std::function<Display()>& DisplaySource() {
        static std::function<Display()> source;
        return source;
    }

    void Refresh() {
        if (!DisplaySource()) return;
        Display display = DisplaySource()();
        if (display.safeArea == m_SafeArea) return;
        if (display.screenWidth <= 0 || display.screenHeight <= 0) return;
        m_SafeArea = display.safeArea;
        const Rect& s = m_SafeArea;
        m_Anchors.min = {s.x / display.screenWidth, s.y / display.screenHeight};
        m_Anchors.max = {(s.x + s.width) / display.screenWidth,
                         (s.y + s.height) / display.screenHeight};
        if (onAnchorsChanged) onAnchorsChanged(m_Anchors);
    }

    Rect m_SafeArea;
    Anchors m_Anchors;
};

}  // namespace brackenkit::essentials
