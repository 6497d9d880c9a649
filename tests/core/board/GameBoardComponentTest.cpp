/*
 * Drives a GameBoardComponent through a headless engine at fixed frame lengths and checks when its
 * flows (deal, suit fill, hint, wand) start, hold their phase and end. BoardScene wires the
 * component to a recording host, a recording presenter and a GameState; a test lays out a
 * position, triggers an action, steps frames, then compares phases, piles and records. Expected
 * durations are written in seconds and turned into frame counts, so most cases run at both 60 and
 * 30 frames a second. Score events make a round trip: the component reports them to the host,
 * which feeds them back through the component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "tests/core/board/ComponentHost.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using testing::Layout;

// Running at two rates separates rules measured in seconds from rules measured in frames: a 0.2 s
// pause is 12 frames at 60 and 6 at 30, while one card a frame stays one card a frame.
constexpr double kFrameTimes[] = {1.0 / 60.0, 1.0 / 30.0};
// King down to Two without the Ace, so adding the AH is what completes the suit.
constexpr const char* kHearts12 = "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H";
constexpr const char* kSpadesSuit = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS";

// Records what the flows showed, in order, with the frame it happened in.
struct RecordingPresenter : IBoardPresenter {
    // Must be set before the first callback, because Note reads the frame count through it;
    // BoardScene does so before it creates the component.
    const engine::Engine* engine = nullptr;
    std::vector<std::string> calls;
    // Parallel to calls: frames[i] is the engine frame in which calls[i] was recorded. Append
    // through Note so that the two stay the same length.
    std::vector<std::uint64_t> frames;

    void Note(std::string call) {
        calls.push_back(std::move(call));
        frames.push_back(engine->FrameTime().FrameCount());
    }
    void OnDealCard(int column, int row, int) override {
        Note("card " + std::to_string(column) + "," + std::to_string(row));
    }
    void OnDealStockPacket(int packet) override { Note("packet " + std::to_string(packet)); }
    void OnDealFinished() override { Note("dealt"); }
    // std::to_string prints a float with six decimals, so a quarter-second flight to slot 1 reads
    // "fill 1 0.250000". Tests match that exact text.
    void OnFillCard(int, int slot, float seconds) override {
        Note("fill " + std::to_string(slot) + " " + std::to_string(seconds));
    }
    void OnHintMove(const Move&, int index) override { Note("hint " + std::to_string(index)); }
    void OnWandApplied(int) override { Note("wand"); }
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    // Callers end the prefix with a space so that "fill 1 " does not also count a slot such as 10.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [&](const auto& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

// A host whose wand explanation stays up until the test confirms it.
struct WaitingHost : testing::ComponentHost {
    // Counts the request and leaves usedWand alone, so the wand flow keeps waiting until the test
    // sets that flag itself.
    void ShowMagicWandInfo() override { ++wandInfoShown; }
};

// An engine with one board object on it, run frame by frame.
class BoardScene {
public:
    explicit BoardScene(double frameSeconds) : dt(frameSeconds) {
        presenter.engine = &engine;
        object = &engine.CreateObject("GameBoard");
        component = &object->AddComponent<GameBoardComponent>(host, &presenter);
        // Without this link the host would still record score events but not pass them back, and
        // the board's score would stay unchanged.
        host.component = component;
        state.SetProgress(GameProgressState::Playing);
        component->Init(state);
    }

    const GameBoard& board() { return component->Board(); }

    void Set(const Layout& layout) {
        // The records are cleared after the board is set, so whatever the setup reported to the
        // host does not count in the test. The presenter's records are not cleared.
        component->SetBoardState(testing::MakeBoardState(layout));
        host.ClearRecords();
    }

    void Frames(int count) { driver.Steps(count, dt); }
    // Frames until the board leaves `phase` (-1 when it stays for `limit` frames).
    int FramesWhile(GameBoardState phase, int limit = 2000) {
        // The result counts the frames stepped by this call only; callers add the frames they ran
        // before it. A -1 from the limit lands far outside the tolerances the callers check, so a
        // stuck phase fails the test.
        return driver.RunUntil([&] { return board().Phase() != phase; }, dt, limit);
    }
    // Rounds to the nearest frame instead of truncating, since a quotient such as 0.2 / (1 / 60)
    // may come out just under 12 and would otherwise lose a frame.
    int FramesFor(double seconds) const { return static_cast<int>(std::lround(seconds / dt)); }

    double dt;
    engine::Engine engine;
    // Built from engine, so it has to be declared after it: members are initialised in declaration
    // order.
    engine::HeadlessDriver driver{engine};
    WaitingHost host;
    RecordingPresenter presenter;
    // The component works on this object after Init, so tests read its counters, game time and
    // phase here, even once the board object has been destroyed.
    GameState state{1, DealType::Normal, DealSuitType::Four, 1};
    // This and component are non-owning pointers to what the engine created; do not use them after
    // Destroy.
    engine::SceneObject* object = nullptr;
    GameBoardComponent* component = nullptr;
};

// A position where moving the AH of column 1 onto column 0 completes hearts; column 2's KC is
// something to try to move meanwhile.
Layout HeartsAboutToComplete() {
    Layout layout;
    // A leading # puts the card face down. The 5C under the hearts and the 9D under the AH are
    // there to be revealed, which shows up in the score.
    layout.columns = {std::string("#5C ") + kHearts12, "#9D AH", "KC", "", "", "", "", "", "", ""};
    layout.stocks = {"2C 3C 4C 5C 6C 7C 8C 9C TC JC", "", "", "", ""};
    // The first foundation is already full, so the hearts land in slot 1 and the tests look for
    // "fill 1" and Foundations()[1].
    layout.foundations = {kSpadesSuit, "", "", "", "", "", "", ""};
    return layout;
}

// From column 1 to column 0, moving the single AH.
const Move kCompleteHearts(MoveType::TableauToTableau, 1, 0, 1);

TEST(GameBoardComponentTest, OpeningDealLastsOneSecondACardAFrameAPauseAndAFrameAPacket) {
    for (double dt : kFrameTimes) {
        SCOPED_TRACE(dt);
        BoardScene s(dt);
        ASSERT_TRUE(
            s.component->CreateCardsFromDeck(testing::RandomDeck(DealSuitType::Four, 7), true));
        s.component->DealCards();
        EXPECT_EQ(s.board().Phase(), GameBoardState::Dealing);
        s.component->DealCards();  // dropped: one deal at a time

        // Lead second, one frame for each of 54 cards, pause, one frame for each of five packets:
        // 60 + 54 + 12 + 5 = 131 frames at 60 a second, 30 + 54 + 6 + 5 = 95 at 30.
        const int expected = s.FramesFor(1.0) + 54 + s.FramesFor(0.2) + 5;
        // Stopping one frame short and then stepping once pins the end of the deal to an exact
        // frame, not just to a range.
        s.Frames(expected - 1);
        EXPECT_EQ(s.board().Phase(), GameBoardState::Dealing);
        EXPECT_TRUE(s.component->IsDealing());
        s.component->OnStockClicked();  // refused while dealing
        EXPECT_EQ(s.board().Stocks()[0].GetSize(), 10);
        s.Frames(1);
        EXPECT_EQ(s.board().Phase(), GameBoardState::Playing);
        EXPECT_FALSE(s.component->IsDealing());

        // Exactly 54 also proves that the second DealCards call was dropped and not queued behind
        // the first.
        EXPECT_EQ(s.presenter.Count("card "), 54);
        EXPECT_EQ(s.presenter.Count("packet "), 5);
        ASSERT_EQ(s.presenter.calls.size(), 54u + 5u + 1u);
        // Row by row: the first row across all ten columns, then the second.
        EXPECT_EQ(s.presenter.calls[0], "card 0,0");
        EXPECT_EQ(s.presenter.calls[9], "card 9,0");
        EXPECT_EQ(s.presenter.calls[10], "card 0,1");
        EXPECT_EQ(s.presenter.calls.back(), "dealt");
        // The sound plays when the cards start flying, after the lead second.
        EXPECT_EQ(s.presenter.frames[0], static_cast<std::uint64_t>(s.FramesFor(1.0)));
        EXPECT_EQ(std::count(s.host.sounds.begin(), s.host.sounds.end(), "deal_cards"), 1);
        // One frame after each card, then the pause before the first packet.
        EXPECT_EQ(s.presenter.frames[1] - s.presenter.frames[0], 1u);
        // Entries 0 to 53 are the cards and 54 to 58 the packets, so this compares the last card
        // with the first packet: 1 + 12 = 13 frames at 60 a second.
        EXPECT_EQ(s.presenter.frames[54] - s.presenter.frames[53],
                  static_cast<std::uint64_t>(1 + s.FramesFor(0.2)));

        for (const Pile& column : s.board().Tableaus()) {
            ASSERT_FALSE(column.IsEmpty());
            EXPECT_EQ(column.GetTopCard()->Status(), CardStatus::Movable);
        }
        EXPECT_EQ(testing::CheckStatusInvariant(s.board()), "");
        EXPECT_FALSE(s.board().HintMoves().empty());
    }
}

TEST(GameBoardComponentTest, StockTapsWithinHalfASecondAreRefused) {
    struct Case {
        double gap;
        bool accepted;
    };
    // The limit is inclusive: a tap exactly 0.5 s after the accepted one goes through. A gap of
    // 0.0 puts both taps in the same frame.
    const Case cases[] = {{0.0, false}, {0.25, false}, {0.45, false}, {0.5, true}, {0.7, true}};
    for (double dt : kFrameTimes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << dt << " gap " << c.gap);
            BoardScene s(dt);
            Layout layout;
            layout.columns = {"KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD", "KD"};
            // Two filled packets are needed: the first tap empties stock 0, and stock 1 then shows
            // whether the second tap was accepted.
            layout.stocks = {"2C 3C 4C 5C 6C 7C 8C 9C TC JC", "2H 3H 4H 5H 6H 7H 8H 9H TH JH", "",
                             "", ""};
            s.Set(layout);
            s.Frames(3);
            s.component->OnStockClicked();
            ASSERT_TRUE(s.board().Stocks()[0].IsEmpty());
            s.Frames(s.FramesFor(c.gap));
            s.component->OnStockClicked();
            EXPECT_EQ(s.board().Stocks()[1].IsEmpty(), c.accepted);
        }
    }
}

TEST(GameBoardComponentTest, CompletedSuitHoldsFillingForTheFlightsAndRefusesInput) {
    for (double dt : kFrameTimes) {
        SCOPED_TRACE(dt);
        BoardScene s(dt);
        s.Set(HeartsAboutToComplete());
        s.Frames(2);
        s.component->ExecuteMove(kCompleteHearts);
        // The phase changes inside ExecuteMove, before another frame runs, so there is no gap in
        // which input could slip in.
        ASSERT_EQ(s.board().Phase(), GameBoardState::Filling);
        EXPECT_TRUE(s.component->IsFilling());

        // Input and undo are refused throughout.
        s.Frames(s.FramesFor(0.25));
        const int kingOfClubs = s.board().Tableaus()[2].GetTopCard()->ID();
        s.component->OnCardTapped(kingOfClubs);
        s.component->OnStockClicked();
        EXPECT_FALSE(s.component->RestoreToLastState());
        EXPECT_EQ(s.board().Tableaus()[2].GetSize(), 1);
        EXPECT_EQ(s.board().Stocks()[0].GetSize(), 10);
        EXPECT_TRUE(s.board().Foundations()[1].IsEmpty());  // the run leaves after 0.5 s

        // The run scores as its last card leaves, 0.8 s in.
        s.Frames(s.FramesFor(0.8) - s.FramesFor(0.25) - 1);
        EXPECT_EQ(std::count(s.host.scoreEvents.begin(), s.host.scoreEvents.end(),
                             ScoreAction::ToFoundation),
                  0);
        s.Frames(1);
        EXPECT_EQ(std::count(s.host.scoreEvents.begin(), s.host.scoreEvents.end(),
                             ScoreAction::ToFoundation),
                  1);
        EXPECT_EQ(s.board().Phase(), GameBoardState::Filling);
        const int frames = s.FramesFor(0.8) + s.FramesWhile(GameBoardState::Filling);
        // Half a second of waiting, 0.3 s in which the cards leave and a quarter second for the
        // last flight make 1.05 s. That is 63 frames at 60 a second but 31.5 at 30, hence the
        // tolerance of one frame.
        EXPECT_LE(std::abs(frames * dt - (0.5 + 0.3 + 0.25)), dt + 1e-9) << frames;
        EXPECT_EQ(s.board().Phase(), GameBoardState::Playing);
        EXPECT_FALSE(s.component->IsFilling());
        EXPECT_EQ(s.board().Foundations()[1].GetSize(), 13);
        // Ten each for revealing the 9D and the 5C, and 130 for the completed suit.
        EXPECT_EQ(s.board().Score(), 10 + 10 + 130);
        // Thirteen flights of a quarter second, King first.
        EXPECT_EQ(s.presenter.Count("fill 1 0.250000"), 13);
        ASSERT_FALSE(s.presenter.frames.empty());
        // Two frames ran before the move, so they are subtracted to get the time since the fill
        // began.
        const double firstFlight = static_cast<double>(s.presenter.frames.front() - 2) * dt;
        // The 0.3 s are split into thirteen steps and the first card leaves at the end of the
        // first one, at about 0.523 s; the thirteenth leaves at 0.8 s.
        EXPECT_NEAR(firstFlight, 0.5 + 0.3 / 13.0, dt + 1e-9);
        const double lastFlight = static_cast<double>(s.presenter.frames.back() - 2) * dt;
        EXPECT_NEAR(lastFlight, 0.8, dt + 1e-9);
        // The undo refused during the fill works again afterwards, so the fill keeps the saved
        // state.
        EXPECT_TRUE(s.component->RestoreToLastState());
    }
}

TEST(GameBoardComponentTest, ASecondFillWaitsForTheFirst) {
    for (double dt : kFrameTimes) {
        SCOPED_TRACE(dt);
        BoardScene s(dt);
        Layout layout = HeartsAboutToComplete();
        // This run is complete from the start, yet setting the board does not fill it; a later
        // executed move has to find it.
        layout.columns[3] = std::string("#4D ") + kSpadesSuit;
        s.Set(layout);
        s.component->ExecuteMove(kCompleteHearts);
        // Once the hearts have left column 0, the spades on column 3 qualify too; the next
        // executed move (the store's command checks legality, not the phase) finds them and
        // queues their fill. Moving the KC onto an empty column reveals and scores nothing.
        s.Frames(s.FramesFor(0.6));
        // The board already holds all thirteen hearts at 0.6 s although their flights go on until
        // 0.8 s: the pile changes ahead of what the presenter shows.
        ASSERT_EQ(s.board().Foundations()[1].GetSize(), 13);
        s.component->ExecuteMove(Move(MoveType::TableauToTableau, 2, 4, 1));

        // The first fill ends at 1.05 s; the board stays in Filling for the second.
        s.Frames(s.FramesFor(1.5) - s.FramesFor(0.6) - 1);
        EXPECT_EQ(s.board().Phase(), GameBoardState::Filling);
        EXPECT_TRUE(s.board().Foundations()[2].IsEmpty());
        const int frames = s.FramesFor(1.5) - 1 + s.FramesWhile(GameBoardState::Filling);
        // Two fills back to back take 2.1 s, with a frame of tolerance for each.
        EXPECT_LE(std::abs(frames * dt - 2 * (0.5 + 0.3 + 0.25)), 2 * dt + 1e-9) << frames;
        EXPECT_EQ(s.board().Foundations()[2].GetSize(), 13);
        EXPECT_EQ(s.board().Tableaus()[3].GetTopCard()->Status(), CardStatus::Movable);
        EXPECT_EQ(s.presenter.Count("fill 1 "), 13);
        EXPECT_EQ(s.presenter.Count("fill 2 "), 13);
        // Three reveals (9D, 5C and 4D) at ten each and two suits at 130 make 290.
        EXPECT_EQ(s.board().Score(), 10 + 10 + 130 + 130 + 10);
    }
}

// Two hint moves: 8S onto either 9S.
Layout TwoHintMoves() {
    Layout layout;
    layout.columns = {"9S", "9S", "8S", "KD", "KD", "KD", "KD", "KD", "KD", "KD"};
    layout.stocks = {"2C 3C 4C 5C 6C 7C 8C 9C TC JC", "", "", "", ""};
    return layout;
}

TEST(GameBoardComponentTest, HintDisplayLastsOnePointOneSecondsAMove) {
    for (double dt : kFrameTimes) {
        SCOPED_TRACE(dt);
        BoardScene s(dt);
        s.Set(TwoHintMoves());
        ASSERT_EQ(s.board().HintMoves().size(), 2u);
        s.component->ShowHint(false);
        ASSERT_EQ(s.host.hintEvents.size(), 1u);
        EXPECT_TRUE(s.component->IsShowingHint());

        s.Frames(s.FramesFor(1.1) - 1);
        EXPECT_EQ(s.host.hintEvents.size(), 1u);
        s.Frames(1);
        ASSERT_EQ(s.host.hintEvents.size(), 2u);
        // The host's events number the moves from 1, so this is move 2 of 2, while the presenter
        // gets indices from 0.
        EXPECT_EQ(s.host.hintEvents[1], (ShowHintMove{false, false, 2, 2}));
        s.Frames(s.FramesFor(1.1) - 1);
        EXPECT_EQ(s.host.stopHintEvents, 0);
        EXPECT_TRUE(s.component->IsShowingHint());
        s.Frames(1);
        EXPECT_EQ(s.host.stopHintEvents, 1);
        EXPECT_FALSE(s.component->IsShowingHint());
        EXPECT_EQ(s.presenter.calls, (std::vector<std::string>{"hint 0", "hint 1"}));
        // Counted once for the request, not once for each move shown.
        EXPECT_EQ(s.state.Hints(), 1);
    }
}

TEST(GameBoardComponentTest, AnyActionStopsTheHintDisplay) {
    enum class Action { Move, StockTap, Wand, StopHint, NewHintLater };
    for (Action action :
         {Action::Move, Action::StockTap, Action::Wand, Action::StopHint, Action::NewHintLater}) {
        SCOPED_TRACE(static_cast<int>(action));
        BoardScene s(1.0 / 60.0);
        // Without this the wand case would stop at its explanation instead of acting.
        s.host.usedWand = true;
        Layout layout = TwoHintMoves();
        layout.columns[3] = "#7S KD";  // the wand fetches the 7S for the 8S
        s.Set(layout);
        s.component->ShowHint(false);
        // Half a second in, the first of the two moves is still on show, so the second is pending
        // when the action comes.
        s.Frames(30);
        switch (action) {
            case Action::Move:
                s.component->ExecuteMove(Move(MoveType::TableauToTableau, 2, 0, 1));
                break;
            case Action::StockTap:
                s.component->OnStockClicked();
                break;
            case Action::Wand:
                s.component->MagicWand(0.0f);
                break;
            case Action::StopHint:
                s.component->StopHint();
                break;
            case Action::NewHintLater:
                // Stopped and asked for again: the new display keeps its own pace.
                s.component->StopHint();
                s.Frames(10);
                s.component->ShowHint(false);
                break;
        }
        // Taken after the action, so for NewHintLater it already includes the first move of the
        // new display.
        const std::size_t shown = s.host.hintEvents.size();
        if (action == Action::NewHintLater) {
            EXPECT_TRUE(s.component->IsShowingHint());
            // The old display was due to change at frame 66, which is 26 frames after the restart.
            // Seeing nothing for 65 frames proves that its timer is gone and that the new one
            // counts its own 66.
            s.Frames(65);
            EXPECT_EQ(s.host.hintEvents.size(), shown);
            s.Frames(1);
            EXPECT_EQ(s.host.hintEvents.size(), shown + 1);
            continue;
        }
        EXPECT_FALSE(s.component->IsShowingHint());
        EXPECT_GE(s.host.stopHintEvents, 1);
        // Three seconds outlast the 102 frames the stopped display still had to run (132 in total,
        // 30 used).
        s.Frames(180);
        // No further move of the stopped display shows up.
        for (std::size_t i = 1; i < s.host.hintEvents.size(); ++i)
            EXPECT_NE(s.host.hintEvents[i].MoveNumber, 2) << i;
        EXPECT_LE(s.presenter.Count("hint "), 1);
    }
}

TEST(GameBoardComponentTest, AutomaticHintAfterIdleClockTimeAndNotWhileCovered) {
    for (double dt : kFrameTimes) {
        SCOPED_TRACE(dt);
        BoardScene s(dt);
        s.host.autoHint = true;
        s.host.autoHintInterval = 2.0f;
        s.Set(TwoHintMoves());
        // Without the clock nothing is counted.
        s.Frames(s.FramesFor(3.0));
        EXPECT_TRUE(s.host.hintEvents.empty());

        s.component->StartTimer();
        s.Frames(s.FramesFor(1.0));
        s.host.screenOpen = true;
        s.Frames(s.FramesFor(5.0));
        EXPECT_TRUE(s.host.hintEvents.empty());
        s.host.screenOpen = false;
        // Covered time pauses the idle count without resetting it: 1.0 + 0.9 = 1.9 s is still
        // under the 2 s interval, and the next 0.2 s pass it. After a reset only 1.1 s would have
        // been counted and no hint would appear.
        s.Frames(s.FramesFor(0.9));
        EXPECT_TRUE(s.host.hintEvents.empty());
        s.Frames(s.FramesFor(0.2));
        ASSERT_EQ(s.host.hintEvents.size(), 1u);
        EXPECT_TRUE(s.component->IsShowingHint());
        EXPECT_EQ(s.state.Hints(), 0);  // an automatic hint is not counted
        // It runs its full length like any display.
        s.Frames(s.FramesFor(1.1) + 1);
        EXPECT_EQ(s.host.hintEvents.size(), 2u);
    }
}

// A 7S face down in column 1 goes under the spade run of column 0.
Layout WandPosition() {
    Layout layout;
    layout.columns = {"#4D 6S 5S 4S 3S 2S AS", "#2C #7S 9H", "KH", "", "", "", "", "", "", ""};
    return layout;
}

TEST(GameBoardComponentTest, WandHoldsItsPhaseForTheDelayAndItsAnimation) {
    struct Case {
        double dt;
        float delay;
    };
    for (const Case& c :
         {Case{1.0 / 60.0, 0.0f}, Case{1.0 / 60.0, 0.75f}, Case{1.0 / 30.0, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << c.dt << " delay " << c.delay);
        BoardScene s(c.dt);
        s.host.usedWand = true;
        s.host.magicWands = 2;
        s.Set(WandPosition());
        s.component->MagicWand(c.delay);
        EXPECT_EQ(s.board().Phase(), GameBoardState::MagicWand);
        s.component->MagicWand(c.delay);  // dropped while one runs
        const int frames = s.FramesWhile(GameBoardState::MagicWand);
        // The animation adds 2.15 s to the delay, so a delay of 0.75 s holds the phase for 2.9 s,
        // or 174 frames at 60 a second.
        EXPECT_LE(std::abs(frames * c.dt - (c.delay + 2.15)), c.dt + 1e-9) << frames;
        // The host holds the wands left and the state counts those used, so one use moves them in
        // opposite directions: 2 to 1 and 0 to 1. The dropped second call costs nothing.
        EXPECT_EQ(s.host.magicWands, 1);
        EXPECT_EQ(s.state.MagicWands(), 1);
        EXPECT_EQ(s.presenter.calls, std::vector<std::string>{"wand"});
        EXPECT_FALSE(s.component->IsWandRunning());
    }
}

TEST(GameBoardComponentTest, WandWaitsForItsExplanationToBeConfirmed) {
    for (double dt : kFrameTimes) {
        SCOPED_TRACE(dt);
        BoardScene s(dt);
        s.host.usedWand = false;
        s.host.magicWands = 2;
        s.Set(WandPosition());
        s.component->MagicWand(0.0f);
        EXPECT_EQ(s.host.wandInfoShown, 1);
        s.Frames(s.FramesFor(10.0));
        EXPECT_EQ(s.board().Phase(), GameBoardState::MagicWand);
        // The phase is held from the call on, but the wand is spent only after the confirmation.
        EXPECT_EQ(s.host.magicWands, 2);
        EXPECT_EQ(s.state.MagicWands(), 0);

        // Setting the flag is enough; the waiting flow notices it by itself, and the 2.15 s run
        // from there without a second explanation.
        s.host.usedWand = true;  // the player confirms
        const int frames = s.FramesWhile(GameBoardState::MagicWand);
        EXPECT_LE(std::abs(frames * dt - 2.15), 2 * dt + 1e-9) << frames;
        EXPECT_EQ(s.host.magicWands, 1);
        EXPECT_EQ(s.host.wandInfoShown, 1);
    }
}

TEST(GameBoardComponentTest, WandThatCompletesASuitHandsOverToTheFill) {
    BoardScene s(1.0 / 60.0);
    s.host.usedWand = true;
    Layout layout;
    // The AH face down in column 1 is the only card the wand can fetch: it completes hearts.
    layout.columns = {kHearts12, "#AH 9C", "", "", "", "", "", "", "", ""};
    s.Set(layout);
    s.component->MagicWand(0.0f);
    s.FramesWhile(GameBoardState::MagicWand);
    // FramesWhile stops at the first other phase, so this shows that the board goes straight from
    // MagicWand to Filling with no Playing frame between.
    ASSERT_EQ(s.board().Phase(), GameBoardState::Filling);
    EXPECT_TRUE(s.component->IsFilling());
    const int frames = s.FramesWhile(GameBoardState::Filling);
    EXPECT_NEAR(frames / 60.0, 1.05, 1.0 / 60.0 + 1e-9);
    EXPECT_EQ(s.board().Foundations()[0].GetSize(), 13);
}

TEST(GameBoardComponentTest, GameTimeCountsWhileTheClockRunsAndNothingCovers) {
    struct Phase {
        double seconds;
        bool clock;
        bool screen;
        bool rewarded;
        double counted;
    };
    // Only the second and fifth phases count, 1.5 + 0.5 = 2.0 s in total. StartTimer is called
    // again while the clock already runs, and this must not reset the time.
    const Phase phases[] = {
        {1.0, false, false, false, 0.0}, {1.5, true, false, false, 1.5},
        {2.0, true, true, false, 0.0},   {1.0, true, false, true, 0.0},
        {0.5, true, false, false, 0.5},  {1.0, false, false, false, 0.0},
    };
    for (double dt : kFrameTimes) {
        SCOPED_TRACE(dt);
        BoardScene s(dt);
        s.Set(TwoHintMoves());
        double expected = 0.0;
        for (const Phase& p : phases) {
            if (p.clock)
                s.component->StartTimer();
            else
                s.component->StopTimer();
            s.host.screenOpen = p.screen;
            s.host.rewardedAdShowing = p.rewarded;
            s.Frames(s.FramesFor(p.seconds));
            expected += p.counted;
            // Compared with the running total, so time counted wrongly in one phase also shows in
            // those after it.
            EXPECT_NEAR(s.state.GameTime(), expected, 1e-3) << p.seconds;
        }
    }
}

TEST(GameBoardComponentTest, DestroyingTheBoardMidFlowStopsItsTasks) {
    enum class Flow { Deal, Fill, Hint, WandWaitingForInfo, WandAnimating };
    for (Flow flow :
         {Flow::Deal, Flow::Fill, Flow::Hint, Flow::WandWaitingForInfo, Flow::WandAnimating}) {
        SCOPED_TRACE(static_cast<int>(flow));
        auto s = std::make_unique<BoardScene>(1.0 / 60.0);
        // The two wand flows differ only here: without the flag the task waits for the
        // explanation, with it the animation is under way.
        s->host.usedWand = flow != Flow::WandWaitingForInfo;
        switch (flow) {
            case Flow::Deal:
                ASSERT_TRUE(s->component->CreateCardsFromDeck(
                    testing::RandomDeck(DealSuitType::One, 3), true));
                s->component->DealCards();
                break;
            case Flow::Fill:
                s->Set(HeartsAboutToComplete());
                s->component->ExecuteMove(kCompleteHearts);
                break;
            case Flow::Hint:
                s->Set(TwoHintMoves());
                s->component->ShowHint(false);
                break;
            case Flow::WandWaitingForInfo:
            case Flow::WandAnimating:
                s->Set(WandPosition());
                s->component->MagicWand(0.0f);
                break;
        }
        // A third of a second falls inside each of these flows; the shortest wait is the half
        // second before a fill's run leaves.
        s->Frames(20);
        // Guards the test itself: with no task running, the zero expected after Destroy would
        // prove nothing.
        ASSERT_GT(s->engine.Tasks().RunningCount(), 0u);
        const GameBoardState phase = s->state.State();
        const std::size_t calls = s->presenter.calls.size();
        const std::size_t hints = s->host.hintEvents.size();
        s->object->Destroy();
        s->Frames(1);
        EXPECT_EQ(s->engine.Tasks().RunningCount(), 0u);
        // Longer than any of the flows would still need (the deal takes 131 frames), so a
        // surviving task would have changed the phase or the records by now.
        s->Frames(400);
        EXPECT_EQ(s->state.State(), phase);
        EXPECT_LE(s->presenter.calls.size(), calls + 1);
        EXPECT_EQ(s->host.hintEvents.size(), hints);
        s.reset();
    }
}

TEST(GameBoardComponentTest, AFlowInterruptedByDisablingGoesOnWhenEnabledAgain) {
    BoardScene s(1.0 / 60.0);
    s.Set(HeartsAboutToComplete());
    s.component->ExecuteMove(kCompleteHearts);
    s.Frames(10);
    s.component->SetEnabled(false);
    // Two seconds exceed the whole 1.05 s fill, so the phase would have ended if the flow went on
    // while disabled.
    s.Frames(120);
    EXPECT_EQ(s.board().Phase(), GameBoardState::Filling);
    s.component->SetEnabled(true);
    const int frames = s.FramesWhile(GameBoardState::Filling);
    EXPECT_GT(frames, 0);
    // The bound is a full fill of 63 frames plus two; it does not fix whether the interrupted wait
    // resumes or starts over.
    EXPECT_LE(frames, 2 + s.FramesFor(1.05));
    EXPECT_EQ(s.board().Foundations()[1].GetSize(), 13);
}

TEST(GameBoardComponentTest, ANewGameEndsThePreviousGamesFlows) {
    BoardScene s(1.0 / 60.0);
    s.Set(HeartsAboutToComplete());
    s.component->ExecuteMove(kCompleteHearts);
    s.Frames(10);
    GameState next(2, DealType::Normal, DealSuitType::One, 1);
    next.SetProgress(GameProgressState::Playing);
    s.component->Init(next);
    // Checked before another frame runs: Init itself ends the old fill.
    EXPECT_FALSE(s.component->IsFilling());
    ASSERT_TRUE(s.component->CreateCardsFromDeck(testing::RandomDeck(DealSuitType::One, 5), true));
    s.component->DealCards();
    const int frames = s.FramesWhile(GameBoardState::Dealing);
    // 131 frames, the same length as a deal on a fresh board, so the ended fill neither delays nor
    // shortens it.
    EXPECT_EQ(frames, 60 + 54 + 12 + 5);
    // The fill was 10 frames old and its first flight was due at about 0.523 s, so no card may
    // have been shown leaving.
    EXPECT_EQ(s.presenter.Count("fill "), 0);
    EXPECT_EQ(s.state.State(), GameBoardState::Filling);  // the old record is left as it was
}

}  // namespace
}  // namespace quillory::lindrel
