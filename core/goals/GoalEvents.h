#pragma once

#include <cstdint>
#include <utility>

#include "essentials/flux/IFluxEvent.h"
#include "game/goals/GoalData.h"

namespace quillory::lindrel {

// Play this goal: the store starts (or continues) its goal game.
struct StarGoalEvent : brackenkit::essentials::flux::IFluxEvent {
    explicit StarGoalEvent(goals::GoalData goal) : Goal(std::move(goal)) {}
    goals::GoalData Goal;
};

// Add coins to the player's balance (a negative amount spends them).
struct AddCoinsEvent : brackenkit::essentials::flux::IFluxEvent {
    explicit AddCoinsEvent(std::int32_t amount) : Amount(amount) {}
    std::int32_t Amount = 0;
};

}  // namespace quillory::lindrel
