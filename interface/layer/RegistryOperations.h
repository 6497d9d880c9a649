#pragma once

#include <functional>
#include <string_view>

#include "interface/layer/Canvas.h"
#include "interface/manager/OperationRegistry.h"

namespace quillory::lindrel::ui {

// The canvas operation handler of the game: a button's operation is pressed on the manager's
// top screen through the shared operation registry, exactly as a script presses it, so a tap
// and a script reach a screen the same way. A press that does not land (unknown name, another
// screen on top, control unavailable) is logged; `observer`, when set, sees every result.
Canvas::OperationHandler PressOnTopScreen(
    const UIManager& manager,
    std::function<void(std::string_view operation, PressResult result)> observer = {});

}  // namespace quillory::lindrel::ui
