/*
 * Plays a game without a screen by turning commands into the taps, drags and ticks that the board
 * takes from a player. Start builds and deals a session; each command then acts on the board and
 * calls Settle, which finishes pending work, records a win and empties the host's event lists.
 * Anything a command needs from those lists must therefore be read before its last Settle. Board,
 * host and game record are shared by all commands, and success is often judged by comparing a
 * counter in the record before and after.
 */
#include "app/cli/GameSession.h"

#include <array>
#include <utility>

#include "app/protocol/ScriptProtocol.h"
#include "engine/json/Record.h"
#include "game/deals/DeckString.h"

namespace quillory::lindrel::cli {

// The board is built on the host and the host points back at the board, so the pointer is filled
// in here, once both exist. It refers to this very object's member: a session must stay where it
// was created, and Start hands it out by unique_ptr.
GameSession::GameSession(DealSuitType suits, bool unrestricted, int dealID, int difficulty)
    : m_State(dealID, DealType::Normal, suits, difficulty), m_Board(m_Host) {
    m_Host.board = &m_Board;
    m_Host.unrestricted = unrestricted;
    m_Host.tapToMove = true;
    m_Host.autoHint = false;
    m_Host.magicWands = -1;
    m_Host.usedWand = true;
}

std::unique_ptr<GameSession> GameSession::Start(std::string_view deck, DealSuitType suits,
                                                bool unrestricted, std::string* error, int dealID,
                                                int difficulty) {
    std::vector<Card> cards;
    // The parsed cards are not used further; this pass is here to reject a bad deck with its
    // reason in `error` before a session is built. The board reads the deck string again for
    // itself.
    if (!deals::ParseDeck(deck, cards, error)) return nullptr;
    std::unique_ptr<GameSession> session(new GameSession(suits, unrestricted, dealID, difficulty));
    // The mode marks a record as started when it deals the game.
    session->m_State.SetProgress(GameProgressState::Playing);
    session->m_Board.Init(session->m_State);
    if (!session->m_Board.CreateCardsFromDeck(deck, true)) {
        if (error) *error = "the deck string could not be dealt";
        return nullptr;
    }
    // The caller gets a session whose deal is complete and whose pending work is done, ready for
    // the first command.
    session->m_Board.DealCardsInstantly();
    session->Settle();
    return session;
}

void GameSession::Settle() {
    // Runs first because the pending work may itself raise the win or the tooltips collected
    // below.
    m_Board.RunPendingWork();
    // The board announces the win; recording it in the game record is the mode's part.
    if (m_Host.gameWonEvents > 0 && m_State.Progress() == GameProgressState::Playing)
        m_State.SetProgress(GameProgressState::Solved);
    for (auto& t : m_Host.tooltips) m_Tooltips.push_back(std::move(t));
    // Only the records read above matter here; dropping them keeps a long
    // session from growing without end.
    m_Host.ClearRecords();
}

// Leaves the list empty, so a tooltip is handed out once.
std::vector<std::string> GameSession::TakeTooltips() {
    return std::exchange(m_Tooltips, {});
}

bool GameSession::Drag(int from, int to, int count) {
    const Pile* source = m_Board.FindPile(PileType::Tableau, from);
    if (!source || count < 1 || count > source->GetSize()) return false;
    // A drag begins on the count-th card from the top and carries the cards above it.
    const Card* card = source->PeekAt(source->GetSize() - count);
    // The board decides which cards come along. If that isn't the number asked for, the drag is
    // called off instead of moving a different run, and the answer is false.
    const std::vector<int>& dragged = m_Board.OnCardBeginDrag(card->ID());
    bool accepted = false;
    if (static_cast<int>(dragged.size()) == count)
        accepted = m_Board.OnCardEndDrag(PileRef{PileType::Tableau, to});
    else
        m_Board.ResetDragCards();
    Settle();
    return accepted;
}

std::optional<Move> GameSession::Tap(int column, int row) {
    const Pile* pile = m_Board.FindPile(PileType::Tableau, column);
    if (!pile || row < 0 || row >= pile->GetSize()) return std::nullopt;
    // The move counter tells whether the tap did anything: if it is unchanged afterwards, no move
    // is reported, and LastMove, which could be an older one, is not consulted.
    const int movesBefore = m_State.Moves();
    m_Board.OnCardTapped(pile->PeekAt(row)->ID());
    const bool moved = m_State.Moves() != movesBefore;
    Settle();
    if (!moved) return std::nullopt;
    return m_Board.LastMove();
}

bool GameSession::Deal() {
    // The stock area only holds card views while a packet has cards, so an
    // empty stock offers nothing to tap.
    const Card* top = nullptr;
    for (const Pile& packet : m_Board.Stocks()) {
        if (!packet.IsEmpty()) {
            top = packet.GetTopCard();
            break;
        }
    }
    if (!top) return false;
    const int movesBefore = m_State.Moves();
    // Tapping a stock card is how a deal is asked for. The board may still refuse, in which case
    // the move counter stands still and the answer is false.
    m_Board.OnCardTapped(top->ID());
    const bool dealt = m_State.Moves() != movesBefore;
    Settle();
    return dealt;
}

bool GameSession::Undo() {
    const bool undone = m_Board.RestoreToLastState();
    Settle();
    return undone;
}

GameSession::HintAnswer GameSession::Hint() {
    // Clears out earlier hint events, so that noMoreMoves below can come only from this request.
    Settle();
    m_Board.ShowHint(false);
    // Not Settle, which would drop the hint events before the loop below has read them; the
    // closing Settle does that once the answer is filled.
    m_Board.RunPendingWork();
    HintAnswer answer;
    for (const ShowHintMove& event : m_Host.hintEvents)
        if (event.NoMoreMoves) answer.noMoreMoves = true;
    answer.hints = m_Board.HintMoves();
    Settle();
    return answer;
}

std::optional<GameSession::WandAnswer> GameSession::Wand() {
    std::optional<GameBoard::WandTarget> target;
    // The target is looked up before the wand is used, since afterwards the card may have moved
    // and the source column could no longer be told.
    if (m_Board.Phase() == GameBoardState::Playing) target = m_Board.FindMagicWandTarget();
    const int wandsBefore = m_State.MagicWands();
    WandAnswer answer;
    if (target) {
        if (const Card* card = m_Board.FindCard(target->CardID)) answer.card = card->ToString();
        answer.from = target->SourceColumn;
        answer.to = target->TargetColumn;
    }
    // Called even without a target, so the board can respond in its own way and Settle can pick up
    // any tooltips.
    m_Board.MagicWand(0.0f);
    Settle();
    // A wand counts as used only when the number of wands in the record changed; otherwise the
    // prepared answer is dropped.
    if (!target || m_State.MagicWands() == wandsBefore) return std::nullopt;
    return answer;
}

void GameSession::Wait(float seconds) {
    // The whole wait is passed as a single tick, not split into frames.
    m_Board.Tick(seconds);
    Settle();
}

std::string GameSession::SetPosition(BoardState position) {
    // Checked before anything is touched: on a problem the board stays as it was and the text says
    // why. An empty text means the position was set.
    std::string problem = CheckPosition(position);
    if (!problem.empty()) return problem;
    // Where a card lies and how long a column's run is follow from the piles
    // themselves; deriving them keeps a hand-written position consistent.
    for (std::size_t slot = 0; slot < position.PileCount(); ++slot) {
        Pile& pile = position.MutablePile(slot);
        // Has to precede the loop, which copies card.Index() into the card's place; the run is
        // counted last, when the cards are settled.
        pile.SortIndexes();
        for (Card& card : pile.MutableCards()) card.SetPile(pile.Type(), pile.ID(), card.Index());
        pile.CountSorted();
    }
    m_Board.SetBoardState(position);
    Settle();
    return {};
}

std::string GameSession::StateJson() {
    // Snapshot ids are random; blank them for the text only, then put them back.
    std::vector<std::pair<BoardState*, std::string>> saved;
    // The same snapshot can be reached through the list, LastState and CurrentState. Saving it
    // twice would record the blanked id as the second entry, and putting the ids back in order
    // would end with that one, losing the real id. Null snapshots are passed over.
    auto blank = [&](BoardState* s) {
        if (!s) return;
        for (auto& [state, id] : saved)
            if (state == s) return;
        saved.emplace_back(s, s->ID());
        s->SetID("");
    };
    for (const auto& s : m_State.BoardStates()) blank(s.get());
    blank(m_State.LastState());
    blank(m_State.CurrentState());
    std::string text = engine::json::ToJson(m_State, 4096);
    // Must follow the serialisation above; from here on the snapshots have their own ids again.
    for (auto& [state, id] : saved) state->SetID(std::move(id));
    return text;
}

int GameSession::StockPackets() const {
    return protocol::StockPacketsLeft(m_Board);
}

int GameSession::CompletedSuits() const {
    return protocol::CompletedSuits(m_Board);
}

// Returns the first problem found, or an empty text when there is none. The messages spell out
// numbers such as 23 and 0..103, so a change to the board's constants needs a change here too.
std::string CheckPosition(const BoardState& position) {
    const std::vector<Pile> piles = position.Piles();
    constexpr int kPiles =
        GameBoard::NumFoundations + GameBoard::NumStocks + GameBoard::NumTableaus;
    // With exactly 23 piles, ids in range and no pile twice, no pile can be missing, so there is
    // no separate test for that.
    if (static_cast<int>(piles.size()) != kPiles)
        return "a position holds 23 piles (8 foundation, 5 stock, 10 tableau), not " +
               std::to_string(piles.size());
    // Indexed by pile type (Undefined to Stock) and id; the columns are the most numerous piles.
    std::array<std::array<bool, GameBoard::NumTableaus>,
               static_cast<std::size_t>(PileType::Stock) + 1>
        seenPile{};
    std::array<bool, GameBoard::NumCardsLindrel> seenCard{};
    int cards = 0;
    for (const Pile& pile : piles) {
        // A limit of 0 marks a type that is none of the three. Type and id must both pass before
        // they are used as indexes into seenPile.
        int limit = pile.Type() == PileType::Foundation ? GameBoard::NumFoundations
                    : pile.Type() == PileType::Stock    ? GameBoard::NumStocks
                    : pile.Type() == PileType::Tableau  ? GameBoard::NumTableaus
                                                        : 0;
        if (limit == 0)
            return "pile type " + std::to_string(static_cast<int>(pile.Type())) +
                   " is not foundation (1), tableau (2) or stock (3)";
        if (pile.ID() < 0 || pile.ID() >= limit)
            return std::string(ToString(pile.Type())) + " pile id " + std::to_string(pile.ID()) +
                   " is outside 0.." + std::to_string(limit - 1);
        auto& seen =
            seenPile[static_cast<std::size_t>(pile.Type())][static_cast<std::size_t>(pile.ID())];
        if (seen)
            return std::string(ToString(pile.Type())) + " pile " + std::to_string(pile.ID()) +
                   " appears twice";
        seen = true;
        for (const Card& card : pile.Cards()) {
            ++cards;
            if (card.ID() < 0 || card.ID() >= GameBoard::NumCardsLindrel)
                return "card id " + std::to_string(card.ID()) + " is outside 0..103";
            if (seenCard[static_cast<std::size_t>(card.ID())])
                return "card id " + std::to_string(card.ID()) + " appears twice";
            seenCard[static_cast<std::size_t>(card.ID())] = true;
            if (card.RankNumber() < 1 || card.RankNumber() > GameBoard::KingRankNumber)
                return "card " + std::to_string(card.ID()) + " has rank " +
                       std::to_string(card.RankNumber()) + ", not 1..13";
            // Suit and status are compared as plain integers, so a value outside the enum can be
            // caught and printed.
            const int suit = static_cast<int>(card.Suit());
            if (suit < 0 || suit >= GameBoard::NumSuits)
                return "card " + std::to_string(card.ID()) + " has suit " + std::to_string(suit) +
                       ", not 0..3";
            const int status = static_cast<int>(card.Status());
            if (status < 0 || status > 2)
                return "card " + std::to_string(card.ID()) + " has status " +
                       std::to_string(status) + ", not 0..2";
        }
    }
    // The same counting argument as for the piles: 104 cards with different ids in 0..103 means
    // that each id occurs once.
    if (cards != GameBoard::NumCardsLindrel)
        return "a position holds 104 cards, not " + std::to_string(cards);
    return {};
}

}  // namespace quillory::lindrel::cli
