#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/sdl/DeviceFacts.h"
#include "game/GameBoard.h"

namespace quillory::lindrel {

// What the window layer shows while the board's timed flows run. Every call is a notice at the
// moment the flow reaches that point; none of them changes the board. The defaults do nothing,
// which is what a headless run wants.
class IBoardPresenter {
public:
    virtual ~IBoardPresenter() = default;

    // Opening deal: the card at `row` of `column` leaves the deck for its place (one a frame,
    // row by row); then each stock packet flies to its place (one a frame).
    virtual void OnDealCard(int /*column*/, int /*row*/, int /*cardID*/) {}
    virtual void OnDealStockPacket(int /*packet*/) {}
    // The deal has ended: every column's top card is face up.
    virtual void OnDealFinished() {}
    // Foundation fill: one card of the run leaves for foundation `slot`, in a flight of
    // `seconds`; King first, 0.3 / 13 s apart.
    virtual void OnFillCard(int /*cardID*/, int /*slot*/, float /*seconds*/) {}
    // Hint display: move `index` of the hint list is being shown (ghost cards fly for 0.7 s).
    virtual void OnHintMove(const Move& /*move*/, int /*index*/) {}
    // The wand has chosen its card and announced itself: the card is shown chosen while the
    // wand's animation plays (Constants::MagicWandDuration), then moves (OnWandApplied).
    virtual void OnWandChosen(int /*cardID*/) {}
    // The wand has moved its card; its flight lasts one second.
    virtual void OnWandApplied(int /*cardID*/) {}

    // The board was bound to a game record: its piles are new and empty, the cards of the
    // previous game are gone. The cards of the new game follow (CreateCards).
    virtual void OnBoardInit() {}
    // The glow of a real card (a hint's card, the stock's top card).
    virtual void OnHighlightCard(int /*cardID*/) {}

    // Asked by the store.

    // Re-reads the card themes and gives every card its face and back.
    virtual void UpdateGraphics() {}
    // Returns every card and pile view to the pool (a board about to be reused).
    virtual void ReleaseObjects() {}
    // Hides every card and pile view and the stock and foundation images (the win animation).
    virtual void HideObjects() {}
    // The device turned: the board is laid out for `orientation`.
    virtual void OnOrientationChange(engine::DeviceOrientation /*orientation*/) {}
};

// The board on screen: owns the rules board and is the one way the program drives it. Each frame
// it ticks the board with the frame time (stock interval, game clock, idle count of the automatic
// hint) and plays each of the board's timed flows as a frame task, waiting between its steps
// exactly as long as the animations take on a device, so the phases Dealing, Filling and MagicWand
// last that long and input is refused meanwhile.
//
// Every command goes through this component, which starts the frame tasks of any flow the command
// set off at once; a flow the board starts by itself (the idle watcher inside Tick asking for a
// hint) is picked up in the same frame's update. Board() reads the rules and cannot change them.
//
// Disabling the component stops its frame tasks and the board keeps the step it had reached;
// once enabled again, each pending flow gets a new task that goes on from that step.
// Destroying the component stops its tasks and destroys the board with it.
class GameBoardComponent : public engine::Component {
public:
    // `host` must outlive the component; `presenter` may be null (nothing is shown).
    explicit GameBoardComponent(IBoardHost& host, IBoardPresenter* presenter = nullptr);

    // The rules, read-only: piles, phase, hint list, score and the rest of GameBoard's queries.
    const GameBoard& Board() const { return *m_Board; }
    IBoardHost& Host() const { return m_Host; }
    // The presenter given, or one that does nothing.
    IBoardPresenter& Presenter() const { return *m_Presenter; }
    void SetPresenter(IBoardPresenter* presenter);

    // Commands of the store, the card views and the scripts: GameBoard's own (see there). Those
    // that can set off a flow (the opening deal, a fill, a hint display, the wand, or stop one)
    // then start or stop its frame tasks at once; the others set off none and only forward,
    // ChangeScore included, which the store calls back from inside a flow's step.

    // The deal database CreateCards looks deals up in; not owned.
    void SetDealDB(const deals::DealDB* dealDB);
    // Stops every flow of the previous game, then binds the record.
    void Init(GameState& gameState);
    bool CreateCards(bool newGame);
    bool CreateCardsFromDeck(std::string_view deck, bool newGame);
    void DealCards();
    void LoadGameState(GameState& gameState);
    void SetBoardState(const BoardState& state);
    void ExecuteMove(Move move);
    void OnStockClicked();
    void OnCardTapped(int cardID);
    const std::vector<int>& OnCardBeginDrag(int cardID);
    bool OnCardEndDrag(std::optional<PileRef> target);
    void ResetDragCards();
    bool RestoreToLastState();
    void ChangeScore(ScoreAction action);
    void ShowHint(bool automatic);
    void StopHint();
    void SetAutoHint(bool on);
    void MagicWand(float delay);
    void StartTimer();
    void StopTimer();

    // Whether a frame task of that flow is running (or, for fills, queued behind one).
    bool IsDealing() const { return m_DealCardsHandle.IsRunning(); }
    bool IsFilling() const { return m_FillFoundationHandle.IsRunning(); }
    bool IsShowingHint() const { return m_HintHandle.IsRunning(); }
    bool IsWandRunning() const { return m_MagicWand.IsRunning(); }

protected:
    void Update() override;
    // The board's time and the game clock add up whatever the frames; on its own the update
    // has only the automatic hint to raise.
    double UpdateDueIn() const override { return m_Board->SecondsUntilAutoHint(); }

private:
    engine::Task DealCardsTask(std::uint32_t serial);
    engine::Task FillFoundationTask(std::uint32_t serial);
    engine::Task HintTask(std::uint32_t serial);
    engine::Task MagicWandTask(std::uint32_t serial, float delay);
    // Waits until `seconds` of frame time have passed since `startNs` (a frame clock reading).
    engine::Task WaitSince(std::int64_t startNs, double seconds);

    // Starts frame tasks for flows the board holds but no task plays yet; every command and
    // step ends with it.
    void PumpFlows();

    // Whether the flow numbered `serial` is pending at step `step`.
    bool IsAt(std::uint32_t serial, int step) const;
    std::optional<GameBoard::PendingTask> FindPending(std::uint32_t serial) const;
    bool IsCovered(const GameBoard::PendingTask& pending) const;
    // Runs the flow's step `step`; false when the flow has gone or stands elsewhere.
    bool RunStep(std::uint32_t serial, int step);
    void StartFlow(const GameBoard::PendingTask& pending);
    // Stops the frame tasks whose flow the board no longer holds (stopped by an action, or
    // cleared by a new game).
    void StopStaleTasks();
    std::int64_t NowNs() const;

    IBoardHost& m_Host;
    IBoardPresenter m_NoPresenter;
    IBoardPresenter* m_Presenter;
    std::unique_ptr<GameBoard> m_Board;

    // The clock and the automatic hint watcher are counted by the board's Tick each frame, so
    // they need no task of their own here.
    engine::TaskHandle m_DealCardsHandle;
    engine::TaskHandle m_FillFoundationHandle;
    engine::TaskHandle m_HintHandle;
    engine::TaskHandle m_MagicWand;

    // The flows the tasks under each handle play (fills: in the order they run). A pending flow
    // that no running task plays gets one at the next pump, also after the component was
    // disabled and enabled again.
    std::uint32_t m_DealSerial = 0;
    std::uint32_t m_HintSerial = 0;
    std::uint32_t m_WandSerial = 0;
    std::deque<std::uint32_t> m_FillSerials;
};

}  // namespace quillory::lindrel
