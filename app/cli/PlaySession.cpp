/*
 * Runs a game for a person at a terminal, reading one line at a time. RunPlaySession loads the
 * deals, starts the first game and hands each line to Player::Handle until that returns false or
 * the input ends. Handle first lets the game clock catch up, then takes the line as the answer to
 * an open question or as a command, which acts on the GameSession in m_Game and prints the board
 * or a reason for refusing. Commands use m_Game without a null check, so NewGame must have
 * succeeded before Handle is called.
 */
#include "app/cli/PlaySession.h"

#include <istream>
#include <memory>
#include <ostream>
#include <random>
#include <string_view>
#include <vector>

#include "app/cli/BoardView.h"
#include "app/cli/CommandLine.h"
#include "app/cli/DealLibrary.h"
#include "app/cli/FallbackDeck.h"
#include "app/cli/GameSession.h"

namespace quillory::lindrel::cli {
namespace {

// The words and letters listed here must agree with the tests in Player::Handle, which do not read
// this text. Handle also takes 'exit' for quit and 'h?' for help.
constexpr const char* kHelp =
    "Commands (a word or its first letter):\n"
    "  move F T [N]   m   drag the top N cards of column F onto column T\n"
    "                     (without N: the largest group that may go there)\n"
    "  tap C [R]      t   tap the card in row R of column C, rows as numbered at the left\n"
    "                     (row 0 is the top row: the card furthest under); without R: the\n"
    "                     run's card highest on screen. The game picks the target\n"
    "  deal           d   deal one card from the stock onto every column\n"
    "  undo           u   take back the last move (costs 5 points, a deal 100)\n"
    "  hint           h   list the suggested moves, best first\n"
    "  wand           w   magic wand: pull a buried card onto a column where it extends a run\n"
    "  board          b   show the board again\n"
    "  new [1|2|4]    n   start a new game (optionally with another suit count); asks first\n"
    "                     when a game is in progress\n"
    "  help           ?   this list\n"
    "  quit           q   leave\n"
    "Build down by one rank in any suit, or anything onto an empty column; only a run of one\n"
    "suit moves as a group. A whole suit from King to Ace leaves for the foundation by itself.\n";

// Carriage returns count as blanks, so a line ending in CR LF leaves no stray byte on its last
// word: "m 3  7\r" gives m, 3 and 7. The views point into the caller's line and hold only while
// that text is unchanged.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r';
    };
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool Is(std::string_view word, std::string_view full, std::string_view shortForm) {
    return word == full || word == shortForm;
}

// Quotes what the person typed, shortened and without control bytes.
std::string Quote(std::string_view text) {
    std::string q(text.substr(0, 30));
    // The cast matters where plain char is signed: without it, bytes from 0x80 up, as in UTF-8
    // letters, would be negative and be replaced as control bytes.
    for (char& c : q)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "'" + q + "'";
}

// Holds references to the options and the output stream, so both must outlive it. Call LoadDeals
// first, then NewGame, then Handle for each line.
class Player {
public:
    Player(const PlayOptions& options, std::ostream& out)
        : m_Options(options),
          m_Out(out),
          m_Seed(options.seed),
          m_Suits(options.suits),
          m_Random(options.seed) {}

    // Loads the deal database; false only when a database named on the command line fails.
    bool LoadDeals() {
        std::string error;
        m_Deals = LoadDealDB(DealDBPath(m_Options.dealDB), &error);
        // When no database was named, a failed load is passed over: m_Deals stays null, DrawDeal
        // returns null and NewGame shuffles a deck instead.
        if (!m_Deals && m_Options.dealDB) {
            m_Out << "The deal database cannot be used: " << error << "\n";
            return false;
        }
        return true;
    }

    // The deck comes from the first source that has one: the given deck, a database deal, then a
    // shuffle. Only a database deal brings its own ID and the chosen difficulty; the others are
    // recorded with 0 and 1.
    bool NewGame(std::optional<std::string> deck) {
        std::string text;
        std::string origin;
        int dealID = 0;
        int difficulty = 1;
        if (deck) {
            text = *deck;
            origin = "the given deck";
        } else if (const deals::DealData* deal = DrawDeal()) {
            text = deal->Deck;
            dealID = deal->DeckID;
            difficulty = m_Options.difficulty;
            origin = "deal " + std::to_string(deal->DeckID) + " of difficulty " +
                     std::to_string(difficulty);
        } else {
            // FALLBACK while the deal database is missing or has no deal of
            // this kind: a shuffle of our own.
            text = ShuffledDeck(m_Suits, m_Seed);
            // Built before the increment, so the message names the seed the deck was made with.
            // Starting from 5, the first shuffle reports 5 and the next 6; database deals leave
            // the number alone.
            origin = "a random deal (stand-in shuffle, seed " + std::to_string(m_Seed) + ")";
            ++m_Seed;
        }
        std::string error;
        auto game = GameSession::Start(text, static_cast<DealSuitType>(m_Suits), true, &error,
                                       dealID, difficulty);
        if (!game) {
            m_Out << "That deck cannot be played: " << error << "\n";
            return false;
        }
        // Replaced only once the new game exists, so a refused deck leaves the game before it in
        // play.
        m_Game = std::move(game);
        // m_LastTime starts at 0, so without this the first command would charge the game with the
        // whole clock reading, say 5000 seconds.
        m_LastTime = Now();
        m_Out << "New game: " << origin << ", " << m_Suits << (m_Suits == 1 ? " suit" : " suits")
              << ". Type 'help' for the commands.\n";
        ShowBoard();
        return true;
    }

    // Answers one line; false when the person asked to leave.
    bool Handle(std::string_view line) {
        // The game clock follows the wall clock between commands.
        const double now = Now();
        // Time spent thinking or answering a question counts too. With no clock set, Now() gives 0
        // each time, the difference stays 0 and Wait is not called.
        if (now > m_LastTime) m_Game->Wait(static_cast<float>(now - m_LastTime));
        m_LastTime = now;

        auto words = Words(line);
        // Must come before the empty-line test: while a question is open the next line is its
        // answer whatever it holds, so a bare Enter or even 'quit' means no.
        if (m_PendingNew) return Confirm(words);
        if (words.empty()) return true;
        const std::string_view w = words[0];
        const std::size_t args = words.size() - 1;
        if (Is(w, "quit", "q") || w == "exit") return false;
        if (Is(w, "help", "?") || w == "h?") {
            m_Out << kHelp;
        } else if (Is(w, "move", "m")) {
            MoveCommand(words);
        } else if (Is(w, "tap", "t")) {
            TapCommand(words);
        } else if (Is(w, "deal", "d") && args == 0) {
            DealCommand();
        } else if (Is(w, "undo", "u") && args == 0) {
            if (m_Game->Undo()) {
                ShowBoard();
            } else {
                m_Out << (Over() ? "The game is over: type 'new' for another.\n"
                                 : "Nothing to undo.\n");
            }
        } else if (Is(w, "hint", "h") && args == 0) {
            HintCommand();
        } else if (Is(w, "wand", "w") && args == 0) {
            WandCommand();
        } else if (Is(w, "board", "b") && args == 0) {
            // The diagnostic text names every card, face-down ones too: debugging only.
            if (m_Options.debug)
                m_Out << m_Game->Board().ToString() << "\n";
            else
                ShowBoard();
        } else if (Is(w, "new", "n") && args <= 1) {
            // Kept in a local until the change is certain: m_Suits also goes into the drawing of
            // the current game, so it must not change while the player may still say no.
            int pendingSuits = m_Suits;
            if (args == 1) {
                auto suits = ParseInt(words[1]);
                if (!suits || (*suits != 1 && *suits != 2 && *suits != 4)) {
                    m_Out << "A game has 1, 2 or 4 suits, not " << Quote(words[1]) << ".\n";
                    return true;
                }
                pendingSuits = *suits;
            }
            if (InProgress()) {
                m_PendingNew = pendingSuits;
                m_Out << "Abandon the game in progress for a new one? (y/n)\n";
            } else {
                m_Suits = pendingSuits;
                NewGame(std::nullopt);
            }
        } else if (Is(w, "deal", "d") || Is(w, "undo", "u") || Is(w, "hint", "h") ||
                   Is(w, "wand", "w") || Is(w, "board", "b") || Is(w, "new", "n")) {
            // Reached by a known word whose argument count did not fit above, such as 'deal 3' or
            // 'new 2 4'.
            m_Out << Quote(w) << " takes no numbers (only 'new' takes a suit count). "
                  << "Type 'help' for the commands.\n";
        } else {
            m_Out << "Unknown command " << Quote(w) << ". Type 'help' for the commands.\n";
        }
        return true;
    }

private:
    // A game the player has touched and not finished: a new one would throw it away.
    bool InProgress() const { return !Over() && m_Game->State().Moves() > 0; }

    // The answer to "abandon the game in progress?": only yes starts the new game.
    bool Confirm(const std::vector<std::string_view>& words) {
        // Handle has checked that a count is waiting. It is read before reset() empties it, and
        // cleared whatever the answer, so the next line is a command again.
        const int suits = *m_PendingNew;
        m_PendingNew.reset();
        const std::string_view answer = words.empty() ? std::string_view() : words[0];
        if (words.size() == 1 && (answer == "y" || answer == "yes")) {
            m_Suits = suits;
            NewGame(std::nullopt);
        } else {
            m_Out << "The game goes on.\n";
        }
        return true;
    }

    // Null when there is no database, no matching collection or an empty one, which also keeps the
    // remainder below from dividing by 0. The pointer leads into m_Deals.
    const deals::DealData* DrawDeal() {
        if (!m_Deals) return nullptr;
        const deals::DealCollection* set =
            m_Deals->GetDealSet(static_cast<DealSuitType>(m_Suits), m_Options.difficulty);
        if (!set || set->Count() == 0) return nullptr;
        // Random picks index into the collection's stored order.
        const std::size_t pick = m_Random() % set->Count();
        std::size_t i = 0;
        // With 4 deals and a random value of 10, pick is 2 and the third entry is returned.
        // Entries are bound by reference because the address of a copy would dangle.
        for (const auto& [id, deal] : *set)
            if (i++ == pick) return &deal;
        return nullptr;
    }

    double Now() const { return m_Options.now ? m_Options.now() : 0.0; }
    bool Over() const { return m_Game->Board().Phase() == GameBoardState::Completed; }

    void ShowBoard() {
        BoardViewOptions view;
        view.colour = m_Options.colour;
        view.suits = m_Suits;
        view.revealHidden = m_Options.debug;
        m_Out << "\n" << RenderBoard(*m_Game, view);
        // Tooltips arrive as "channel:key"; without a localisation table the
        // key itself is the text, as it is for any missing key.
        for (std::string tip : m_Game->TakeTooltips()) {
            // Without a colon find gives npos, and npos + 1 wraps to 0, so the whole text is kept.
            // "x:well_done" ends up as "well done".
            tip = tip.substr(tip.find(':') + 1);
            for (char& c : tip)
                if (c == '_') c = ' ';
            m_Out << "  * " << tip << " *\n";
        }
        if (Over()) {
            const GameState& s = m_Game->State();
            m_Out << "All eight suits are home: you won with " << m_Game->Board().Score()
                  << " points in " << s.Moves() << " moves and " << FormatTime(s.GameTime())
                  << ". Type 'new' for another game or 'quit'.\n";
        }
    }

    // Prints the complaint itself, so a caller that gets no value just returns. A returned value
    // is 0 to 9, which the callers rely on when they dereference FindPile.
    std::optional<int> ColumnArg(std::string_view word) {
        auto n = ParseInt(word);
        if (!n || *n < 0 || *n >= GameBoard::NumTableaus) {
            m_Out << "Columns are numbered 0 to 9, not " << Quote(word) << ".\n";
            return std::nullopt;
        }
        return n;
    }

    // The tests before Drag give each mistake its own message, as Drag only answers yes or no.
    // With 8 cards and a run of 3, 'm 3 7 9' is told about the 8, 'm 3 7 5' about the 3, and 'm 3
    // 7 2' is tried.
    void MoveCommand(const std::vector<std::string_view>& words) {
        if (words.size() < 3 || words.size() > 4) {
            m_Out << "Say 'move FROM TO' or 'move FROM TO COUNT', for example 'm 3 7' or 'm 3 7 "
                     "2'.\n";
            return;
        }
        auto from = ColumnArg(words[1]);
        if (!from) return;
        auto to = ColumnArg(words[2]);
        if (!to) return;
        if (Over()) {
            m_Out << "The game is over: type 'new' for another.\n";
            return;
        }
        const Pile& source = *m_Game->Board().FindPile(PileType::Tableau, *from);
        if (source.IsEmpty()) {
            m_Out << "Column " << *from << " is empty.\n";
            return;
        }
        if (*from == *to) {
            m_Out << "The cards are already in column " << *to << ".\n";
            return;
        }
        if (words.size() == 4) {
            auto count = ParseInt(words[3]);
            if (!count || *count < 1) {
                m_Out << "COUNT is a number of cards, 1 or more, not " << Quote(words[3]) << ".\n";
                return;
            }
            if (*count > source.GetSize()) {
                m_Out << "Column " << *from << " holds only " << source.GetSize() << " cards.\n";
                return;
            }
            if (*count > source.SortedSize()) {
                m_Out << "Only the top " << source.SortedSize() << " of column " << *from
                      << " form a run of one suit that can move together.\n";
                return;
            }
            if (m_Game->Drag(*from, *to, *count))
                ShowBoard();
            else
                RefuseDrop(*from, *to, *count);
            return;
        }
        // Without a count: the largest group of the run that the target accepts.
        for (int n = source.SortedSize(); n >= 1; --n) {
            // For a run of 9, 8, 7 and a target showing a 9, n = 3 offers the 9 and is refused,
            // then n = 2 offers the 8 and fits. The loop must end at the first success, or it
            // would go on to drag more cards.
            if (m_Game->Drag(*from, *to, n)) {
                ShowBoard();
                return;
            }
        }
        RefuseDrop(*from, *to, 1);
    }

    void RefuseDrop(int from, int to, int count) {
        const GameBoard& board = m_Game->Board();
        const Pile& source = *board.FindPile(PileType::Tableau, from);
        const Pile& target = *board.FindPile(PileType::Tableau, to);
        // Index 0 is the bottom of the pile, so this is the card that would touch the target: 8
        // cards and a count of 3 give index 5.
        const Card* lowest = source.PeekAt(source.GetSize() - count);
        m_Out << "Not allowed: ";
        if (const Card* top = target.GetTopCard()) {
            if (count == 1 && source.SortedSize() > 1)
                m_Out << "no part of column " << from << "'s run fits onto " << CardLabel(*top)
                      << " (it needs the card one rank lower, any suit).\n";
            else
                m_Out << CardLabel(*lowest) << " cannot go onto " << CardLabel(*top)
                      << " (only a card one rank lower, any suit, may).\n";
        } else {
            m_Out << "that group cannot go to the empty column.\n";
        }
    }

    void TapCommand(const std::vector<std::string_view>& words) {
        if (words.size() < 2 || words.size() > 3) {
            m_Out << "Say 'tap COLUMN' or 'tap COLUMN ROW', for example 't 4' or 't 4 3'.\n";
            return;
        }
        auto column = ColumnArg(words[1]);
        if (!column) return;
        const Pile& pile = *m_Game->Board().FindPile(PileType::Tableau, *column);
        if (pile.IsEmpty()) {
            m_Out << "Column " << *column << " is empty.\n";
            return;
        }
        // Start of the run: 8 cards with a run of 3 give row 5. The max keeps the row on the last
        // card when SortedSize is 0; otherwise it would equal the size, one past the end.
        int row = pile.GetSize() - std::max(1, pile.SortedSize());
        if (words.size() == 3) {
            auto r = ParseInt(words[2]);
            if (!r || *r < 0 || *r >= pile.GetSize()) {
                m_Out << "Column " << *column << " has rows 0 to " << pile.GetSize() - 1 << ", not "
                      << Quote(words[2]) << ".\n";
                return;
            }
            row = *r;
        }
        if (pile.PeekAt(row)->Status() == CardStatus::Hidden) {
            m_Out << "That card is face down.\n";
            return;
        }
        if (m_Game->Tap(*column, row))
            ShowBoard();
        else
            m_Out << (Over() ? "The game is over: type 'new' for another.\n"
                             : "That card has nowhere to go.\n");
    }

    void DealCommand() {
        // Asked first because Deal returns a plain false: with an empty stock ruled out, a refusal
        // is reported as a finished game or a deal made too soon.
        if (m_Game->StockPackets() == 0) {
            m_Out << "The stock is empty.\n";
            return;
        }
        if (m_Game->Deal())
            ShowBoard();
        else
            m_Out << (Over() ? "The game is over: type 'new' for another.\n"
                             : "Too quick: wait a moment before dealing again.\n");
    }

    void HintCommand() {
        auto answer = m_Game->Hint();
        if (answer.hints.empty()) {
            m_Out << (answer.noMoreMoves ? "No moves are left. Try 'undo', 'wand' or 'new'.\n"
                                         : "No hint now.\n");
            return;
        }
        m_Out << (answer.hints.size() == 1 ? "Suggested move:\n"
                                           : "Suggested moves, best first:\n");
        for (std::size_t i = 0; i < answer.hints.size(); ++i)
            m_Out << "  " << i + 1 << ". " << DescribeMove(*m_Game, answer.hints[i]) << "\n";
    }

    void WandCommand() {
        auto answer = m_Game->Wand();
        if (!answer) {
            m_Out << (Over() ? "The game is over: type 'new' for another.\n"
                             : "The wand finds no buried card that would continue a run.\n");
            return;
        }
        std::string card = answer->card;
        // These belong to the last command, so they are read before another one runs. If no card
        // is found by its id, the text from the wand's answer stands.
        const auto& moved = m_Game->MovedCards();
        if (!moved.empty())
            if (const Card* c = m_Game->Board().FindCard(moved.front())) card = CardLabel(*c);
        m_Out << "The wand pulls " << card << " from column " << answer->from << " onto column "
              << answer->to << ".\n";
        ShowBoard();
    }

    const PlayOptions& m_Options;
    std::ostream& m_Out;
    std::uint32_t m_Seed;
    int m_Suits;
    std::mt19937 m_Random;
    std::unique_ptr<deals::DealDB> m_Deals;
    // Null until the first NewGame succeeds, and never null after that.
    std::unique_ptr<GameSession> m_Game;
    double m_LastTime = 0.0;
    // The suit count of a new game waiting for the player to confirm abandoning this one.
    std::optional<int> m_PendingNew;
};

}  // namespace

// LoadDeals must run first because NewGame draws from what it loaded. The given deck serves the
// first game only; Handle starts later ones without it.
int RunPlaySession(const PlayOptions& options, std::istream& in, std::ostream& out) {
    Player player(options, out);
    if (!player.LoadDeals() || !player.NewGame(options.deck)) return 2;
    std::string line;
    out << "> " << std::flush;
    while (std::getline(in, line)) {
        if (!player.Handle(line)) break;
        out << "> " << std::flush;
    }
    out << "\nBye.\n";
    return 0;
}

}  // namespace quillory::lindrel::cli
