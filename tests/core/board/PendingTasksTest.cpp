#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::Layout;
using testing::TestBoard;

TEST(PendingTasksTest, ListsEachFlowWithItsNumberStepAndDelay) {
    TestBoard t;
    t.host.usedWand = true;
    Layout layout;
    // 8S onto either 9S is hinted; the wand fetches the face-down 7S for the 8S.
    layout.columns = {"9S", "9S", "8S", "#7S KD", "KD", "KD", "KD", "KD", "KD", "KD"};
    t.Set(layout);
    EXPECT_TRUE(t.board.PendingTasks().empty());

    t.board.ShowHint(false);
    t.board.MagicWand(0.75f);
    const auto pending = t.board.PendingTasks();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].Kind, BoardTask::HintDisplay);
    EXPECT_EQ(pending[0].Step, 1);  // the first move is shown as the display starts
    EXPECT_EQ(pending[1].Kind, BoardTask::MagicWand);
    EXPECT_EQ(pending[1].Step, 0);
    EXPECT_FLOAT_EQ(pending[1].Delay, 0.75f);
    EXPECT_GT(pending[1].Serial, pending[0].Serial);

    // The wand goes on while the hint display stands in front of it.
    EXPECT_FALSE(t.board.RunStepOf(pending[1].Serial + 100));
    EXPECT_TRUE(t.board.RunStepOf(pending[1].Serial));
    auto after = t.board.PendingTasks();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].Serial, pending[1].Serial);
    EXPECT_EQ(after[0].Step, 1);
    EXPECT_EQ(after[1].Serial, pending[0].Serial);
    EXPECT_EQ(after[1].Step, 1);

    // Announcing the wand stops the display; applying it ends the wand.
    EXPECT_TRUE(t.board.RunStepOf(pending[1].Serial));
    after = t.board.PendingTasks();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Step, 2);
    EXPECT_TRUE(t.board.RunStepOf(pending[1].Serial));
    EXPECT_TRUE(t.board.PendingTasks().empty());
    EXPECT_EQ(t.ColumnText(2), "8S 7S");
    EXPECT_EQ(t.board.Phase(), GameBoardState::Playing);
}

TEST(PendingTasksTest, StepsOfTheDealAndTheFillAreNumberedInOrder) {
    TestBoard t;
    Layout layout;
    layout.columns = {
        "#5C KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H", "#9D AH", "", "", "", "", "", "", "", ""};
    t.Set(layout);
    t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
    auto pending = t.board.PendingTasks();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Kind, BoardTask::FoundationFill);
    EXPECT_EQ(pending[0].Step, 0);
    ASSERT_TRUE(t.board.RunStepOf(pending[0].Serial));
    EXPECT_EQ(t.board.Foundations()[0].GetSize(), 13);
    EXPECT_EQ(t.board.PendingTasks().at(0).Step, 1);
    // The move turned the 9D, the run's leaving turns the 5C.
    const std::vector<ScoreAction> reveals{ScoreAction::CardReveal, ScoreAction::CardReveal};
    EXPECT_EQ(t.host.scoreEvents, reveals);
    std::vector<ScoreAction> scored = reveals;
    scored.push_back(ScoreAction::ToFoundation);
    ASSERT_TRUE(t.board.RunStepOf(pending[0].Serial));
    EXPECT_EQ(t.board.PendingTasks().at(0).Step, 2);
    EXPECT_EQ(t.host.scoreEvents, scored);
    EXPECT_EQ(t.board.Phase(), GameBoardState::Filling);
    ASSERT_TRUE(t.board.RunStepOf(pending[0].Serial));
    EXPECT_EQ(t.board.Phase(), GameBoardState::Playing);
    // The column's new top card was turned by the run's leaving, not again at the end.
    EXPECT_EQ(t.host.scoreEvents, scored);

    t.board.DealCards();
    pending = t.board.PendingTasks();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Kind, BoardTask::OpeningDeal);
    const std::uint32_t deal = pending[0].Serial;
    ASSERT_TRUE(t.board.RunStepOf(deal));
    EXPECT_EQ(t.board.PendingTasks().at(0).Step, 1);
    EXPECT_EQ(t.board.Phase(), GameBoardState::Dealing);
    ASSERT_TRUE(t.board.RunStepOf(deal));
    EXPECT_TRUE(t.board.PendingTasks().empty());
    EXPECT_EQ(t.board.Phase(), GameBoardState::Playing);
    EXPECT_FALSE(t.board.RunStepOf(deal));
}

TEST(PendingTasksTest, StepDelaysAreTheAnimationTimes) {
    struct Case {
        const char* name;
        bool fill;
        std::vector<float> delays;
    };
    const Case cases[] = {
        // The lead second; then 54 cards and 5 packets a frame apart around a 0.2 s pause.
        {"deal", false, {1.0f, 0.054f + 0.2f + 0.005f}},
        // The lead half second; 13 launches over 0.3 s; the 0.25 s the last one flies.
        {"fill", true, {0.5f, 0.3f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard t;
        Layout layout;
        layout.columns = {
            "#5C KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H", "#9D AH", "", "", "", "", "", "", "", ""};
        t.Set(layout);
        if (c.fill)
            t.board.ExecuteMove(Move(MoveType::TableauToTableau, 1, 0, 1));
        else
            t.board.DealCards();
        std::vector<float> delays;
        while (t.board.HasPendingWork()) {
            delays.push_back(t.board.NextStepDelay());
            ASSERT_TRUE(t.board.RunNextStep());
        }
        ASSERT_EQ(delays.size(), c.delays.size());
        for (std::size_t i = 0; i < delays.size(); ++i) EXPECT_FLOAT_EQ(delays[i], c.delays[i]);
    }
}

}  // namespace
}  // namespace quillory::lindrel
