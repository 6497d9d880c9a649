#pragma once

#include "core/board/GameBoardComponent.h"
#include "game/BoardHost.h"

namespace quillory::lindrel::testing {

// A recording host whose score events reach the board through its component, as the store
// answers them, so a scene's board is changed only through the component.
struct ComponentHost : BasicBoardHost {
    GameBoardComponent* component = nullptr;

    void DispatchChangeScore(ScoreAction action) override {
        scoreEvents.push_back(action);
        if (component != nullptr) component->ChangeScore(action);
    }
};

}  // namespace quillory::lindrel::testing
