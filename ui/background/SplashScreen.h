#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/sdl/CenteredRect.h"
#include "engine/sdl/DrawList.h"
#include "ui/orientation/AOrientationObserver.h"

namespace quillory::engine {
class SceneObject;
}

namespace quillory::lindrel {

class KingMascot;

// The start-up splash of one orientation: the game's name and its version over a plain
// backdrop, with the mascot. It lives in the start-up scene, so it goes when the store unloads that
// scene once the first game is in place.
class SplashScreen final : public AOrientationObserver {
public:
    static constexpr const char* Title = "Lindrel";

    // The mascot's base drawing layer while the splash shows.
    static constexpr int MascotLayer = 10;

    // `root` starts hidden; `appVersion` is the application's version string ("1.2.0").
    // `portrait`: the layout is the tall one (title above the middle), else the wide one.
    // `king` (may be null) is shown with its splash animation while the splash shows; it must
    // outlive the splash.
    SplashScreen(engine::SceneObject& root, std::string appVersion, bool portrait,
                 KingMascot* king = nullptr);

    void OnOrientationEnabled() override;
    void OnOrientationDisabled() override;

    // "v" and the version once the splash was enabled; empty before.
    const std::string& VersionText() const { return m_VersionTxt; }
    bool IsShowing() const;
    bool IsPortrait() const { return m_Portrait; }

    // The splash, when it shows, over `screen` (y up; the text height is in the same units).
    void Draw(engine::DrawList& list, engine::CenteredRect screen, engine::FontId font,
              int order) const;

private:
    engine::SceneObject* m_Root;
    KingMascot* m_King;
    std::string m_AppVersion;
    std::string m_VersionTxt;
    bool m_Portrait;
};

}  // namespace quillory::lindrel
