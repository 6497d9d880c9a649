// Drives `lindrel-cli script` through whole command sequences and checks its
// JSON answers. Decks are built so that each test knows the opening layout.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/cli/CliRunner.h"
#include "tests/e2e/cli/TestDeck.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

TestCard S(int rank) {
    return {rank, kSpades};
}

// Runs one script and returns one parsed answer per command.
std::vector<json> RunScript(const std::string& deck, const std::vector<std::string>& commands,
                            const std::vector<std::string>& extra = {}, int suits = 1) {
    std::vector<std::string> args = {"script", "--deck", deck, "--suits", std::to_string(suits)};
    args.insert(args.end(), extra.begin(), extra.end());
    CliRun run = RunCli(args, ScriptInput(commands));
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    EXPECT_EQ(run.lines.size(), commands.size()) << "one answer per command expected";
    std::vector<json> answers;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        // With the last argument false, parse returns a discarded value instead of throwing, so
        // the failure below can name the answer and show its text.
        json parsed = json::parse(run.lines[i], nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "answer " << i << " is not JSON: " << run.lines[i];
        answers.push_back(parsed);
    }
    // After a run with too few answers the missing ones become null, so a test that indexes by
    // command stays inside the vector. The mismatch itself was recorded above.
    answers.resize(commands.size());
    return answers;
}

// Builds a move as the answers write it. `packed` gives each value one byte, the type lowest:
// Move(2, 0, 1, 1) is 2 + 0 + 65536 + 16777216 = 16842754. In these tests type 2 is a move between
// columns and type 3 a deal from the stock.
json Move(int type, int from, int to, int size) {
    return {{"type", type},
            {"from", from},
            {"to", to},
            {"size", size},
            {"packed", type | (from << 8) | (to << 16) | (size << 24)}};
}

// The rows of the diagnostic text below the foundation header: one line per
// row, bottom row first; each column two characters, a space after columns 0..6.
std::string RowText(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t c = 0; c < 10; ++c) {
        // A cell that is missing or empty becomes two spaces, so callers list only the columns
        // they care about. Columns 0 to 7 start at three times their number, while 8 and 9 start
        // at 23 and 25, as no space follows column 7. The tests' substr offsets come from this: 9
        // is column 3, 12 is column 4 and 25 is column 9.
        row += c < cells.size() && !cells[c].empty() ? cells[c] : "  ";
        if (c < 7) row += ' ';
    }
    return row;
}

std::vector<std::string> BoardLines(const json& answer) {
    std::vector<std::string> lines;
    std::string text = answer.at("board").get<std::string>();
    std::size_t start = 0;
    // The comparison includes the end of the text, so whatever follows the last line break is kept
    // even when empty. Tests count rows back from the last line and so depend on the board text
    // not ending in a break.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Accepts both kinds of line ending, so the offsets within a line hold for either.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Tops that offer no building move among themselves (no two ranks adjacent).
DeckLayout NoMoveTops() {
    DeckLayout layout;
    const int tops[10] = {13, 11, 9, 7, 5, 3, 13, 11, 9, 7};
    for (int c = 0; c < 10; ++c) layout.Top(c, S(tops[c]));
    return layout;
}

// Column 0 shows 5S, column 1 6S, column 2 4S, column 3 7S, column 4 6S;
// the others show ranks that build on nothing.
DeckLayout BuildingTops() {
    DeckLayout layout;
    // The legal first moves are 5S onto either 6S, 4S onto the 5S, and either 6S onto the 7S. Many
    // tests below rely on exactly these, and on each top card lying on a face-down one.
    const int tops[10] = {5, 6, 4, 7, 6, 13, 13, 11, 11, 13};
    for (int c = 0; c < 10; ++c) layout.Top(c, S(tops[c]));
    return layout;
}

// The whole summary is compared, so a key added to the answer or missing from it fails too.
// `stock` counts the packets still to be dealt, not their cards.
TEST(ScriptOpening, StartsPlayingWithNothingScored) {
    auto a = RunScript(BuildingTops().Deck(), {"summary", "hints"});
    EXPECT_EQ(a[0], json::parse(R"({"score":0,"moves":0,"undos":0,"hints":0,"wands":0,
        "phase":"Playing","progress":"Playing","stock":5,"foundation":0,"history":0,"time":0})"));
}

TEST(ScriptOpening, BoardTextShowsTheDealOrder) {
    DeckLayout layout = BuildingTops();
    // Two hidden cards are set to known ranks at opposite ends of the table. The Queen in row 4 of
    // column 0 must appear one line above the last, and the Ace in row 0 of column 9 five lines
    // above it, at offset 25.
    layout.Column(0, 4, S(12)).Column(9, 0, S(1));
    auto a = RunScript(layout.Deck(), {"board"});
    auto lines = BoardLines(a[0]);
    ASSERT_GE(lines.size(), 6u);
    // Row 5 only exists in columns 0..3, row 4 is the top of columns 4..9.
    EXPECT_EQ(lines[lines.size() - 1], RowText({"5S", "6S", "4S", "7S"}));
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 2), "QS");
    // The first twelve characters hold row 4 of columns 0 to 3. Those are hidden filler cards, of
    // which only the Queen is known, so the comparison starts at column 4.
    EXPECT_EQ(lines[lines.size() - 2].substr(12),
              RowText({"", "", "", "", "6S", "KS", "KS", "JS", "JS", "KS"}).substr(12));
    EXPECT_EQ(lines[lines.size() - 6].substr(25, 2), "AS");
}

// The game was started from a deck text and not from a stored deal, so its deal number reads 0. No
// move has been made, so there is no snapshot yet.
TEST(ScriptOpening, StateRecordsANewNormalGame) {
    auto a = RunScript(BuildingTops().Deck(), {"state"});
    const json& s = a[0].at("state");
    EXPECT_EQ(s.at("_DealID"), 0);
    EXPECT_EQ(s.at("_DealType"), 0);
    EXPECT_EQ(s.at("_DealSuitType"), 1);
    EXPECT_EQ(s.at("_Progress"), 1);
    EXPECT_EQ(s.at("_State"), 2);
    EXPECT_EQ(s.at("_Difficulty"), 1);
    EXPECT_TRUE(s.at("_BoardStates").empty());
}

TEST(ScriptOpening, OnlyEachColumnsTopCardIsFaceUp) {
    // The snapshot taken before the first move is the opening position.
    auto a = RunScript(BuildingTops().Deck(), {"move 0 1 1", "state"});
    const json& piles = a[1].at("state").at("_BoardStates").at(0).at("_Piles");
    // The 23 piles are the 8 foundation places, the 10 columns and the 5 stock packets.
    ASSERT_EQ(piles.size(), 23u);
    for (const json& pile : piles) {
        const json& cards = pile.at("_Cards");
        const int type = pile.at("_Type");
        // Type 1 is a foundation place, still empty; type 3 is a stock packet of ten; the rest are
        // columns, six cards in the first four and five in the others. That adds up to 50 + 24 +
        // 30 = 104 cards.
        const std::size_t expected = type == 1 ? 0 : type == 3 ? 10 : pile.at("_ID") < 4 ? 6 : 5;
        ASSERT_EQ(cards.size(), expected) << pile.dump();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Status 2 is face up and 0 face down. Only the last card of a column is expected to
            // be face up; the stock's cards are all hidden.
            const bool top = type == 2 && i + 1 == cards.size();
            EXPECT_EQ(cards[i].at("_Status"), top ? 2 : 0) << pile.dump();
        }
    }
}

TEST(ScriptClock, RunsFromTheFirstActionOnly) {
    // The five seconds waited before the first action are never added later: after the drag only
    // the 1.5 seconds count. A wait of 0 is accepted and leaves the summary as it was.
    auto a = RunScript(BuildingTops().Deck(), {"wait 5", "summary", "move 0 3 1", "wait 1.5",
                                               "summary", "wait 0", "summary"});
    EXPECT_EQ(a[0], json({{"ok", true}}));
    EXPECT_EQ(a[1].at("time"), 0) << "no action yet, so no game time";
    // Even a refused drag is an action: the card was picked up.
    EXPECT_DOUBLE_EQ(a[4].at("time").get<double>(), 1.5);
    EXPECT_EQ(a[6], a[4]);
}

// A null `move` stands for a tap that must move nothing; the test then also expects the move count
// to stay as it was.
struct TapCase {
    const char* name;
    std::vector<std::string> before;  // commands run first
    std::string tap;
    json move;  // the answer's "move"
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(ScriptTaps, MoveTheTappedGroupWhereTapToMoveSends) {
    const TapCase& c = GetParam();
    auto commands = c.before;
    commands.push_back("summary");
    commands.push_back(c.tap);
    commands.push_back("summary");
    auto a = RunScript(BuildingTops().Deck(), commands);
    // A summary is asked for on each side of the tap. With one command in `before`, the summaries
    // are answers 1 and 3 and the tap is answer 2.
    const std::size_t at = c.before.size() + 1;
    EXPECT_EQ(a[at], json({{"move", c.move}}));
    const int movesBefore = a[at - 1].at("moves");
    EXPECT_EQ(a[at + 1].at("moves"), c.move.is_null() ? movesBefore : movesBefore + 1);
}

// A tap names a column and a row, with row 0 the lowest card of the pile, so the top of columns 0
// to 3 is row 5. After 5S has gone onto column 1, the 6S is in row 5 and the 5S in row 6; tapping
// row 5 takes both. The 7S of column 3 has no target because no 8 is shown.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptTaps,
    ::testing::Values(
        // Columns 1 and 4 both show 6S; equal runs go by column number.
        TapCase{"top_card", {}, "tap 0 5", Move(2, 0, 1, 1)},
        TapCase{"row_beyond_the_column", {}, "tap 0 6", nullptr},
        TapCase{"face_down_card", {}, "tap 0 0", nullptr},
        TapCase{"no_target", {}, "tap 3 5", nullptr},
        // The 6S under the 5S carries it along onto the 7S.
        TapCase{"group_of_two", {"move 0 1 1"}, "tap 1 5", Move(2, 1, 3, 2)},
        // After the refused first move the game goes on as before.
        TapCase{"after_a_refused_move", {"move 0 3 1"}, "tap 0 5", Move(2, 0, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// `ok` holds one entry for each command, and `score` and `moves` are read after the last of them.
struct MoveCase {
    const char* name;
    std::vector<std::string> commands;
    std::vector<bool> ok;  // the answer of each move command, in order
    int score;
    int moves;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ScriptMoves, AcceptsExactlyTheLegalDrags) {
    const MoveCase& c = GetParam();
    auto commands = c.commands;
    commands.push_back("summary");
    auto a = RunScript(BuildingTops().Deck(), commands);
    for (std::size_t i = 0; i < c.ok.size(); ++i)
        EXPECT_EQ(a[i], json({{"ok", c.ok[i]}})) << c.commands[i];
    EXPECT_EQ(a.back().at("score"), c.score);
    EXPECT_EQ(a.back().at("moves"), c.moves);
    // Each accepted move leaves one snapshot to undo, and a refused one leaves none. The table has
    // no undo, so the history is as long as the move count.
    EXPECT_EQ(a.back().at("history"), c.moves);
}

// Points come from turning up a hidden card. In run_of_two both moves do so, in columns 0 and 1,
// which gives 20. In part_of_a_run the second move takes the 5S off a 6S that already lies face
// up, so the score stays 10 while the moves reach 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptMoves,
    ::testing::Values(
        // 5S onto 6S uncovers a face-down card: 10 points.
        MoveCase{"single_onto_next_rank", {"move 0 1 1"}, {true}, 10, 1},
        MoveCase{"onto_a_lower_card", {"move 1 0 1"}, {false}, 0, 0},
        MoveCase{"onto_a_far_rank", {"move 0 3 1"}, {false}, 0, 0},
        MoveCase{"onto_its_own_column", {"move 0 0 1"}, {false}, 0, 0},
        // The second card from the top is face down: no group to drag.
        MoveCase{"group_over_a_face_down_card", {"move 1 3 2"}, {false}, 0, 0},
        MoveCase{"more_cards_than_the_column", {"move 4 3 6"}, {false}, 0, 0},
        // 6S 5S is one run after the first move, so both go onto 7S.
        MoveCase{"run_of_two", {"move 0 1 1", "move 1 3 2"}, {true, true}, 20, 2},
        // Only the 5S of the run may go onto the other 6S.
        MoveCase{"part_of_a_run", {"move 0 1 1", "move 1 4 1"}, {true, true}, 10, 2},
        MoveCase{"run_onto_wrong_rank", {"move 0 1 1", "move 1 4 2"}, {true, false}, 10, 1},
        MoveCase{"run_broken_by_hidden_card", {"move 0 1 1", "move 1 3 3"}, {true, false}, 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The state is compared as well as the board, so a refused drag must not leave a snapshot or a
// changed counter behind.
TEST(ScriptMovesBoard, ARefusedMoveChangesNothing) {
    auto a = RunScript(BuildingTops().Deck(), {"board", "state", "move 0 3 1", "board", "state"});
    EXPECT_EQ(a[2], json({{"ok", false}}));
    EXPECT_EQ(a[0], a[3]);
    EXPECT_EQ(a[1], a[4]);
}

TEST(ScriptMovesBoard, AMovedRunLandsOnTheTarget) {
    auto a = RunScript(BuildingTops().Deck(), {"move 0 1 1", "move 1 3 2", "board"});
    auto lines = BoardLines(a[2]);
    // Column 3 now holds 7S 6S 5S from row 5 up.
    ASSERT_GE(lines.size(), 3u);
    // Offset 9 is column 3. It has become the tallest column with eight cards, so rows 5, 6 and 7
    // are the last three lines.
    EXPECT_EQ(lines[lines.size() - 3].substr(9, 2), "7S");
    EXPECT_EQ(lines[lines.size() - 2].substr(9, 2), "6S");
    EXPECT_EQ(lines[lines.size() - 1].substr(9, 2), "5S");
}

// Five deals succeed, answers 0, 5, 8, 10 and 12, one for each packet. The refused deals at 1 and
// 3 do not start the half second again: the two quarter-second waits together are enough for
// answer 5. The waits add up to 0.25 + 0.25 + 4 × 0.5 = 2.5 seconds of game time.
TEST(ScriptStock, DealsOncePerHalfSecondUntilTheStockIsGone) {
    auto a =
        RunScript(BuildingTops().Deck(),
                  {"deal", "deal", "wait 0.25", "deal", "wait 0.25", "deal", "summary", "wait 0.5",
                   "deal", "wait 0.5", "deal", "wait 0.5", "deal", "wait 0.5", "deal", "summary"});
    const json yes = {{"ok", true}};
    const json no = {{"ok", false}};
    EXPECT_EQ(a[0], yes);
    EXPECT_EQ(a[1], no) << "a second deal at once is too soon";
    EXPECT_EQ(a[2], yes);
    EXPECT_EQ(a[3], no) << "a quarter second is too soon";
    EXPECT_EQ(a[5], yes) << "half a second after the first deal";
    EXPECT_EQ(a[6].at("stock"), 3);
    EXPECT_EQ(a[6].at("moves"), 2);
    EXPECT_EQ(a[8], yes);
    EXPECT_EQ(a[10], yes);
    EXPECT_EQ(a[12], yes);
    EXPECT_EQ(a[14], no) << "the stock is empty";
    EXPECT_EQ(a[15].at("stock"), 0);
    EXPECT_EQ(a[15].at("moves"), 5);
    EXPECT_EQ(a[15].at("history"), 5);
    EXPECT_EQ(a[15].at("score"), 0) << "dealt cards earn no reveal points";
    // The clock started with the first deal; every wait since then counted.
    EXPECT_DOUBLE_EQ(a[15].at("time").get<double>(), 2.5);
}

TEST(ScriptStock, ADealPutsPacketZeroOnTheColumnsInOrder) {
    DeckLayout layout = BuildingTops();
    // Packet 0's top card goes onto column 0, the next onto column 1, ...
    const int dealt[10] = {1, 2, 3, 8, 9, 10, 12, 1, 2, 3};
    // A packet's last card, index 9, is its top card, so column c receives index 9 - c. The Ace of
    // dealt[0] is stored at index 9 and lands on column 0.
    for (int c = 0; c < 10; ++c) layout.Packet(0, 9 - c, S(dealt[c]));
    auto a = RunScript(layout.Deck(), {"deal", "board"});
    auto lines = BoardLines(a[1]);
    ASSERT_GE(lines.size(), 2u);
    // Columns 0 to 3 had six cards, so their new cards lie in row 6, the last line. The other
    // columns had five, so theirs are one line higher, in row 5, which is read from column 4 on
    // because the old tops of the first four columns share that line.
    EXPECT_EQ(lines[lines.size() - 1], RowText({"AS", "2S", "3S", "8S"}));
    EXPECT_EQ(lines[lines.size() - 2].substr(12),
              RowText({"", "", "", "", "9S", "TS", "QS", "AS", "2S", "3S"}).substr(12));
}

// By default a deal can be undone like a move: the packet returns to the stock, and the deal and
// its undo count as two moves. With the setting off, the deal throws away even the snapshot of the
// column move before it, so the undo finds nothing and the stock stays at 4.
TEST(ScriptStock, UndoOfADealDependsOnTheUnrestrictedSetting) {
    auto on = RunScript(BuildingTops().Deck(), {"board", "deal", "undo", "summary", "board"});
    EXPECT_EQ(on[2], json({{"ok", true}}));
    EXPECT_EQ(on[3].at("stock"), 5);
    EXPECT_EQ(on[3].at("undos"), 1);
    EXPECT_EQ(on[3].at("moves"), 2);
    EXPECT_EQ(on[4], on[0]);

    auto off =
        RunScript(BuildingTops().Deck(), {"move 0 1 1", "deal", "summary", "undo", "summary"},
                  {"--unrestricted", "off"});
    EXPECT_EQ(off[1], json({{"ok", true}}));
    EXPECT_EQ(off[2].at("history"), 0) << "a deal clears the history when restricted";
    EXPECT_EQ(off[3], json({{"ok", false}}));
    EXPECT_EQ(off[4].at("undos"), 0);
    EXPECT_EQ(off[4].at("stock"), 4);
}

// The board goes back but the counters go forward: two moves and two undos make a move count of 4.
// The third undo finds an empty history, is refused and counts as neither an undo nor a move.
TEST(ScriptUndo, TakesFivePointsAndCountsAsAMove) {
    auto a = RunScript(BuildingTops().Deck(),
                       {"board", "move 0 1 1", "board", "move 2 1 1", "summary", "undo", "summary",
                        "board", "undo", "summary", "board", "undo", "summary"});
    EXPECT_EQ(a[4].at("score"), 20);
    EXPECT_EQ(a[5], json({{"ok", true}}));
    // The score is the one before the undone move (10) less 5.
    EXPECT_EQ(a[6].at("score"), 5);
    EXPECT_EQ(a[6].at("undos"), 1);
    EXPECT_EQ(a[6].at("moves"), 3);
    EXPECT_EQ(a[6].at("history"), 1);
    EXPECT_EQ(a[7], a[2]);
    // Back at the opening the score floors at 0.
    EXPECT_EQ(a[9].at("score"), 0);
    EXPECT_EQ(a[9].at("moves"), 4);
    EXPECT_EQ(a[9].at("history"), 0);
    EXPECT_EQ(a[10], a[0]);
    EXPECT_EQ(a[11], json({{"ok", false}})) << "nothing left to undo";
    EXPECT_EQ(a[12].at("undos"), 2);
    EXPECT_EQ(a[12].at("moves"), 4);
}

// The snapshot taken before a move also records the move that followed it. Undo uses up the
// snapshot, so the list is empty again, while the undo counter stays in the state.
TEST(ScriptUndo, KeepsTheLastMoveInTheState) {
    auto a = RunScript(BuildingTops().Deck(), {"move 0 1 1", "state", "undo", "state"});
    const json& before = a[1].at("state");
    ASSERT_EQ(before.at("_BoardStates").size(), 1u);
    EXPECT_EQ(before.at("_BoardStates")[0].at("_LastMove"),
              json({{"Type", 2}, {"From", 0}, {"To", 1}, {"Size", 1}}));
    EXPECT_EQ(a[3].at("state").at("_BoardStates").size(), 0u);
    EXPECT_EQ(a[3].at("state").at("_Undos"), 1);
}

// Column 0: a face-down 9S under the twelve spades King to 2; column 1: a
// face-down 9S under the Ace; the stock is full; columns `firstRest`..9 hold the rest.
BoardPosition SuitAlmostDone(int firstRest = 2) {
    BoardPosition p;
    p.columns[0].push_back({S(9), 0});
    for (int rank = 13; rank >= 2; --rank) p.columns[0].push_back({S(rank), 2});
    p.columns[1] = {{S(9), 0}, {S(1), 2}};
    // Two columns hold 13 + 2 = 15 cards, so 89 of the 104 remain. The next loop puts 50 of them
    // into the stock, ten to a packet, and 39 are left for the columns from `firstRest` on.
    auto rest = RemainingCards(p, {kSpades}, 0);
    std::size_t next = 0;
    for (int s = 0; s < 5; ++s)
        for (int i = 0; i < 10; ++i) p.packets[s].push_back(rest.at(next++));
    // Deals the remaining cards round the columns, going from 9 back to `firstRest`. With 39 cards
    // for at most eight columns each gets at least four, so back() below finds a card to turn face
    // up. A `firstRest` of 3 leaves column 2 empty.
    for (int c = firstRest; next < rest.size(); c = c == 9 ? firstRest : c + 1)
        p.columns[c].push_back(rest[next++]);
    for (int c = firstRest; c < 10; ++c) p.columns[c].back().status = 2;
    p.score = 200;
    return p;
}

// A loaded position brings its own score and starts with an empty history. The undo after the
// completing move gives 195, the 200 from before it less 5, so the 150 points just earned are lost
// and the suit returns to the columns.
TEST(ScriptPosition, ACompletedSuitFillsTheFoundation) {
    const std::string position = SuitAlmostDone().Json();
    auto a = RunScript(BuildingTops().Deck(), {"position " + position, "summary", "move 1 0 1",
                                               "summary", "board", "undo", "summary"});
    EXPECT_EQ(a[0], json({{"ok", true}}));
    EXPECT_EQ(a[1].at("score"), 200);
    EXPECT_EQ(a[1].at("history"), 0);
    EXPECT_EQ(a[2], json({{"ok", true}}));
    // 130 for the suit, 10 for each uncovered 9S (columns 0 and 1).
    EXPECT_EQ(a[3].at("score"), 350);
    EXPECT_EQ(a[3].at("foundation"), 1);
    EXPECT_EQ(a[3].at("phase"), "Playing");
    // The first foundation slot shows its top card, the Ace.
    EXPECT_NE(a[4].at("board").get<std::string>().find("AS -- -- -- -- -- -- --"),
              std::string::npos)
        << a[4].dump();
    // Undo returns to the position before the completing move.
    EXPECT_EQ(a[5], json({{"ok", true}}));
    EXPECT_EQ(a[6].at("foundation"), 0);
    EXPECT_EQ(a[6].at("score"), 195);
}

TEST(ScriptPosition, PlacesAndRunLengthsFollowFromThePiles) {
    // A hand-written position may leave the derived fields wrong or out.
    json position = json::parse(SuitAlmostDone(3).Json());
    for (json& pile : position["_Piles"]) {
        pile.erase("_SortedSize");
        for (json& card : pile["_Cards"])
            card["_Index"] = 0, card["_PileID"] = 9, card["_PileType"] = 0;
    }
    auto a = RunScript(BuildingTops().Deck(),
                       {"position " + position.dump(), "move 0 2 12", "move 1 2 1", "summary"});
    EXPECT_EQ(a[0], json({{"ok", true}}));
    EXPECT_EQ(a[1], json({{"ok", true}})) << "the run of twelve goes to the empty column";
    EXPECT_EQ(a[2], json({{"ok", true}}));
    EXPECT_EQ(a[3].at("foundation"), 1);
    EXPECT_EQ(a[3].at("score"), 200 + 10 + 10 + 130);
}

// Column 1 holds two cards, the hidden 9S in row 0 and the Ace in row 1. The tap on the Ace must
// complete the suit just as the drag does.
TEST(ScriptPosition, TapOnTheAceCompletesTheSuit) {
    auto a = RunScript(BuildingTops().Deck(),
                       {"position " + SuitAlmostDone().Json(), "tap 1 0", "tap 1 1", "summary"});
    EXPECT_EQ(a[1], json({{"move", nullptr}})) << "a face-down card does not move";
    EXPECT_EQ(a[2], json({{"move", Move(2, 1, 0, 1)}}));
    EXPECT_EQ(a[3].at("foundation"), 1);
}

TEST(ScriptPosition, TheEighthSuitWinsTheGame) {
    BoardPosition p;
    // Seven full suits, the run of twelve and the Ace make 91 + 12 + 1 = 104 cards, so the stock
    // is empty. No card is face down either, so the winning move earns no points for turning one
    // up.
    for (int f = 0; f < 7; ++f) p.foundations[f] = FoundationRun(kSpades);
    for (int rank = 13; rank >= 2; --rank) p.columns[0].push_back({S(rank), 2});
    p.columns[1] = {{S(1), 2}};
    auto a =
        RunScript(BuildingTops().Deck(), {"position " + p.Json(), "move 1 0 1", "summary",
                                          "move 0 1 1", "undo", "hint", "wand", "deal", "summary"});
    EXPECT_EQ(a[1], json({{"ok", true}}));
    EXPECT_EQ(a[2].at("phase"), "Completed");
    EXPECT_EQ(a[2].at("progress"), "Solved");
    EXPECT_EQ(a[2].at("foundation"), 8);
    // 130 points plus the full finish bonus: no game time has passed.
    EXPECT_EQ(a[2].at("score"), 130 + 1000000);
    // A completed game takes no more input and counts nothing.
    EXPECT_EQ(a[3], json({{"ok", false}}));
    EXPECT_EQ(a[4], json({{"ok", false}}));
    // The hint command still answers after the win, but it does not report a lost game and the
    // hint counter stays at 0.
    EXPECT_FALSE(a[5].at("noMoreMoves").get<bool>());
    EXPECT_EQ(a[6].at("ok"), false);
    EXPECT_EQ(a[7], json({{"ok", false}}));
    EXPECT_EQ(a[8].at("moves"), 1);
    EXPECT_EQ(a[8].at("undos"), 0);
    EXPECT_EQ(a[8].at("hints"), 0);
    EXPECT_EQ(a[8].at("score"), a[2].at("score"));
}

// Every column shows one face-up card and nothing is face down; the stock has
// `stockCards` cards and whole suits fill the foundation.
BoardPosition OpenTableau(int stockCards) {
    BoardPosition p;
    const int tops[10] = {13, 11, 9, 7, 5, 3, 13, 11, 9, 7};
    for (int c = 0; c < 10; ++c) p.columns[c] = {{S(tops[c]), 2}};
    // Each foundation suit takes 13 of the 94 cards not on the columns. With 16 in the stock that
    // is 78 / 13 = 6 suits. A number that does not divide evenly leaves its extra cards in the
    // stock as well.
    int foundations = (104 - 10 - stockCards) / 13;
    for (int f = 0; f < foundations; ++f) p.foundations[f] = FoundationRun(kSpades);
    auto rest = RemainingCards(p, {kSpades}, 0);
    // Fills the packets ten at a time: 16 cards give a first packet of ten and a second of six.
    for (std::size_t i = 0; i < rest.size(); ++i) p.packets[i / 10].push_back(rest[i]);
    return p;
}

// `hints` only lists, while `hint` also raises the counter and says whether the game is stuck. A
// deal still possible is offered as a move of type 3 with its other values 0, and it keeps
// `noMoreMoves` false.
TEST(ScriptHints, OffersTheStockWhenNoColumnMoveExists) {
    auto a = RunScript(NoMoveTops().Deck(), {"hints", "summary", "hint", "summary", "hints"});
    const json stock = json::array({Move(3, 0, 0, 0)});
    EXPECT_EQ(a[0], json({{"hints", stock}}));
    EXPECT_EQ(a[1].at("hints"), 0) << "listing the hints counts nothing";
    EXPECT_EQ(a[2], json({{"hints", stock}, {"noMoreMoves", false}}));
    EXPECT_EQ(a[3].at("hints"), 1);
    EXPECT_EQ(a[4], json({{"hints", stock}}));
}

// Only the 5 of column 0 fits anywhere, onto the 6 of column 1. The stock is full, yet the list
// must hold that one move and no entry for the stock.
TEST(ScriptHints, ColumnMovesComeBeforeTheStock) {
    DeckLayout layout;
    const int tops[10] = {5, 6, 13, 11, 9, 13, 11, 9, 3, 3};
    for (int c = 0; c < 10; ++c) layout.Top(c, S(tops[c]));
    auto a = RunScript(layout.Deck(), {"hints"});
    EXPECT_EQ(a[0], json({{"hints", json::array({Move(2, 0, 1, 1)})}}));
}

TEST(ScriptHints, NoMoreMovesCountsNoHint) {
    // 26 cards left on the tableau, stock gone; face-down cards under every top.
    BoardPosition p;
    for (int f = 0; f < 6; ++f) p.foundations[f] = FoundationRun(kSpades);
    const int tops[10] = {13, 13, 11, 11, 9, 9, 7, 7, 5, 5};
    for (int c = 0; c < 10; ++c) p.columns[c] = {{S(tops[c]), 2}};
    auto rest = RemainingCards(p, {kSpades}, 0);
    // Inserting at the front puts a card beneath those already there, so the chosen tops stay on
    // top. Six suits are on the foundation, so 26 - 10 = 16 cards are hidden: two under each of
    // columns 0 to 5, one under each of the others.
    for (std::size_t i = 0; i < rest.size(); ++i)
        p.columns[i % 10].insert(p.columns[i % 10].begin(), rest[i]);
    auto a = RunScript(NoMoveTops().Deck(), {"position " + p.Json(), "hints", "hint", "summary"});
    EXPECT_EQ(a[0], json({{"ok", true}}));
    EXPECT_EQ(a[1], json({{"hints", json::array()}}));
    EXPECT_EQ(a[2], json({{"hints", json::array()}, {"noMoreMoves", true}}));
    // A hint that has nothing to show is not charged to the player.
    EXPECT_EQ(a[3].at("hints"), 0);
}

// The wand counts as a use of its own and as a move, and it leaves a snapshot, so undo can take it
// back. Only column 0 grows to seven cards, which makes its new card the first entry of the last
// line.
TEST(ScriptWand, PullsTheNextLowerCardOntoTheColumn) {
    DeckLayout layout = WandLayout();
    auto a = RunScript(layout.Deck(), {"wand", "summary", "board", "undo", "summary"});
    EXPECT_EQ(a[0], json({{"ok", true}, {"card", "4S"}, {"from", 7}, {"to", 0}}));
    EXPECT_EQ(a[1].at("wands"), 1);
    EXPECT_EQ(a[1].at("moves"), 1);
    EXPECT_EQ(a[1].at("history"), 1);
    EXPECT_EQ(a[1].at("score"), 0) << "the pulled card is no reveal";
    auto lines = BoardLines(a[2]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(0, 2), "4S") << "row 6 of column 0 holds the 4S";
    EXPECT_EQ(a[3], json({{"ok", true}}));
    EXPECT_EQ(a[4].at("history"), 0);
}

// No card on the columns is face down, and the 16 cards in the stock do not help the wand. The
// refusal keeps the keys of a successful answer, with null in them, and counts neither a wand nor
// a move.
TEST(ScriptWand, FindsNothingOnAnOpenTableau) {
    auto a =
        RunScript(NoMoveTops().Deck(), {"position " + OpenTableau(16).Json(), "wand", "summary"});
    EXPECT_EQ(a[0], json({{"ok", true}}));
    EXPECT_EQ(a[1], json({{"ok", false}, {"card", nullptr}, {"from", nullptr}, {"to", nullptr}}));
    EXPECT_EQ(a[2].at("wands"), 0);
    EXPECT_EQ(a[2].at("moves"), 0);
    EXPECT_EQ(a[2].at("phase"), "Playing");
}

// A barred pair is written as from and to. The 5S leaves one 6S for the equal 6S in column 4, so
// the move straight back, 4 to 1, is barred. It would otherwise be a legal move, which is why the
// hints are checked for it.
TEST(ScriptForbidden, BarsTheWayBackUntilEitherColumnMoves) {
    auto a = RunScript(BuildingTops().Deck(), {"forbidden", "move 0 1 1", "forbidden", "move 1 4 1",
                                               "forbidden", "hints", "move 4 1 1", "forbidden"});
    EXPECT_EQ(a[0], json({{"forbidden", json::array()}}));
    // Moving the only card of column 0's run bars nothing.
    EXPECT_EQ(a[2], json({{"forbidden", json::array()}}));
    EXPECT_EQ(a[3], json({{"ok", true}}));
    EXPECT_EQ(a[4], json({{"forbidden", json::array({json::array({4, 1})})}}));
    for (const auto& hint : a[5].at("hints"))
        EXPECT_FALSE(hint.at("from") == 4 && hint.at("to") == 1) << hint.dump();
    // The player may still move back; that bars the opposite direction instead.
    EXPECT_EQ(a[6], json({{"ok", true}}));
    EXPECT_EQ(a[7], json({{"forbidden", json::array({json::array({1, 4})})}}));
}

// The bar belongs to the moves played before, so loading a position must drop it along with the
// history.
TEST(ScriptForbidden, APositionClearsTheBarredMoves) {
    auto a = RunScript(BuildingTops().Deck(), {"move 0 1 1", "move 1 4 1", "forbidden",
                                               "position " + SuitAlmostDone().Json(), "forbidden"});
    EXPECT_EQ(a[2].at("forbidden").size(), 1u);
    EXPECT_EQ(a[4], json({{"forbidden", json::array()}}));
}

// A snapshot inside the state has the same form as the argument of `position`, so it can be fed
// back unchanged. Doing so resets board, score and history but not the move counter. The last run
// repeats the first script; its equal state shows that nothing in it varies from run to run.
TEST(ScriptState, SnapshotIdsAreBlankAndASnapshotReplaysAsAPosition) {
    auto a = RunScript(BuildingTops().Deck(), {"board", "move 0 1 1", "state"});
    const json& state = a[2].at("state");
    ASSERT_EQ(state.at("_BoardStates").size(), 1u);
    EXPECT_EQ(state.at("_BoardStates")[0].at("_ID"), "");
    EXPECT_EQ(state.at("_LastState").at("_ID"), "");
    EXPECT_EQ(state.at("_Moves"), 1);
    EXPECT_EQ(state.at("_Scoring").at("_Score"), 10);

    // The snapshot taken before the move, fed back, is the opening board.
    auto b = RunScript(BuildingTops().Deck(),
                       {"move 0 1 1", "position " + state.at("_BoardStates")[0].dump(), "board",
                        "summary", "state"});
    EXPECT_EQ(b[1], json({{"ok", true}}));
    EXPECT_EQ(b[2], a[0]);
    EXPECT_EQ(b[3].at("history"), 0);
    EXPECT_EQ(b[3].at("score"), 0);
    EXPECT_EQ(b[4].at("state").at("_BoardStates"), json::array());
    EXPECT_EQ(b[4].at("state").at("_LastState").at("_Piles"), json::array())
        << "the newest snapshot is cleared too";
    EXPECT_EQ(b[4].at("state").at("_Moves"), 1) << "counters stay";
    // Two runs of the same script write the same state.
    auto c = RunScript(BuildingTops().Deck(), {"board", "move 0 1 1", "state"});
    EXPECT_EQ(c[2], a[2]);
}

// Takes the position by value, so removing the card leaves the caller's own position whole. The
// result has 103 cards.
std::string WithoutCard(BoardPosition p) {
    p.packets[0].pop_back();
    return p.Json();
}

// The number of cards stays 104, but one id now appears twice and another is missing, so a check
// that merely counts cards would let it through. The pile at index 8 must hold at least two cards.
std::string WithDuplicateId(const BoardPosition& p) {
    json j = json::parse(p.Json());
    j["_Piles"][8]["_Cards"][0]["_ID"] = j["_Piles"][8]["_Cards"][1]["_ID"];
    return j.dump();
}

// Changes one field of one pile and leaves the rest valid, so a refusal can only come from that
// field. `pile` is the place in the list, not the pile's _ID.
std::string WithPileEdit(const BoardPosition& p, int pile, const char* key, json value) {
    json j = json::parse(p.Json());
    j["_Piles"][pile][key] = value;
    return j.dump();
}

// Changes the first card of the pile at index 13, which must not be empty. The tests pass values
// just outside the range, such as rank 0 or 14 and id 104 in a deck of 104.
std::string WithCardEdit(const BoardPosition& p, const char* key, json value) {
    json j = json::parse(p.Json());
    j["_Piles"][13]["_Cards"][0][key] = value;
    return j.dump();
}

std::string WithoutPile(const BoardPosition& p) {
    json j = json::parse(p.Json());
    j["_Piles"].erase(j["_Piles"].begin() + 9);
    return j.dump();
}

// The faults include blank lines, a command in capitals, wrong counts of words, numbers out of
// range and positions one edit away from a valid one. None may be skipped silently: a line without
// an answer would shift the answers that follow.
TEST(ScriptMalformed, AnswersAnErrorAndChangesNothing) {
    const BoardPosition p = SuitAlmostDone();
    const std::vector<std::string> bad = {
        "",
        "   ",
        "dance",
        "MOVE 0 1 1",
        "move",
        "move 0 1",
        "move 0 1 x",
        "move 0 1 1 2",
        "move 0 10 1",
        "move -1 1 1",
        "move 0 1 0",
        "move 0.5 1 1",
        "tap 0",
        "tap 10 0",
        "tap 0 -1",
        "deal 1",
        "undo now",
        "summary please",
        "wait",
        "wait -1",
        "wait nan",
        "wait inf",
        "wait 1s",
        "position",
        "position {",
        "position []",
        "position {\"_Piles\":[]}",
        "position " + WithoutCard(p),
        "position " + WithDuplicateId(p),
        "position " + WithoutPile(p),
        "position " + WithPileEdit(p, 0, "_Type", 2),
        "position " + WithPileEdit(p, 14, "_ID", 7),
        "position " + WithCardEdit(p, "_Rank", 14),
        "position " + WithCardEdit(p, "_Rank", 0),
        "position " + WithCardEdit(p, "_Suit", 4),
        "position " + WithCardEdit(p, "_Status", 3),
        "position " + WithCardEdit(p, "_ID", 104),
        "position " + p.Json() + " trailing",
    };
    // A move is made first, so the game differs from its opening and an accidental restart would
    // show. Answers 1 to 3 are the reference, the bad lines start at answer 4, and the same three
    // questions follow them.
    std::vector<std::string> commands = {"move 0 1 1", "board", "summary", "state"};
    for (const auto& line : bad) commands.push_back(line);
    commands.insert(commands.end(), {"board", "summary", "state"});
    auto a = RunScript(BuildingTops().Deck(), commands);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const json& answer = a[4 + i];
        ASSERT_TRUE(answer.is_object()) << bad[i];
        // The answer must be an object with the single key `error`; the text of the message is
        // left open.
        EXPECT_EQ(answer.size(), 1u) << bad[i];
        EXPECT_TRUE(answer.contains("error") && answer["error"].is_string())
            << bad[i].substr(0, 60) << " -> " << answer.dump();
    }
    const std::size_t end = 4 + bad.size();
    EXPECT_EQ(a[end], a[1]);
    EXPECT_EQ(a[end + 1], a[2]);
    EXPECT_EQ(a[end + 2], a[3]);
}

// Each line has one thing wrong, such as a missing deck, a missing suit count or three suits.
// Standard input holds a valid command, so the refusal must come from the arguments.
TEST(ScriptMalformed, ABadCommandLineIsRefused) {
    const std::vector<std::vector<std::string>> lines = {
        {"script"},
        {"script", "--suits", "1"},
        {"script", "--deck", BuildingTops().Deck()},
        {"script", "--deck", BuildingTops().Deck(), "--suits", "3"},
        {"script", "--deck", "1-2*3-4", "--suits", "1"},
        {"script", "--deck", BuildingTops().Deck(), "--suits", "1", "--unrestricted", "maybe"},
        {"fly"},
    };
    for (const auto& args : lines) {
        CliRun run = RunCli(args, "summary\n");
        EXPECT_NE(run.exitCode, 0) << args.size();
        EXPECT_GT(run.exitCode, 0) << "refused, not crashed";
        EXPECT_FALSE(run.errorText.empty());
    }
}

TEST(ScriptMalformed, DeckStringsMayCarryALeadingFieldAndExtraTokens) {
    // A 105-token deck ignores its first token; a three-field token drops its
    // first field.
    const std::string deck = BuildingTops().Deck();
    // The added text ends inside a token. "7-7-7" becomes a token of its own, the 105th, and "9-"
    // joins the deck's first token to give it three fields. Both rules must apply for the board to
    // match the plain deck's.
    const std::string longer = "7-7-7*9-" + deck;
    auto a = RunScript(deck, {"board"});
    auto b = RunScript(longer, {"board"});
    EXPECT_EQ(a[0], b[0]);
}

TEST(ScriptFuzz, EveryLineGetsOneJsonAnswer) {
    // A fixed seed makes the same lines on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    const std::vector<std::string> words = {
        "move",    "tap",   "deal",      "undo",     "hint", "hints", "wand", "wait", "board",
        "summary", "state", "forbidden", "position", "{",    "}",     "\"",   "-1",   "0",
        "3",       "9",     "12",        "0.5",      "1e9",  "\\",    "\t",   "[[]]"};
    std::vector<std::string> commands;
    for (int i = 0; i < 400; ++i) {
        std::string line;
        // Zero words are possible, so some lines may be empty; they need an answer as well.
        int n = static_cast<int>(random() % 5);
        for (int w = 0; w < n; ++w) {
            if (w) line += ' ';
            line += words[random() % words.size()];
        }
        if (random() % 10 == 0) line += static_cast<char>(random() % 256);
        commands.push_back(line);
    }
    // Lines of raw bytes other than a line break.
    for (int i = 0; i < 50; ++i) {
        std::string line;
        for (int k = 0; k < 20; ++k) {
            char ch = static_cast<char>(random() % 256);
            // A line break would split one command into two and upset the count of one answer per
            // command that RunScript checks, so it is replaced by a space.
            line += ch == '\n' ? ' ' : ch;
        }
        commands.push_back(line);
    }
    commands.push_back("summary");
    auto a = RunScript(BuildingTops().Deck(), commands);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(a[i].is_object()) << "line " << i << ": " << commands[i];
    // The closing summary must be a real one with a score, which shows that the session still
    // works after all the noise.
    EXPECT_TRUE(a.back().contains("score"));
}

}  // namespace
}  // namespace quillory::lindrel::testing
