/*
 * Implements the parts of the plain-field host that need more than one line: score forwarding,
 * goal progress, repeatable random draws and clearing the records.
 */
#include "game/BoardHost.h"

#include <algorithm>

#include "game/GameBoard.h"

namespace quillory::lindrel {

void BasicBoardHost::DispatchChangeScore(ScoreAction action) {
    // Recorded before forwarding, so the event is kept even when no board is attached.
    scoreEvents.push_back(action);
    if (board) board->ChangeScore(action);
}

void BasicBoardHost::ShowTooltip(std::string_view channel, std::string_view textKey,
                                 std::string_view, int) {
    tooltips.push_back(std::string(channel) + ":" + std::string(textKey));
}

void BasicBoardHost::AddGoalProgress(const std::string& goalID, int progress) {
    for (auto& goal : goals) {
        if (goal.m_ID != goalID) continue;
        // Progress stops at the target: 4 of 5 plus 3 gives 5, and the goal becomes Completed.
        goal.m_Current = std::min(goal.m_Current + progress, goal.m_Needed);
        if (goal.m_Current >= goal.m_Needed) goal.m_State = goals::GoalState::Completed;
    }
}

int BasicBoardHost::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Unsigned overflow wraps and is part of the generator. The low bits of such a sequence repeat
    // quickly, so the upper 16 are used: a new host's first RandomRange(0, 10) turns 54236 into 6.
    m_RandomState = m_RandomState * 1103515245u + 12345u;
    const unsigned span = static_cast<unsigned>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>((m_RandomState >> 16) % span);
}

void BasicBoardHost::ClearRecords() {
    scoreEvents.clear();
    gameWonEvents = 0;
    stopHintEvents = 0;
    hintEvents.clear();
    sounds.clear();
    tooltips.clear();
    analytics.clear();
    nonFatals.clear();
    highlightedCards.clear();
    saves = 0;
    wandInfoShown = 0;
    tooltipStops = 0;
}

}  // namespace quillory::lindrel
