/*
 * Plays one game on a set of live piles: it deals, takes taps and drags, makes and undoes moves,
 * times hints, tracks goals and saves. Input that passes its checks becomes a Move for
 * ExecuteMove, which snapshots the position, moves cards, refreshes their status, looks for a full
 * suit, checks goals and the win, then saves. The piles are the current position, while the
 * attached GameState holds phase, score, counters and undo history. A new game needs Init, then
 * card creation, then the deal; LoadGameState attaches a saved game itself.
 */
#include "game/GameBoard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/Constants.h"
#include "game/deals/DeckString.h"

namespace quillory::lindrel {

GameBoard::GameBoard(IBoardHost& host) : m_Host(host) {
    BuildPiles();
}

GameBoardState GameBoard::Phase() const {
    return m_GameState ? m_GameState->State() : GameBoardState::None;
}

void GameBoard::SetPhase(GameBoardState phase) {
    if (m_GameState) m_GameState->SetState(phase);
}

int GameBoard::Score() const {
    return m_GameState ? m_GameState->GetScoring().Score() : 0;
}

// Leaves the piles empty and created in id order, so an id is also the index into its vector.
// Pointers to piles or cards taken earlier are invalid afterwards.
void GameBoard::BuildPiles() {
    m_Tableaus.clear();
    m_Foundations.clear();
    m_Stocks.clear();
    for (int i = 0; i < NumTableaus; ++i) m_Tableaus.emplace_back(PileType::Tableau, i);
    for (int i = 0; i < NumFoundations; ++i) m_Foundations.emplace_back(PileType::Foundation, i);
    for (int i = 0; i < NumStocks; ++i) m_Stocks.emplace_back(PileType::Stock, i);
}

Pile* GameBoard::MutablePile(PileType type, int id) {
    std::vector<Pile>* piles = nullptr;
    switch (type) {
        case PileType::Tableau:
            piles = &m_Tableaus;
            break;
        case PileType::Foundation:
            piles = &m_Foundations;
            break;
        case PileType::Stock:
            piles = &m_Stocks;
            break;
        case PileType::Undefined:
        default:
            return nullptr;
    }
    if (id < 0 || id >= static_cast<int>(piles->size())) return nullptr;
    return &(*piles)[static_cast<std::size_t>(id)];
}

const Pile* GameBoard::FindPile(PileType type, int id) const {
    return const_cast<GameBoard*>(this)->MutablePile(type, id);
}

Card* GameBoard::MutableCard(int cardID) {
    for (auto* piles : {&m_Tableaus, &m_Stocks, &m_Foundations})
        for (auto& pile : *piles)
            for (auto& card : pile.MutableCards())
                if (card.ID() == cardID) return &card;
    return nullptr;
}

const Card* GameBoard::FindCard(int cardID) const {
    return const_cast<GameBoard*>(this)->MutableCard(cardID);
}

// Keeps a pointer to `gameState`, which must outlive its use by this board. The piles end up empty
// until cards are created.
void GameBoard::Init(GameState& gameState) {
    m_GameState = &gameState;
    m_Tasks.clear();
    m_DragCards.clear();
    m_DragSource = -1;
    m_HintMoves.clear();
    m_MovedCards.clear();
    m_DirtyTableaus.clear();
    m_FailedGoals.clear();
    m_SuccessGoals.clear();
    m_ForbiddenMoves.Clear();
    // The previous game's last move must not keep a move of the new deal out of the hints.
    m_LastMove = Move();
    m_AutoHintTime = 0.0f;
    StopTimer();
    BuildPiles();
}

bool GameBoard::CreateCards(bool newGame) {
    if (!m_GameState) return false;
    const deals::DealData* deal =
        m_DealDB ? m_DealDB->GetDealData(m_GameState->GetDealSuitType(), m_GameState->Difficulty(),
                                         m_GameState->DealID())
                 : nullptr;
    if (!deal) {
        m_Host.LogNonFatal("DealDB lacks deal " + std::to_string(m_GameState->DealID()) +
                           ": rebuild the deals bundle");
        return false;
    }
    return CreateCardsFromDeck(deal->Deck, newGame);
}

// With `newGame` false the deck is only checked by parsing and the piles stay as they are, but the
// phase still becomes Playing. A deck that fails to parse changes neither.
bool GameBoard::CreateCardsFromDeck(std::string_view deck, bool newGame) {
    std::vector<Card> cards;
    std::string error;
    if (!deals::ParseDeck(deck, cards, &error)) {
        m_Host.LogNonFatal(error);
        return false;
    }
    if (newGame) DealIntoPiles(std::move(cards));
    SetPhase(GameBoardState::Playing);
    return true;
}

void GameBoard::DealIntoPiles(std::vector<Card> cardsById) {
    BuildPiles();
    // Token k lies in slot 103 - k of the deal order.
    std::vector<Card> slots(cardsById.size());
    for (std::size_t k = 0; k < cardsById.size(); ++k)
        slots[cardsById.size() - 1 - k] = std::move(cardsById[k]);
    // Cards go round the columns one at a time: slots 3, 13 and 23 become the first three cards of
    // column 3.
    for (int s = 0; s < NumStartingTableauCards; ++s)
        m_Tableaus[static_cast<std::size_t>(s % NumTableaus)].PushCard(
            std::move(slots[static_cast<std::size_t>(s)]));
    for (int p = 0; p < NumStocks; ++p)
        for (int i = 0; i < NumStartingStockCards; ++i)
            m_Stocks[static_cast<std::size_t>(p)].PushCard(std::move(slots[static_cast<std::size_t>(
                NumStartingTableauCards + NumStartingStockCards * p + i)]));
    for (auto& column : m_Tableaus) column.CountSorted();
}

void GameBoard::DealCards() {
    // A deal already running is not queued twice. Until FinishOpeningDeal the phase is Dealing,
    // which shuts out moves and undo.
    if (IsRunning(BoardTask::OpeningDeal)) return;
    m_Host.LockScreenRotation(3.0f);
    SetPhase(GameBoardState::Dealing);
    Task task;
    task.kind = BoardTask::OpeningDeal;
    Enqueue(std::move(task));
}

void GameBoard::FinishOpeningDeal() {
    std::erase_if(m_Tasks, [](const Task& t) { return t.kind == BoardTask::OpeningDeal; });
    // Only the tops are turned up, and directly, so no CardReveal event is sent for them.
    for (auto& column : m_Tableaus)
        if (Card* top = column.GetTopCard()) top->SetStatus(CardStatus::Movable);
    SetPhase(GameBoardState::Playing);
    RecomputeHints();
}

void GameBoard::DealCardsInstantly() {
    DealCards();
    FinishOpeningDeal();
}

// Places each pile by its own type and id, not by its slot in the list. The assignment copies, so
// later moves leave the shared snapshot alone; a pile the snapshot lacks stays empty.
void GameBoard::RestorePiles(const BoardState& state) {
    BuildPiles();
    for (const SharedPile& shared : state.SharedPiles()) {
        const Pile& pile = *shared;
        if (Pile* live = MutablePile(pile.Type(), pile.ID())) {
            *live = pile;
        } else {
            m_Host.LogNonFatal("snapshot holds a pile " + pile.ToString() +
                               " that the board does not have; it was left out");
        }
    }
}

void GameBoard::LoadGameState(GameState& gameState) {
    m_GameState = &gameState;
    m_Tasks.clear();
    auto& history = gameState.BoardStates();
    if (const BoardState* current = gameState.CurrentState(); current && current->IsValid()) {
        // The position the player left, with the whole history kept for undo.
        RestorePiles(*current);
        m_LastMove = current->LastMove();
        gameState.SetScoring(lindrel::Scoring(current->Score(), gameState.GetDealSuitType()));
        RecomputeHints();
        // Left after a move that completed a suit, before its fill ran: the fill runs now.
        CheckTableauStatus();
        return;
    }
    // SaveState stores one snapshot as both the newest history entry and LastState, so the entry
    // for the position about to be shown is dropped. A single entry is kept.
    if (history.size() > 1) history.pop_back();
    BoardState* last = gameState.LastState();
    if (!last || !last->IsValid()) {
        m_Host.LogNonFatal("continued game has no valid last snapshot: start the deal again");
        return;
    }
    RestorePiles(*last);
    m_LastMove = last->LastMove();
    gameState.SetScoring(lindrel::Scoring(last->Score(), gameState.GetDealSuitType()));
    RecomputeHints();
    // With snapshots A, B, C and LastState C, the pop leaves A and B, the board shows C, and
    // LastState becomes B. With only A and B, LastState becomes absent.
    if (history.size() >= 2)
        gameState.SetLastState(SnapshotRef(history.back()));
    else
        gameState.SetLastState(SnapshotRef());
}

void GameBoard::SetBoardState(const BoardState& state) {
    if (!m_GameState) return;
    m_Tasks.clear();
    ResetDragCards();
    RestorePiles(state);
    m_LastMove = state.LastMove();
    m_GameState->SetScoring(lindrel::Scoring(state.Score(), m_GameState->GetDealSuitType()));
    // `state` may be owned by the history or one of these references, so it is read in full before
    // they are dropped. The move, undo and time counters keep their values.
    m_GameState->BoardStates().clear();
    m_GameState->SetLastState(SnapshotRef());
    m_GameState->SetCurrentState(SnapshotRef());
    m_ForbiddenMoves.Clear();
    m_MovedCards.clear();
    m_DirtyTableaus.clear();
    SetPhase(GameBoardState::Playing);
    RecomputeHints();
}

int GameBoard::CountEmptyStocks() const {
    return static_cast<int>(
        std::count_if(m_Stocks.begin(), m_Stocks.end(), [](const Pile& p) { return p.IsEmpty(); }));
}

bool GameBoard::RestoreToLastState() {
    if (!m_GameState) return false;
    auto& history = m_GameState->BoardStates();
    const GameBoardState phase = Phase();
    if (history.empty() || phase == GameBoardState::Dealing || phase == GameBoardState::Completed ||
        phase == GameBoardState::Filling || phase == GameBoardState::MagicWand)
        return false;
    if (!history.back()) {
        // Only a damaged file holds a null snapshot; dropping it keeps the board as it is.
        history.pop_back();
        m_Host.LogNonFatal("undo history holds an empty snapshot: it was dropped");
        return false;
    }
    const int emptyBefore = CountEmptyStocks();
    m_GameState->SetUndos(m_GameState->Undos() + 1);
    std::shared_ptr<BoardState> snapshot = std::move(history.back());
    history.pop_back();
    m_GameState->SetLastState(SnapshotRef(snapshot));
    // The live piles are copies, so the snapshot kept as LastState stays the position it recorded.
    RestorePiles(*snapshot);
    m_LastMove = snapshot->LastMove();
    // The rebuilt holder carries the game's suit count, so an undo does not forfeit the finish
    // bonus.
    m_GameState->SetScoring(lindrel::Scoring(snapshot->Score(), m_GameState->GetDealSuitType()));
    // An undo counts as a move of its own: after 12 moves, one undo makes 13.
    m_GameState->SetMoves(m_GameState->Moves() + 1);
    RecomputeHints();
    const int emptyAfter = CountEmptyStocks();
    // Fewer empty packets than before means a stock deal was taken back: 2 to 1 gives UndoStock, 2
    // to 2 gives Undo. The event follows the rebuilt scoring, because the snapshot's score would
    // overwrite an earlier change.
    m_Host.DispatchChangeScore(emptyAfter < emptyBefore ? ScoreAction::UndoStock
                                                        : ScoreAction::Undo);
    OnUndoGoalUsed();
    // An undo changes the position, the score and two counters: a game left right after it
    // must not come back with the move undone still made.
    SaveGame();
    return true;
}

void GameBoard::ChangeScore(ScoreAction action) {
    if (m_GameState) m_GameState->GetScoring().ChangeScore(action);
}

// Slots are filled in the stored order, foundations, stocks, tableaus, so the same slot in two
// snapshots is the same pile. If only columns 2 and 5 differ from `before`, slots 15 and 18 (8 + 5
// + the column) get new copies and the other 21 are shared.
std::vector<SharedPile> GameBoard::SharePiles(const BoardState* before) const {
    std::vector<SharedPile> piles;
    piles.reserve(NumFoundations + NumStocks + NumTableaus);
    auto add = [&](const Pile& live) {
        const std::size_t slot = piles.size();
        if (before && slot < before->PileCount() && before->PileAt(slot) == live)
            piles.push_back(before->SharedPiles()[slot]);
        else
            piles.push_back(std::make_shared<const Pile>(live));
    };
    for (const auto& pile : m_Foundations) add(pile);
    for (const auto& pile : m_Stocks) add(pile);
    for (const auto& pile : m_Tableaus) add(pile);
    return piles;
}

// For undo this must run after m_LastMove is set and before the piles change, so the snapshot
// pairs the old position and score with the coming move.
void GameBoard::SaveState() {
    if (!m_GameState) return;
    // The position before a move is, pile for pile, mostly the one left after the move before.
    const BoardState* before = m_GameState->CurrentState();
    if (!before) before = m_GameState->LastState();
    auto snapshot = BoardState::Share(SharePiles(before), m_LastMove, Score());
    m_GameState->BoardStates().push_back(snapshot);
    m_GameState->SetLastState(SnapshotRef(std::move(snapshot)));
}

void GameBoard::SaveGame() {
    if (m_GameState) {
        // Right after a move, LastState is the position just before it and so differs in few
        // piles; that is why it is tried first here, while SaveState prefers CurrentState.
        const BoardState* before = m_GameState->LastState();
        if (!before) before = m_GameState->CurrentState();
        m_GameState->SetCurrentState(
            SnapshotRef(BoardState::Share(SharePiles(before), m_LastMove, Score())));
    }
    m_Host.SaveGame();
}

void GameBoard::OnCardTapped(int cardID) {
    const Card* card = FindCard(cardID);
    if (!card) return;
    // A stock card deals whatever the tap-to-move setting is; any other card needs that setting on
    // and must be face up.
    if (card->GetPileType() == PileType::Stock) {
        OnStockClicked();
        return;
    }
    if (m_Host.TapToMove() && card->Status() != CardStatus::Hidden) OnCardClicked(cardID);
}

void GameBoard::OnCardClicked(int cardID) {
    if (Phase() != GameBoardState::Playing) return;
    if (!m_TimerRunning) StartTimer();
    StopHint();
    if (auto move = GetClickMove(cardID)) {
        m_Host.PlaySound("card_pickup");
        ExecuteMove(*move);
    }
}

void GameBoard::OnStockClicked() {
    if (Phase() != GameBoardState::Playing) return;
    // Stock taps come from the stock's cards: with every packet empty there is nothing to tap.
    if (CountEmptyStocks() == NumStocks) return;
    // Time comes from Tick. After a tap accepted at 10.0 s, one at 10.3 is dropped and one at 10.5
    // passes; a dropped tap does not restart the wait.
    if (m_Now - m_LastStockClickTime < Constants::StockInterval) return;
    m_LastStockClickTime = m_Now;
    if (!m_TimerRunning) StartTimer();
    StopHint();
    m_Host.LockScreenRotation(Constants::StockInterval);
    ExecuteMove(Move::Get(MoveType::StockToTableau, 1));
}

const std::vector<int>& GameBoard::OnCardBeginDrag(int cardID) {
    if (Phase() != GameBoardState::Playing) {
        ResetDragCards();
        return m_DragCards;
    }
    if (!m_TimerRunning) StartTimer();
    const Card* card = FindCard(cardID);
    if (!card || card->GetPileType() != PileType::Tableau) return m_DragCards;
    StopHint();
    ResetDragCards();
    const Pile& column = m_Tableaus[static_cast<std::size_t>(card->PileID())];
    const int size = column.GetSize();
    // Index counts from 1 at the bottom, so the card at 9 in a column of 12 lifts 12 - 9 + 1 = 4
    // cards, and the sorted run on top must hold at least that many.
    if (column.SortedSize() < size - card->Index() + 1) return m_DragCards;
    for (int i = card->Index() - 1; i < size; ++i) m_DragCards.push_back(column.PeekAt(i)->ID());
    m_DragSource = column.ID();
    return m_DragCards;
}

void GameBoard::ResetDragCards() {
    m_DragCards.clear();
    m_DragSource = -1;
}

bool GameBoard::OnCardEndDrag(std::optional<PileRef> target) {
    if (Phase() != GameBoardState::Playing) {
        ResetDragCards();
        return false;
    }
    if (m_DragCards.empty()) return false;
    if (!target || !CanDropDragCards(*target)) {
        ResetDragCards();
        m_Host.PlaySound("card_wrong");
        return false;
    }
    // Built before the reset, which clears the source and the cards counted here.
    const Move move(MoveType::TableauToTableau, m_DragSource, target->ID,
                    static_cast<int>(m_DragCards.size()));
    ResetDragCards();
    ExecuteMove(move);
    return true;
}

bool GameBoard::CanDropDragCards(PileRef target) const {
    if (Phase() != GameBoardState::Playing || m_DragCards.empty()) return false;
    const int count = static_cast<int>(m_DragCards.size());
    const Pile* source = FindPile(PileType::Tableau, m_DragSource);
    const Pile* pile = FindPile(target.Type, target.ID);
    if (!source || !pile || pile->Type() != PileType::Tableau) return false;
    if (count == 1) {
        const Card* card = FindCard(m_DragCards.front());
        return card && source->CanMove(*card, *pile);
    }
    return source->CanMove(*pile, count);
}

void GameBoard::ExecuteMove(Move move) {
    if (!m_GameState) return;
    const bool tableauMove = move.Type == MoveType::TableauToTableau;
    // The column numbers index m_Tableaus directly further down, so they are tested here. A stock
    // move's are not read, as it deals to all columns.
    if (!(tableauMove || move.Type == MoveType::StockToTableau) ||
        (tableauMove && (move.From >= NumTableaus || move.To >= NumTableaus))) {
        m_Host.LogNonFatal("ExecuteMove refused " + move.ToString() +
                           ": only column and stock moves can be executed");
        return;
    }
    StopHint();
    m_LastMove = move;
    m_MovedCards.clear();
    m_DirtyTableaus.clear();
    m_AutoHintTime = 0.0f;
    // Nothing may touch the piles before this, or an undo would return to a half-made move.
    SaveState();
    if (tableauMove) {
        // Old bars on both columns go first, because their contents change. Then a move from 3 to
        // 7 bars 7 to 3, which keeps hints from going straight back; lifting afterwards would undo
        // the new bar.
        LiftMoveRestrictions(move.From);
        LiftMoveRestrictions(move.To);
        Pile& from = m_Tableaus[move.From];
        Pile& to = m_Tableaus[move.To];
        if (from.Move(to, move.Size, m_MovedCards)) AddMoveRestriction(move.To, move.From);
        MarkDirty(move.From);
        MarkDirty(move.To);
    } else {
        auto packet = std::find_if(m_Stocks.begin(), m_Stocks.end(),
                                   [](const Pile& p) { return !p.IsEmpty(); });
        if (packet != m_Stocks.end()) {
            for (auto& column : m_Tableaus) {
                // m_MovedCards grows only if a card came across. If the packet ran short, an empty
                // column would have no top card to turn.
                const std::size_t before = m_MovedCards.size();
                packet->Move(column, 1, m_MovedCards);
                // A dealt card lands face up and earns no reveal points.
                if (m_MovedCards.size() > before)
                    column.GetTopCard()->SetStatus(CardStatus::Movable);
                MarkDirty(column.ID());
            }
        }
    }
    UpdateCardStatus();
    m_GameState->SetMoves(m_GameState->Moves() + 1);
    const PileType toPile = move.GetToPile();
    if (toPile != PileType::Foundation && toPile != PileType::Undefined)
        m_Host.PlaySound("card_move");
    CheckTableauStatus();
    CheckCompletedGoals();
    CheckBoardStatus();
    if (move.Type == MoveType::StockToTableau && !m_Host.Unrestricted()) {
        // Without Unrestricted a stock deal ends undo. This extra snapshot, taken after the deal,
        // stays as LastState when the history is emptied.
        SaveState();
        m_GameState->BoardStates().clear();
    }
    // Saving last lets CurrentState include the new statuses. A full suit still waiting for its
    // fill is saved in its column, and LoadGameState starts the fill.
    SaveGame();
}

void GameBoard::UpdateCardStatus() {
    // Walk a copy: a reveal dispatches an event, and the host's answer must not disturb the walk.
    const std::vector<std::uint8_t> dirty = std::move(m_DirtyTableaus);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Columns marked
    // during the walk then wait for the next call.
    m_DirtyTableaus.clear();
    for (std::uint8_t id : dirty) {
        if (id >= NumTableaus) continue;
        Pile& column = m_Tableaus[id];
        Card* top = column.GetTopCard();
        if (!top) continue;
        // Only a Hidden top counts as a reveal. A Locked one was already face up and turns Movable
        // without an event.
        if (top->Status() == CardStatus::Hidden) {
            top->SetStatus(CardStatus::Movable);
            m_Host.DispatchChangeScore(ScoreAction::CardReveal);
        } else if (top->Status() != CardStatus::Movable) {
            top->SetStatus(CardStatus::Movable);
        }
        const int size = column.GetSize();
        // `j` is the distance below the top. With 6 cards, 2 of them hidden, and a sorted size of
        // 3, j = 1 and 2 are Movable, j = 3 becomes Locked, and j = 4 is hidden and ends the walk.
        for (int j = 1; j < size; ++j) {
            Card* card = column.PeekAt(size - 1 - j);
            if (card->Status() == CardStatus::Hidden) break;
            if (j < column.SortedSize()) {
                if (card->Status() == CardStatus::Locked) card->SetStatus(CardStatus::Movable);
            } else {
                card->SetStatus(CardStatus::Locked);
            }
        }
    }
}

void GameBoard::CheckTableauStatus() {
    for (int c = 0; c < NumTableaus; ++c) {
        const Pile& column = m_Tableaus[static_cast<std::size_t>(c)];
        const int size = column.GetSize();
        // Tests the top thirteen cards for a face-up sorted run from King down to Ace; in a column
        // of 15 the King must be at position 2, counted from 0. The size test comes first, since
        // an empty column has no top card and a short one no such position.
        if (size < NumCardPerSuit || column.GetTopCard()->RankNumber() != 1 ||
            column.CountShowing() < NumCardPerSuit || column.SortedSize() < NumCardPerSuit ||
            column.PeekAt(size - NumCardPerSuit)->RankNumber() != KingRankNumber)
            continue;
        for (int s = 0; s < NumFoundations; ++s) {
            if (m_Foundations[static_cast<std::size_t>(s)].IsEmpty()) {
                // One fill per call: the search ends at the first full column, which goes to the
                // lowest empty foundation slot.
                StartFill(c, s);
                return;
            }
        }
        return;
    }
}

void GameBoard::CheckBoardStatus() {
    const bool complete = std::all_of(m_Foundations.begin(), m_Foundations.end(),
                                      [](const Pile& p) { return p.GetSize() == NumCardPerSuit; });
    if (complete)
        OnBoardCompleted();
    else
        RecomputeHints();
}

void GameBoard::OnBoardCompleted() {
    // The phase changes first, so moves and undo are refused during the host calls that follow.
    SetPhase(GameBoardState::Completed);
    StopTask(BoardTask::HintDisplay);
    m_Host.StopAllTooltips();
    m_Host.PlaySound("complete_board");
    StopTimer();
    // The first call sorts goals into the won and failed lists, the second reports the won ones.
    // ExecuteMove made its own report before the win was known.
    CheckGoalsOnBoardCompleted();
    CheckCompletedGoals();
    // Whole seconds are passed on, rounded down: 125.9 counts as 125. The win event follows, so
    // its receiver finds the scoring already closed.
    if (m_GameState)
        m_GameState->GetScoring().EndGame(static_cast<int>(std::floor(m_GameState->GameTime())));
    m_Host.DispatchGameWon();
}

void GameBoard::RecomputeHints() {
    m_HintMoves = GetHintMoves();
}

std::string GameBoard::ToString() const {
    std::string text = "HH CC DD SS\n";
    for (int s = 0; s < NumFoundations; ++s) {
        if (s) text += ' ';
        const Card* top = m_Foundations[static_cast<std::size_t>(s)].GetTopCard();
        text += top ? top->ToString() : "--";
    }
    text += "\n\n";
    text += "00 01 02 03 04 05 06 07\n";
    text += "-- -- -- -- -- -- -- --";
    int rows = 0;
    // The longest column sets the row count; shorter ones are padded with two spaces. Hidden cards
    // print like the others.
    for (const auto& column : m_Tableaus) rows = std::max(rows, column.GetSize());
    for (int r = 0; r < rows; ++r) {
        text += '\n';
        for (int c = 0; c < NumTableaus; ++c) {
            const Card* card = m_Tableaus[static_cast<std::size_t>(c)].PeekAt(r);
            text += card ? card->ToString() : "  ";
            if (c <= 6) text += ' ';
        }
    }
    return text;
}

void GameBoard::StartTimer() {
    if (m_TimerRunning) return;
    m_TimerRunning = true;
    if (m_Host.AutoHint()) SetAutoHint(true);
}

void GameBoard::StopTimer() {
    if (!m_TimerRunning) return;
    SetAutoHint(false);
    m_TimerRunning = false;
}

void GameBoard::CountTime(float seconds) {
    if (Phase() == GameBoardState::Completed) {
        m_TimerRunning = false;
        return;
    }
    // Game time stands still behind an open screen or a rewarded ad, though the clock stays marked
    // as running.
    if (m_GameState && !m_Host.IsScreenOpen() && !m_Host.IsRewardedAdShowing())
        m_GameState->SetGameTime(m_GameState->GameTime() + seconds);
}

double GameBoard::SecondsUntilAutoHint() const {
    // Infinity stands for a countdown that is not advancing, under the same conditions as in Tick.
    // Otherwise 3.5 s into an interval of 5 gives 1.5, and an overdue hint gives 0.
    if (!m_AutoHintRunning || Phase() == GameBoardState::Completed || !m_TimerRunning ||
        m_Host.IsScreenOpen() || m_Host.IsRewardedAdShowing())
        return std::numeric_limits<double>::infinity();
    return std::max(0.0, static_cast<double>(m_AutoHintInterval - m_AutoHintTime));
}

void GameBoard::Tick(float seconds) {
    // Advances even with the clock stopped, because the wait between stock taps is measured on it.
    m_Now += seconds;
    if (m_TimerRunning) CountTime(seconds);
    if (!m_AutoHintRunning) return;
    if (Phase() == GameBoardState::Completed) {
        m_AutoHintRunning = false;
        return;
    }
    if (m_TimerRunning && !m_Host.IsScreenOpen() && !m_Host.IsRewardedAdShowing())
        m_AutoHintTime += seconds;
    if (m_AutoHintTime >= m_AutoHintInterval) {
        // The count restarts whether or not a hint is shown, so with the host's setting off the
        // next check is a full interval away.
        m_AutoHintTime = 0.0f;
        if (m_Host.AutoHint()) ShowHint(true);
    }
}

void GameBoard::SetAutoHint(bool on) {
    // A hint display that is itself starting the clock (the game's first action
    // was a hint) is not stopped by the watcher it starts.
    if (IsRunning(BoardTask::HintDisplay) && m_RunningStep != BoardTask::HintDisplay) StopHint();
    if (on) {
        // A zero or negative interval falls back on the 5-second default. Switching on keeps the
        // time already counted; switching off clears it.
        const float interval = m_Host.AutoHintInterval();
        m_AutoHintInterval = interval > 0.0f ? interval : Constants::DefaultAutoHintInterval;
        m_AutoHintRunning = true;
    } else {
        m_AutoHintTime = 0.0f;
        m_AutoHintRunning = false;
    }
}

void GameBoard::CheckGoalsOnBoardCompleted() {
    if (!m_GameState) return;
    using goals::GoalType;
    const GameState& game = *m_GameState;
    for (const auto& goal : m_Host.Goals()) {
        if (goal.State() != goals::GoalState::Progressing) continue;
        // True and false go to the won and failed lists, and unset leaves the goal undecided. Of
        // the cases below, only the move limit and the no-help goal can give false.
        std::optional<bool> success;
        switch (goal.Type()) {
            case GoalType::WinDealInXMoves:
                success = goal.InMoves() >= game.Moves();
                break;
            case GoalType::WinDealXWithoutHelp:
                success = game.MagicWands() <= 0;
                break;
            case GoalType::WinDailyChallenge:
                if (game.GetDealType() == DealType::Daily) success = true;
                break;
            case GoalType::WinDeal:
                success = true;
                break;
            case GoalType::WinDealXMinutes:
                // The goal's number is multiplied by 60 to compare with seconds of game time: 5
                // allows up to 300, inclusive.
                if (game.GameTime() <= static_cast<float>(goal.InSeconds()) * 60.0f) success = true;
                break;
            case GoalType::WinDealUndos:
                if (goal.Undos() >= game.Undos()) success = true;
                break;
            case GoalType::WinDealHints:
                if (goal.Needed() >= game.Hints()) success = true;
                break;
            case GoalType::WinDealsStreak:
                if (m_Host.CurrentWinStreak() >= goal.Needed()) success = true;
                break;
            case GoalType::WinDifficulty:
            case GoalType::UseMagicWand:
            case GoalType::None:
                break;
        }
        if (!success) continue;
        (*success ? m_SuccessGoals : m_FailedGoals).push_back(goal.ID());
    }
}

void GameBoard::CheckCompletedGoals() {
    while (!m_SuccessGoals.empty()) {
        // The id is copied and removed before the host is told, so a call back into the board
        // cannot report it twice.
        const std::string id = m_SuccessGoals.back();
        m_SuccessGoals.pop_back();
        m_Host.AddGoalProgress(id, 1);
    }
}

namespace {

// Adds one step to each progressing goal of the given type that still has steps to go (3 of 3 is
// passed over) and is not already listed as won or failed.
void ReportUse(IBoardHost& host, goals::GoalType type, const std::vector<std::string>& failed,
               const std::vector<std::string>& succeeded) {
    for (const auto& goal : host.Goals()) {
        if (goal.Type() != type || goal.State() != goals::GoalState::Progressing) continue;
        if (goal.Current() >= goal.Needed()) continue;
        if (std::find(failed.begin(), failed.end(), goal.ID()) != failed.end()) continue;
        if (std::find(succeeded.begin(), succeeded.end(), goal.ID()) != succeeded.end()) continue;
        host.AddGoalProgress(goal.ID(), 1);
    }
}

}  // namespace

void GameBoard::OnWandGoalUsed() {
    ReportUse(m_Host, goals::GoalType::UseMagicWand, m_FailedGoals, m_SuccessGoals);
}
void GameBoard::OnUndoGoalUsed() {
    ReportUse(m_Host, goals::GoalType::WinDealUndos, m_FailedGoals, m_SuccessGoals);
}
void GameBoard::OnHintGoalUsed() {
    ReportUse(m_Host, goals::GoalType::WinDealHints, m_FailedGoals, m_SuccessGoals);
}

bool StandaloneBoard::Start(std::string_view deck, DealSuitType suitType) {
    // The board will point at `state`, so it is filled in before Init attaches it. The deck text
    // is given directly, so no deal database is needed. A deck that fails to parse returns false
    // with the piles empty.
    state = GameState(0, DealType::Normal, suitType, 1);
    state.SetProgress(GameProgressState::Playing);
    board.Init(state);
    if (!board.CreateCardsFromDeck(deck, true)) return false;
    board.DealCardsInstantly();
    return true;
}

}  // namespace quillory::lindrel
