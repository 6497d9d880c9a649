#pragma once

#include <memory>
#include <vector>

#include "core/goals/Goal.h"

namespace quillory::lindrel::goals {

using GoalList = std::vector<std::shared_ptr<Goal>>;

// The built-in design data: the pool of normal days and the sets of the first
// two days. The pool leaves out the deal-difficulty goal, which no game
// result advances.
GoalList DefaultGoalPool();
GoalList DefaultTutorialGoals1();
GoalList DefaultTutorialGoals2();

}  // namespace quillory::lindrel::goals
