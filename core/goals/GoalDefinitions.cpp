/*
 * Builds the goal definitions that GoalManager starts with. Each call makes new Goal objects, and
 * an attribute holds its lower bound until Generate() draws it. Ids must differ within a list,
 * because GoalManager skips an id it has already added to the day's set.
 */
#include "core/goals/GoalDefinitions.h"

namespace quillory::lindrel::goals {

// The order has no effect on the day's set, since the manager shuffles a copy and takes three. In
// win_with_undos the first attribute is the undo count, 3 to 10, and the second the quantity,
// fixed at 1 by its equal bounds.
GoalList DefaultGoalPool() {
    return {
        std::make_shared<GoalWinDealInXMoves>("win_in_moves", "GOAL_WIN_IN_X_MOVES",
                                              GoalAttribute{160, 240}),
        std::make_shared<GoalWinDealXWithoutHelp>("win_without_help", "GOAL_WIN_WITHOUT_HELP"),
        std::make_shared<GoalWinDailyChallenge>("win_daily", "GOAL_WIN_DAILY_CHALLENGE"),
        std::make_shared<GoalUseMagicWand>("use_wand", "GOAL_USE_MAGIC_WAND", GoalAttribute{1, 3}),
        std::make_shared<GoalWinDeal>("win_deals", "GOAL_WIN_X_DEALS", GoalAttribute{1, 3}),
        std::make_shared<GoalWinDealXMinutes>("win_in_minutes", "GOAL_WIN_IN_X_MINUTES",
                                              GoalAttribute{8, 15}),
        std::make_shared<GoalWinDealUndo>("win_with_undos", "GOAL_WIN_WITH_X_UNDOS",
                                          GoalAttribute{3, 10}, GoalAttribute{1, 1}),
        std::make_shared<GoalWinDealHints>("win_with_hints", "GOAL_WIN_WITH_X_HINTS",
                                           GoalAttribute{2, 5}),
        std::make_shared<GoalWinDealStreak>("win_streak", "GOAL_WIN_STREAK", GoalAttribute{2, 3}),
    };
}

// Taken in this order as goals 1, 2 and 3, none of them special.
GoalList DefaultTutorialGoals1() {
    return {
        std::make_shared<GoalWinDeal>("tut1_win_deal", "GOAL_WIN_X_DEALS", GoalAttribute{1, 1}),
        std::make_shared<GoalUseMagicWand>("tut1_use_wand", "GOAL_USE_MAGIC_WAND",
                                           GoalAttribute{1, 1}),
        std::make_shared<GoalWinDealInXMoves>("tut1_win_in_moves", "GOAL_WIN_IN_X_MOVES",
                                              GoalAttribute{250, 300}),
    };
}

// Also taken in order, but the third entry becomes the special goal, so moving entries changes
// which one that is.
GoalList DefaultTutorialGoals2() {
    return {
        std::make_shared<GoalWinDealXMinutes>("tut2_win_in_minutes", "GOAL_WIN_IN_X_MINUTES",
                                              GoalAttribute{15, 20}),
        std::make_shared<GoalWinDealHints>("tut2_win_with_hints", "GOAL_WIN_WITH_X_HINTS",
                                           GoalAttribute{3, 3}),
        std::make_shared<GoalWinDealXWithoutHelp>("tut2_win_without_help", "GOAL_WIN_WITHOUT_HELP"),
    };
}

}  // namespace quillory::lindrel::goals
