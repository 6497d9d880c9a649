// Drives `lindrel-cli play` as a person would, through its standard input,
// and reads what it shows.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/e2e/cli/CliRunner.h"
#include "tests/e2e/cli/TestDeck.h"

namespace quillory::lindrel::testing {
namespace {

std::string Output(const CliRun& run) {
    std::string text;
    for (const auto& line : run.lines) text += line + "\n";
    return text;
}

// Colour is off unless a test asks for it, so the text can be searched without escape codes in
// between. The lines need not end with `q`: the end of the input also ends the game, with exit
// code 0.
CliRun Play(const std::string& deck, const std::vector<std::string>& lines,
            const std::string& colour = "off") {
    return RunCli({"play", "--deck", deck, "--colour", colour}, ScriptInput(lines));
}

// Column 0 shows 5S, column 1 6S, column 2 4S, column 3 7S, column 4 5H;
// the rest shows Kings and Jacks of other suits.
std::string MixedDeck() {
    // The open cards fix what can be played: 5S goes onto 6S, and the two together onto 7S. 5S
    // straight onto 7S is refused, and 7S has nowhere to go because no 8 is open. 5H fits onto 6S
    // by rank but locks it, being of another suit.
    DeckLayout layout({kDiamonds, kHearts, kSpades, kClubs});
    layout.Top(0, {5, kSpades}).Top(1, {6, kSpades}).Top(2, {4, kSpades}).Top(3, {7, kSpades});
    layout.Top(4, {5, kHearts});
    layout.Top(5, {13, kClubs}).Top(6, {11, kClubs}).Top(7, {13, kDiamonds});
    layout.Top(8, {11, kDiamonds}).Top(9, {13, kHearts});
    return layout.Deck();
}

struct PlayCase {
    // Becomes the test's name, so it must be unique in the table and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> lines;
    std::string expected;  // a piece of what the game shows
    std::string absent;    // something it must not show ("" = no check)
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayCommands : public ::testing::TestWithParam<PlayCase> {};

// Both pieces are searched in the whole output, opening board included. Mistyped or refused
// commands must not end the program with an error, so each case expects exit code 0.
TEST_P(PlayCommands, AnswerWhatWasTyped) {
    const PlayCase& c = GetParam();
    CliRun run = Play(MixedDeck(), c.lines);
    EXPECT_EQ(run.exitCode, 0) << run.errorText;
    const std::string out = Output(run);
    EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    if (!c.absent.empty()) {
        EXPECT_EQ(out.find(c.absent), std::string::npos) << out;
    }
}

// Each case plays a new game from the same deck. In move_with_count the 5 goes onto the 6 for 10
// points, then both go onto the 7 for 10 more: Score 20, Moves 2. An undo takes the points back
// but counts as a move itself, hence Score 0, Moves 2. Absent texts show that something did not
// happen, such as `(3 deals left)` after a second deal made too soon. In
// new_game_kept_on_other_words the line after the question is used up as its answer, so `m 1 3 2`
// must not bring Score 20.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayCommands,
    ::testing::Values(
        PlayCase{"opening_status", {}, "Score 0   Moves 0   Time 0:00", ""},
        PlayCase{"legal_move", {"m 0 1"}, "Score 10   Moves 1", ""},
        PlayCase{"move_with_count", {"move 0 1 1", "m 1 3 2"}, "Score 20   Moves 2", ""},
        PlayCase{
            "refused_move", {"m 0 3"}, "Not allowed: 5\u2660 cannot go onto 7\u2660", "Moves 1"},
        PlayCase{"count_beyond_run", {"m 1 3 2"}, "Only the top 1 of column 1", "Moves 1"},
        PlayCase{"count_beyond_column", {"m 4 3 9"}, "Column 4 holds only 5 cards", ""},
        PlayCase{"same_column", {"m 2 2"}, "already in column 2", ""},
        PlayCase{"column_out_of_range", {"m 0 12"}, "Columns are numbered 0 to 9, not '12'", ""},
        PlayCase{"move_missing_target", {"m 0"}, "Say 'move FROM TO'", ""},
        PlayCase{"bad_count", {"m 0 1 x"}, "COUNT is a number of cards", "Moves 1"},
        PlayCase{"tap_moves", {"t 0"}, "Moves 1", ""},
        PlayCase{"tap_face_down", {"t 3 0"}, "That card is face down.", ""},
        PlayCase{"tap_nowhere", {"t 3"}, "That card has nowhere to go.", "Moves 1"},
        PlayCase{"tap_bad_row", {"t 3 9"}, "Column 3 has rows 0 to 5", ""},
        PlayCase{"deal", {"d"}, "(4 deals left)", ""},
        PlayCase{"deal_too_quick", {"d", "d"}, "Too quick", "(3 deals left)"},
        PlayCase{"undo_nothing", {"u"}, "Nothing to undo.", ""},
        PlayCase{"undo_move", {"m 0 1", "u"}, "Score 0   Moves 2", ""},
        PlayCase{"hint_list", {"h"}, "1. 5\u2660 from column 0 onto 6\u2660 in column 1", ""},
        // The diagnostic text names the face-down cards: only --debug shows it.
        PlayCase{"board_again", {"b"}, "Score 0   Moves 0", "00 01 02 03 04 05 06 07"},
        PlayCase{"help", {"help"}, "drag the top N cards", ""},
        PlayCase{"unknown", {"dance"}, "Unknown command 'dance'", ""},
        PlayCase{"extra_words", {"d now"}, "takes no numbers", "(4 deals left)"},
        PlayCase{"bad_suit_count", {"new 3"}, "A game has 1, 2 or 4 suits", ""},
        PlayCase{"new_game_confirmed", {"m 0 1", "new 2", "y"}, ", 2 suits. Type 'help'", ""},
        PlayCase{"new_game_asks_first", {"m 0 1", "n"}, "Abandon the game in progress", ""},
        PlayCase{"new_game_declined",
                 {"m 0 1", "new 2", "n", "m 1 3 2"},
                 "The game goes on.",
                 ", 2 suits"},
        PlayCase{"new_game_kept_on_other_words",
                 {"m 0 1", "n", "m 1 3 2"},
                 "The game goes on.",
                 "Score 20"},
        PlayCase{"new_game_untouched_asks_nothing", {"new 2"}, ", 2 suits. Type 'help'", "Abandon"},
        PlayCase{"quit_stops", {"q", "m 0 1"}, "Bye.", "Moves 1"},
        // 5H onto 6S leaves the 6S face up but locked under another suit.
        PlayCase{"locked_card_marked", {"m 4 1"}, "[6\u2660]", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines of the first board printed, from its column numbers to the blank line after it.
std::vector<std::string> FirstBoardRows(const CliRun& run) {
    std::vector<std::string> rows;
    bool inBoard = false;
    for (const std::string& line : run.lines) {
        if (!inBoard) {
            // The header is recognised by its leading blanks and first numbers and is not kept, so
            // rows[0] is board row 0.
            inBoard = line.rfind("        0    1    2", 0) == 0;
            continue;
        }
        // A prompt ends the board as well as a blank line, so boards printed later are left out.
        if (line.empty() || line.rfind(">", 0) == 0) break;
        rows.push_back(line);
    }
    return rows;
}

// The text of cell `column` of a board row: four columns of row number, then five per cell,
// each character (a code point here) one column wide.
std::string Cell(const std::string& row, int column) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are joined to the byte before
    // them. The heart is E2 99 A5, three bytes but one entry, so an index here is a printed
    // column.
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t length = 1;
        while (i + length < row.size() &&
               (static_cast<unsigned char>(row[i + length]) & 0xC0) == 0x80)
            ++length;
        chars.push_back(row.substr(i, length));
        i += length;
    }
    std::string cell;
    // Column 4 covers entries 24 to 28. The check against the size makes a cell beyond the end of
    // a short row come out empty.
    for (std::size_t at = 4 + 5 * static_cast<std::size_t>(column);
         at < chars.size() && at < 9 + 5 * static_cast<std::size_t>(column); ++at)
        if (chars[at] != " ") cell += chars[at];
    return cell;
}

// The search resumes one byte after each hit, so overlapping pieces count too: `aa` is found twice
// in `aaa`. Card backs count once each because blanks separate them.
std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(PlayBoard, RowsAreNumberedAsTheHelpSaysAndTapsReachThePrintedRow) {
    // The first board is printed before either command runs, so the rows show the opening deal.
    // Columns 0 to 3 hold six cards and the others five, hence six rows, with column 4's open card
    // in row 4.
    CliRun run = Play(MixedDeck(), {"?", "t 4 4"});
    const std::vector<std::string> rows = FirstBoardRows(run);
    ASSERT_EQ(rows.size(), 6u) << Output(run);
    // Row 0 is the top row: the cards furthest under, face down.
    EXPECT_EQ(rows[0].substr(0, 4), "   0");
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(Cell(rows[0], column), "\u2592\u2592\u2592") << "column " << column;
    // Column 4's top card, 5 of hearts, is printed in row 4, where a tap at row 4 finds it.
    EXPECT_EQ(rows[4].substr(0, 4), "   4");
    EXPECT_EQ(Cell(rows[4], 4), "5\u2665");
    const std::string out = Output(run);
    EXPECT_NE(out.find("row 0 is the top row"), std::string::npos) << out;
    EXPECT_NE(out.find("Moves 1"), std::string::npos) << "the tap at row 4 moved the 5 of hearts";
}

// Six cards in four columns and five in the other six make 54; ten lie open, which leaves 44.
// Debugging shows those by name, while the stock packets keep their backs.
TEST(PlayBoard, FaceDownCardsShowTheirBackUnlessDebugging) {
    struct Case {
        const char* label;
        std::vector<std::string> debug;  // the option, or none
        std::size_t backs;               // back patterns on the first board
        bool faces;                      // face-down cards named in parentheses
        bool diagnostic;                 // `b` prints the diagnostic text
    };
    // The opening deal leaves 44 cards face down; the five stock packets show a back each.
    const Case cases[] = {
        {"playing", {}, 44 + 5, false, false},
        {"debug off", {"--debug", "off"}, 44 + 5, false, false},
        {"debug on", {"--debug", "on"}, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> args = {"play", "--deck", MixedDeck(), "--colour", "off"};
        args.insert(args.end(), c.debug.begin(), c.debug.end());
        CliRun run = RunCli(args, ScriptInput({"b"}));
        ASSERT_EQ(run.exitCode, 0) << run.errorText;
        std::string first;
        // `b` prints the board a second time, so backs are counted on the first board and the
        // first stock line only. The diagnostic text comes from `b` itself and is looked for in
        // the whole output.
        for (const std::string& row : FirstBoardRows(run)) first += row + "\n";
        const std::string out = Output(run);
        const std::size_t stock = out.find("Stock");
        ASSERT_NE(stock, std::string::npos);
        const std::string stockLine = out.substr(stock, out.find('\n', stock) - stock);
        EXPECT_EQ(Count(first, "\u2592\u2592\u2592") + Count(stockLine, "\u2592\u2592\u2592"),
                  c.backs);
        EXPECT_EQ(first.find('(') != std::string::npos, c.faces) << first;
        EXPECT_EQ(out.find("00 01 02 03 04 05 06 07") != std::string::npos, c.diagnostic);
    }
}

TEST(PlayWand, SaysWhichCardItPulled) {
    CliRun run = Play(WandLayout().Deck(), {"w"});
    const std::string out = Output(run);
    EXPECT_NE(out.find("The wand pulls 4\u2660 from column 7 onto column 0."), std::string::npos)
        << out;
    EXPECT_NE(out.find("Moves 1"), std::string::npos);
}

// The 5 of hearts on the 6 of spades locks the 6. Code 31 is red, 1 is bold and 2 is faint. With
// colour on, the dimming takes the place of the square brackets that mark a locked card in plain
// text.
TEST(PlayColour, RedSuitsAreRedAndLockedCardsDimmed) {
    CliRun run = Play(MixedDeck(), {"m 4 1"}, "on");
    const std::string out = Output(run);
    EXPECT_NE(out.find("\x1b[31m\x1b[1m5\u2665"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[2m6\u2660"), std::string::npos) << out;
    EXPECT_EQ(out.find("[6\u2660]"), std::string::npos);
}

TEST(PlayRandomDeal, DealsADeckOfTheSuitCount) {
    for (const char* suits : {"1", "2", "4"}) {
        CliRun run = RunCli({"play", "--suits", suits, "--colour", "off"}, "b\nq\n");
        EXPECT_EQ(run.exitCode, 0) << run.errorText;
        const std::string out = Output(run);
        // The deck is random here, so the checks rest on the suit count and the untouched move
        // counter. One suit is worded in the singular.
        EXPECT_NE(out.find(std::string(suits) + (suits[0] == '1' ? " suit" : " suits")),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("Moves 0"), std::string::npos);
    }
}

TEST(PlayRandomDeal, RefusesADeckThatDoesNotParse) {
    // The `q` would end a started game with exit code 0, so 2 shows that the deck was refused.
    CliRun run = RunCli({"play", "--deck", "1-2*x-3"}, "q\n");
    EXPECT_EQ(run.exitCode, 2);
}

TEST(PlayFuzz, RandomLinesNeverBreakTheGame) {
    // The seed is fixed and the C++ standard defines the sequence of mt19937, so plain remainders
    // of it give the same input lines in each run.
    std::mt19937 random(777);
    const std::vector<std::string> words = {"m",  "move", "t",   "tap", "d", "u", "h",   "w",
                                            "b",  "n",    "new", "?",   "0", "1", "9",   "10",
                                            "-1", "3",    "x",   "",    "4", "2", "deal"};
    for (int game = 0; game < 3; ++game) {
        std::vector<std::string> lines;
        for (int i = 0; i < 300; ++i) {
            std::string line;
            int n = 1 + static_cast<int>(random() % 4);
            for (int w = 0; w < n; ++w) line += words[random() % words.size()] + " ";
            // About one line in twenty gets a random byte, which may be a control character, a
            // broken piece of UTF-8 or a line break that splits the line in two.
            if (random() % 20 == 0) line += static_cast<char>(random() % 256);
            lines.push_back(line);
        }
        CliRun run = RunCli({"play", "--suits", game == 2 ? "4" : "1", "--colour", "on"},
                            ScriptInput(lines));
        EXPECT_EQ(run.exitCode, 0) << run.errorText;
        ASSERT_FALSE(run.lines.empty());
        // The word list has no command to quit, so a game normally runs to the end of the input,
        // which must also be answered with `Bye.`
        EXPECT_NE(run.lines.back().find("Bye."), std::string::npos);
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
