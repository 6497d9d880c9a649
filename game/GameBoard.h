#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/BoardDimensions.h"
#include "game/BoardHost.h"
#include "game/BoardState.h"
#include "game/Card.h"
#include "game/Enums.h"
#include "game/ForbiddenMoves.h"
#include "game/GameState.h"
#include "game/Move.h"
#include "game/Pile.h"
#include "game/deals/DealDB.h"

namespace quillory::lindrel {

// A pile named by its type and id, as a drop target.
struct PileRef {
    PileType Type = PileType::Undefined;
    int ID = 0;
};

// The timed flows of the board. Each is a list of synchronous steps; the
// presentation may animate between two steps, the driver runs them at once.
enum class BoardTask { None, OpeningDeal, FoundationFill, MagicWand, HintDisplay };

// The rules of one game on the board: piles and cards, statuses, legal moves,
// their execution, the stock, the foundation fill, undo, hints, the wand, the
// clock and the goal reports. Nothing here draws, plays or reads a clock: the
// outside world is reached through the host, and time arrives through Tick.
//
// The public face is the board's commands and queries; how a move keeps the
// statuses, the history, the foundation and the goals current is private.
// In the program the scene component (core/board) owns the board and is the
// one way to drive it; a board without one (the terminal tool, solvers,
// tests) runs its flows with RunPendingWork.
//
// Commands that set off a timed flow (DealCards, a move that completes a suit,
// ShowHint, MagicWand) leave its steps pending; RunPendingWork runs them in the
// order the board would, and NextTask / NextStepDelay / RunNextStep let a scene
// animate between them.
//
// The class-wide dimensions (NumTableaus, NumFoundations, NumStocks,
// NumCardPerSuit and the rest) come from BoardDimensions.
class GameBoard : public BoardDimensions {
public:
    explicit GameBoard(IBoardHost& host);

    // The deal database CreateCards looks deals up in; not owned.
    void SetDealDB(const deals::DealDB* dealDB) { m_DealDB = dealDB; }

    // Starting and continuing a game.

    // Binds the game record (not owned), clears every working list and the
    // barred moves, stops the clock and builds the 23 empty piles.
    void Init(GameState& gameState);
    // Creates the 104 cards of the bound record's deal from the deal database;
    // with `newGame` also deals them into columns and stock. Sets the phase to
    // Playing. False, with a non-fatal report, when the deal is missing or its
    // deck string does not parse; the board is then left empty.
    bool CreateCards(bool newGame);
    // The same from a deck string.
    bool CreateCardsFromDeck(std::string_view deck, bool newGame);
    // Starts the opening deal (phase Dealing); a second start while one is pending is dropped.
    void DealCards();
    // The opening deal at once, without its flow: every column's top card Movable and face up
    // (no points), phase Playing, hint list computed.
    void DealCardsInstantly();
    // Continues a saved game from its newest snapshot; called after Init and
    // CreateCards(false). No counters change and nothing is dispatched.
    void LoadGameState(GameState& gameState);
    // Makes `state` the live position: its piles, its move as the last move, its
    // score. History, newest snapshot and barred moves are cleared, the phase is
    // Playing and the hint list recomputed.
    void SetBoardState(const BoardState& state);

    // Player commands.

    // Undo. Refused (false) with no history and in the phases Dealing,
    // Completed, Filling and MagicWand: a fill or a wand works on the piles it
    // started with, so restoring a snapshot under it would break the board.
    bool RestoreToLastState();
    // Applies a score change; the store calls it back for every ChangeScoreEvent.
    void ChangeScore(ScoreAction action);
    // Starts a hint display unless one runs or the phase is not Playing.
    void ShowHint(bool automatic);
    void StopHint();
    void SetAutoHint(bool on);
    // Starts the wand unless the phase is not Playing or it already runs.
    // `delay` seconds pass before it looks for its card (for the presentation).
    void MagicWand(float delay);

    // Input (by card id).

    // A tap as a card view reports it: a stock card deals; another card that is
    // not Hidden is moved by tap-to-move when that setting is on.
    void OnCardTapped(int cardID);
    // Tap-to-move: in Playing, starts the clock, stops a hint and executes GetClickMove's move.
    void OnCardClicked(int cardID);
    // Deals from the stock; ignored outside Playing and within 0.5 seconds of the last accepted
    // tap.
    void OnStockClicked();
    // Picks up a card; returns the dragged card ids, bottom first (empty when nothing is dragged).
    const std::vector<int>& OnCardBeginDrag(int cardID);
    // Drops the dragged cards on `target` (the nearest pile the cards overlap,
    // or none). True when the move was accepted and executed; otherwise the
    // cards go back and "card_wrong" plays.
    bool OnCardEndDrag(std::optional<PileRef> target);
    // Whether OnCardEndDrag on `target` would make the move (the view lights the column up
    // while the dragged cards are over it).
    bool CanDropDragCards(PileRef target) const;
    void ResetDragCards();
    const std::vector<int>& DragCards() const { return m_DragCards; }

    // Executes one legal move (callers check legality), with its snapshot,
    // statuses, counters, sound, foundation check, goal report, board check and save.
    void ExecuteMove(Move move);

    // Hints, wand search and tap-to-move.

    // Computes the hint list afresh from the piles (HintMoves is the one kept since the last
    // change).
    std::vector<Move> GetHintMoves() const;
    std::optional<Move> GetClickMove(int cardID) const;
    // The wand's choice: the card to fetch and the column it goes to, or no value.
    struct WandTarget {
        int CardID = -1;
        int SourceColumn = -1;
        int TargetColumn = -1;
    };
    std::optional<WandTarget> FindMagicWandTarget() const;

    // Foundation top cards, then the columns row by row (see the definition).
    std::string ToString() const;

    // Barred moves: reverse moves the hint and wand searches leave out (never the player).
    bool AllowTableauToTableau(int t1, int t2) const { return !m_ForbiddenMoves.Contains(t1, t2); }
    const ForbiddenMoves& GetForbiddenMoves() const { return m_ForbiddenMoves; }

    // Clock (seconds).

    // Starts the clock when it is not running, then the idle watcher when the AutoHint setting is
    // on. The first tap or stock deal starts it too.
    void StartTimer();
    void StopTimer();
    bool IsTimerRunning() const { return m_TimerRunning; }
    bool IsAutoHintRunning() const { return m_AutoHintRunning; }
    // One frame of `seconds`: the board's own time, the game clock (while it
    // runs and nothing covers the game) and the idle count of the automatic hint.
    void Tick(float seconds);
    // Seconds of Tick until the automatic hint is due, while nothing else changes; infinity
    // when its idle count stands still (no watcher, the clock stopped, the game covered).
    double SecondsUntilAutoHint() const;
    float Now() const { return m_Now; }
    float AutoHintTime() const { return m_AutoHintTime; }

    // Timed flows.
    bool HasPendingWork() const { return !m_Tasks.empty(); }
    BoardTask NextTask() const;
    // Seconds the presentation waits (its animation) before the next step.
    float NextStepDelay() const;
    // Runs the next step; false when it could not go on (a wand waiting for its
    // explanation to be confirmed) or nothing is pending.
    bool RunNextStep();
    // Runs every pending step, including those that steps start, to the end.
    // A wand waiting for its explanation to be confirmed stays pending.
    void RunPendingWork();
    // One pending flow as a scene sees it: its kind, a number no other flow of this board has
    // (flows started later have larger ones), and the index of its next step (for the opening
    // deal 0 plays the sound and 1 ends it; for a fill 0 moves the run, 1 scores it and 2 ends
    // it; for the wand 0 searches, 1 announces and 2 applies; for a hint display i shows move
    // i, and the list's length ends it).
    struct PendingTask {
        BoardTask Kind = BoardTask::None;
        std::uint32_t Serial = 0;
        int Step = 0;
        // The wand's wait before its search, in seconds (0 for the other flows).
        float Delay = 0.0f;
        // The card the wand's search chose (-1 before the search and for the other flows).
        int WandCard = -1;
    };
    // The pending flows in the order RunNextStep takes them, front first.
    std::vector<PendingTask> PendingTasks() const;
    // Runs the next step of the pending flow numbered `serial`, wherever it stands in the list
    // (a scene plays overlapping flows at their own pace: a hint display may still be showing
    // while the wand waits out its delay). False when that flow is not pending or could not go
    // on (see RunNextStep).
    bool RunStepOf(std::uint32_t serial);

    // State.
    GameState* GetGameState() const { return m_GameState; }
    GameBoardState Phase() const;
    const std::vector<Pile>& Tableaus() const { return m_Tableaus; }
    const std::vector<Pile>& Foundations() const { return m_Foundations; }
    const std::vector<Pile>& Stocks() const { return m_Stocks; }
    const Pile* FindPile(PileType type, int id) const;
    // The card with this id wherever it lies, or null.
    const Card* FindCard(int cardID) const;
    Move LastMove() const { return m_LastMove; }
    const std::vector<Move>& HintMoves() const { return m_HintMoves; }
    const std::vector<std::uint8_t>& MovedCards() const { return m_MovedCards; }
    // Goals the won game failed; SuccessGoals holds the ones it met until they are reported to
    // the host, which happens in the same step, so it reads empty between commands.
    const std::vector<std::string>& FailedGoals() const { return m_FailedGoals; }
    const std::vector<std::string>& SuccessGoals() const { return m_SuccessGoals; }
    int Score() const;

private:
    // Pairs (column id, top run length), longest run first, column order among equals.
    using Ranking = std::vector<std::pair<int, int>>;

    struct Task {
        BoardTask kind = BoardTask::None;
        int step = 0;
        std::uint32_t serial = 0;
        // Fill: column (a) and foundation slot (b, -1 once the fill found nothing to move).
        int a = -1, b = -1;
        // Wand: the delay before its search, its choice, whether its explanation is up.
        float delay = 0.0f;
        WandTarget wand;
        bool announced = false;
        bool waitingForInfo = false;
        // Hint display: automatic or asked for, and the moves it shows.
        bool automatic = false;
        std::vector<Move> moves;
    };

    // How a move keeps the board current.

    // The opening deal's last step: every column's top card Movable and face up
    // (no points), phase Playing, hint list computed.
    void FinishOpeningDeal();
    // Brings the statuses of the columns marked dirty back to the rule (top run Movable, face-up
    // cards below it Locked); a Hidden top card turns face up and scores its reveal.
    void UpdateCardStatus();
    // Starts the foundation fill for the first column topped by a complete suit, when a slot is
    // free.
    void CheckTableauStatus();
    // Completes the board when all eight slots are full, else recomputes the hint list.
    void CheckBoardStatus();
    void OnBoardCompleted();
    // Appends a snapshot of every pile, the last move and the score to the undo history.
    void SaveState();
    void AddMoveRestriction(int from, int to) { m_ForbiddenMoves.Add(from, to); }
    void LiftMoveRestrictions(int t) { m_ForbiddenMoves.Remove(t); }
    // The clock's frame: adds to GameTime while the game is not covered.
    void CountTime(float seconds);

    // The hint search's parts.
    Ranking GetRanking() const;
    std::vector<Move> GetTableauMoves(const Ranking& ranking, bool sameSuit) const;
    void HighlightStock();

    // Goal reports.
    void CheckGoalsOnBoardCompleted();
    void CheckCompletedGoals();
    void OnWandGoalUsed();
    void OnUndoGoalUsed();
    void OnHintGoalUsed();

    Pile* MutablePile(PileType type, int id);
    Card* MutableCard(int cardID);
    void SetPhase(GameBoardState phase);
    void BuildPiles();
    void DealIntoPiles(std::vector<Card> cardsById);
    void RestorePiles(const BoardState& state);
    // The live piles in snapshot order, each one that equals the pile in the same slot of
    // `before` (may be null) shared with it rather than copied.
    std::vector<SharedPile> SharePiles(const BoardState* before) const;
    // Writes the live position into the game record (its CurrentState), then has the host
    // save the record, so a continued game shows exactly what the player left.
    void SaveGame();
    int CountEmptyStocks() const;
    void RecomputeHints();
    void MarkDirty(int column) { m_DirtyTableaus.push_back(static_cast<std::uint8_t>(column)); }
    bool IsRunning(BoardTask kind) const;
    void StopTask(BoardTask kind);
    void FinishTaskStep(Task& task, bool done);
    void Enqueue(Task task);

    // Steps of the timed flows.
    void StartFill(int column, int slot);
    void FillMoveRun(Task& task);
    void FillFinish(Task& task);
    bool WandBegin(Task& task);
    bool WandFind(Task& task);
    bool WandAnnounce(Task& task);
    void WandApply(Task& task);
    bool HintBegin(Task& task);
    bool HintShowMove(Task& task);

    IBoardHost& m_Host;
    const deals::DealDB* m_DealDB = nullptr;
    GameState* m_GameState = nullptr;

    std::vector<Pile> m_Tableaus;
    std::vector<Pile> m_Foundations;
    std::vector<Pile> m_Stocks;

    Move m_LastMove;
    std::vector<Move> m_HintMoves;
    ForbiddenMoves m_ForbiddenMoves;
    std::vector<std::uint8_t> m_MovedCards;
    std::vector<std::uint8_t> m_DirtyTableaus;
    std::vector<std::string> m_FailedGoals;
    std::vector<std::string> m_SuccessGoals;
    std::vector<int> m_DragCards;
    int m_DragSource = -1;

    float m_AutoHintTime = 0.0f;
    float m_AutoHintInterval = 5.0f;
    // Far enough back that the first stock tap is always accepted.
    float m_LastStockClickTime = -1.0e9f;
    float m_Now = 0.0f;
    bool m_TimerRunning = false;
    bool m_AutoHintRunning = false;

    std::deque<Task> m_Tasks;
    std::uint32_t m_LastSerial = 0;
    // The task whose step is running (taken off the list meanwhile), and
    // whether that step stopped its own task.
    std::optional<BoardTask> m_RunningStep;
    bool m_StopRunning = false;
};

// A board with its own record and a do-nothing host, for replaying deals (solvers, tools, tests).
struct StandaloneBoard {
    BasicBoardHost host;
    GameState state;
    GameBoard board{host};

    // Creates the cards from `deck` and finishes the opening deal at once.
    // False when the deck string does not parse.
    bool Start(std::string_view deck, DealSuitType suitType);
    StandaloneBoard() { host.board = &board; }
    StandaloneBoard(const StandaloneBoard&) = delete;
    StandaloneBoard& operator=(const StandaloneBoard&) = delete;
};

}  // namespace quillory::lindrel
