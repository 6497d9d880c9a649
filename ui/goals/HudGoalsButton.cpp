#include "ui/goals/HudGoalsButton.h"

#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "ui/hud/UIGame.h"

namespace quillory::lindrel {

ui::Rect HudGoalsButtonRect(ui::Vec2 screenPixels) {
    // A HUD laid out on its own canvases of that size: nothing draws them, and they go at once.
    ui::Canvas hud;
    ui::Canvas mission;
    hud.SetScreenSize(screenPixels);
    mission.SetScreenSize(screenPixels);
    const ui::UIGame::Parts parts = screenPixels.y >= screenPixels.x
                                        ? ui::BuildPortraitHud(hud, mission)
                                        : ui::BuildLandscapeHud(hud, mission);
    return parts.mission != nullptr ? parts.mission->Rect().WorldRect() : ui::Rect{};
}

}  // namespace quillory::lindrel
