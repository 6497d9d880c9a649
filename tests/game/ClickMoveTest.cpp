/*
 * Tests which move a tap on a card leads to and what the tap does to the game. A table of layouts
 * goes through GetClickMove, and two more tests go through OnCardClicked, which carries the move
 * out and leaves follow-up work for RunPendingWork. The cases fix the order of preference: a
 * target of the same suit, then the longer run, then the lower column, and an empty column when no
 * card fits.
 */
#include <gtest/gtest.h>

#include "game/GameBoard.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::Layout;
using testing::TestBoard;

struct ClickCase {
    const char* name;
    std::array<std::string, 10> columns;
    int column;  // where the tapped card lies
    const char* card;
    // An empty optional means that the tap finds no move.
    std::optional<Move> expected;
};

Move TT(int from, int to, int size) {
    return Move(MoveType::TableauToTableau, from, to, size);
}

class ClickMoveTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickMoveTest, ChoosesTheTarget) {
    const ClickCase& c = GetParam();
    TestBoard t;
    Layout layout;
    layout.columns = c.columns;
    t.Set(layout);
    const int card = t.CardIn(c.column, c.card);
    // CardIn gives -1 for a card that is not there, so a mistyped case stops here instead of
    // asking about an invalid id.
    ASSERT_GE(card, 0);
    EXPECT_EQ(t.board.GetClickMove(card), c.expected);
}

// A tap moves the card with all cards on top of it, so 9D in "9D 8D 7D" gives size 3. The same
// suit wins even when no suit is completed: those three go on the four diamonds in column 2, not
// on TC in column 1. In "9H 8S" the suits differ, so 9H is outside the movable run and finds
// nothing.
const ClickCase kClickCases[] = {
    {"SuitBeatsRunLength",
     {"#2C 7S", "TS 9S 8S", "KH QH JH TH 9H 8H", "", "", "", "", "", "", ""},
     0,
     "7S",
     TT(0, 1, 1)},
    {"OtherSuitWhenNoSameSuit",
     {"#2C 7S", "TD 9D 8D", "KH QH JH TH 9H 8H", "", "", "", "", "", "", ""},
     0,
     "7S",
     TT(0, 2, 1)},
    {"EqualRunsLowerColumnWins",
     {"#2C 7S", "#3D 8S", "#4D 8S", "", "", "", "", "", "", ""},
     0,
     "7S",
     TT(0, 1, 1)},
    {"LongerRunWins",
     {"#2C 7S", "#3D 8S", "9S 8S", "", "", "", "", "", "", ""},
     0,
     "7S",
     TT(0, 2, 1)},
    {"AceCompletesTwelveClubs",
     {"#2H AC", "KC QC JC TC 9C 8C 7C 6C 5C 4C 3C 2C", "2C", "", "", "", "", "", "", ""},
     0,
     "AC",
     TT(0, 1, 1)},
    {"GroupMovesWhole",
     {"#2H 9D 8D 7D", "TC", "", "", "", "", "", "", "", ""},
     0,
     "9D",
     TT(0, 1, 3)},
    {"GroupFindsSameSuitThoughItDoesNotComplete",
     {"#2H 9D 8D 7D", "TC", "KD QD JD TD", "", "", "", "", "", "", ""},
     0,
     "9D",
     TT(0, 2, 3)},
    {"GroupCompletesASuit",
     {"#2H 3S 2S AS", "TS", "KS QS JS TS 9S 8S 7S 6S 5S 4S", "", "", "", "", "", "", ""},
     0,
     "3S",
     TT(0, 2, 3)},
    {"KingGroupGoesToTheLowestEmptyColumn",
     {"9C", "#2H KS QS", "8C", "", "7C", "", "", "", "", ""},
     1,
     "KS",
     TT(1, 3, 2)},
    {"SingleCardToAnEmptyColumnLast",
     {"#2H 5S", "KC", "", "", "", "", "", "", "", ""},
     0,
     "5S",
     TT(0, 2, 1)},
    {"LockedCardFindsNothing",
     {"#2H 9H 8S", "TC", "", "", "", "", "", "", "", ""},
     0,
     "9H",
     std::nullopt},
    {"NoTargetAtAll",
     {"#2H 5S", "KC", "QC", "JC", "TC", "9C", "8C", "7C", "KD", "KH"},
     0,
     "5S",
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Taps, ClickMoveTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No column is empty and none ends in a six, so 5S has nowhere to go. Such a tap must not count as
// a move, play a sound or store a state for undo.
TEST(OnCardClickedTest, TapWithoutTargetChangesNothingAndIsSilent) {
    TestBoard t;
    Layout layout;
    layout.columns = {"#2H 5S", "KC", "QC", "JC", "TC", "9C", "8C", "7C", "KD", "KH"};
    t.Set(layout);
    t.board.OnCardClicked(t.CardIn(0, "5S"));
    EXPECT_EQ(t.state.Moves(), 0);
    EXPECT_TRUE(t.host.sounds.empty());
    EXPECT_TRUE(t.state.BoardStates().empty());
}

TEST(OnCardClickedTest, AceTapCompletesTheSuitThroughTheFill) {
    TestBoard t;
    Layout layout;
    layout.columns = {"#2H AC", "KC QC JC TC 9C 8C 7C 6C 5C 4C 3C 2C", "", "", "", "", "", "", "",
                      ""};
    t.Set(layout);
    t.board.OnCardClicked(t.CardIn(0, "AC"));
    // The completed suit travels to the foundation in queued work, so the checks below need this
    // call first.
    t.board.RunPendingWork();
    EXPECT_EQ(t.board.Foundations()[0].GetSize(), 13);
    // 10 points for turning up 2H under the ace and 130 for the completed suit.
    EXPECT_EQ(t.board.Score(), 10 + 130);
    EXPECT_EQ(t.host.sounds.front(), "card_pickup");
}

}  // namespace
}  // namespace quillory::lindrel
