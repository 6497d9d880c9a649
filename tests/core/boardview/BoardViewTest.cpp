/*
 * Runs the real board component and its view in an engine stepped by hand at 60 frames a second,
 * and checks what the player would see and hear. A test sets a position, acts on it through
 * gestures, the view's script calls or a card view itself, lets some time pass, and then compares
 * the board's piles, the card views and the sounds noted by the host. The board holds the truth
 * about where a card belongs, while the view flies, flips and lights the cards to match, so many
 * tests check both sides. Card views come from a shared pool that outlives a scene, so each scene
 * resets it when it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "core/boardview/BoardRaycaster.h"
#include "core/boardview/BoardView.h"
#include "core/boardview/CardView.h"
#include "core/boardview/HintCardView.h"
#include "core/boardview/PileView.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/scene/SimplePool.h"
#include "tests/core/board/ComponentHost.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using engine::DeviceOrientation;
using engine::Vec2;
using engine::Vec3;
using testing::Layout;

// One step of the driver. Timed checks leave a frame or more around the expected moment, as a
// change shows only when a step is taken.
constexpr double kFrame = 1.0 / 60.0;

// A host that lets the view show the board's card highlights, as the store does.
struct ViewHost : testing::ComponentHost {
    // Null until ViewScene has made the view; highlights arriving before that go to the base host
    // alone.
    BoardView* view = nullptr;
    void HighlightCard(int cardID) override {
        BasicBoardHost::HighlightCard(cardID);
        if (view) view->OnHighlightCard(cardID);
    }
    // Counts exact names among the sounds noted so far. ViewScene::Set clears the host's records,
    // so a test counts what its own actions caused.
    int Count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
};

// An engine with the board and its view on one object, as the store makes them.
class ViewScene {
public:
    // The order follows the dependencies: the view needs the component, and the host, presenter
    // and device are in place before Init builds the game. The camera comes last because its size
    // is asked from the view, which has its device by then.
    ViewScene() {
        object = &engine.CreateObject("GameBoard");
        component = &object->AddComponent<GameBoardComponent>(host);
        view = &object->AddComponent<BoardView>(*component);
        component->SetPresenter(view);
        host.component = component;
        host.view = view;
        view->SetDevice(DeviceOrientation::Portrait, BoardLayout::DeviceRatio::Wide);
        state.SetProgress(GameProgressState::Playing);
        component->Init(state);
        camera = engine::OrthoCamera(view->CameraSize(), 1080, 1920);
        view->SetCamera(&camera);
    }
    // The body of a destructor runs before the members are destroyed, so the pool is emptied while
    // the engine is still alive.
    ~ViewScene() { brackenkit::essentials::SimplePool::Reset(); }

    const GameBoard& board() { return component->Board(); }

    // The single frame lets the view take over the new position. The records are cleared after it,
    // so that sounds and highlights of the setup do not count in the test.
    void Set(const Layout& layout) {
        component->SetBoardState(testing::MakeBoardState(layout));
        Frames(1);
        host.ClearRecords();
    }

    void Frames(int count) { driver.Steps(count, kFrame); }
    void Seconds(double seconds) { driver.RunFor(seconds, kFrame); }

    // The reference points into the pile itself. A test that goes on after a move should keep the
    // card's ID instead, as the undo test does, since the same column and row may then hold
    // another card or none.
    const Card& CardAt(int column, int row) {
        return board()
            .Tableaus()[static_cast<std::size_t>(column)]
            .Cards()[static_cast<std::size_t>(row)];
    }
    // Looks the card up by where the board has it now. The view returned belongs to the card, not
    // the place, so a reference taken before a move follows the card to its new column. The card
    // must have a view, as the pointer is not checked.
    CardView& ViewAt(int column, int row) { return *view->FindCardView(CardAt(column, row).ID()); }
    Vec3 PlaceOf(int column, int row) { return view->Layout().GetTableauCardPosition(column, row); }

    // Gestures through the pointer targets, in world units.
    void Gesture(engine::GestureType type, Vec2 at, Vec2 press) {
        // Route expects screen positions, so the world points are converted with the same camera
        // that is then passed along to turn them back.
        engine::Gesture g;
        g.type = type;
        g.position = camera.WorldToScreen(at);
        g.pressPosition = camera.WorldToScreen(press);
        view->Pointers().Route(g, camera);
    }
    void Drag(Vec2 press, Vec2 to) {
        Gesture(engine::GestureType::DragStart, press, press);
        Gesture(engine::GestureType::Drag, to, press);
        Gesture(engine::GestureType::DragEnd, to, press);
    }
    // A point 0.02 units below the card's upper edge. A covered card in a column shows just its
    // upper strip, so its centre would hit the card lying over it, while this point hits the card
    // itself.
    Vec2 TopStrip(CardView& card) {
        const Vec3 p = card.GetTransformPosition();
        return {p.x, p.y + view->Layout().CellSize().y / 2.0f - 0.02f};
    }

    // The driver is built from the engine and so has to be declared after it; the three pointers
    // below refer to objects that the engine owns.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    ViewHost host;
    GameState state{1, DealType::Normal, DealSuitType::Four, 1};
    engine::SceneObject* object = nullptr;
    GameBoardComponent* component = nullptr;
    BoardView* view = nullptr;
    engine::OrthoCamera camera;
};

// Compares x and y and leaves z out, so a card's depth does not matter. Checks after a landing
// pass 1e-6 to demand that the card sits on its place and not merely close to it.
bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps;
}

// Column 0: 9S on top of a face-down card; column 1: a 10H to drop on; column 2: 4D under a
// 3C (another suit); columns 3 and 4: 10C and 10D, neighbours to drop between.
Layout DropPosition() {
    Layout layout;
    // "#" marks a face-down card and T is a ten. The king in column 5 refuses the 9S, and columns
    // 6 to 9 are empty and would take it. The pointer test counts on these 9 column cards and the
    // 10 in the stock.
    layout.columns = {"#5C 9S", "#2C TH", "4D 3C", "TC", "TD", "KS", "", "", "", ""};
    layout.stocks = {"2C 3C 4C 5C 6C 7C 8C 9C TC JC", "", "", "", ""};
    return layout;
}

TEST(BoardViewTest, LoadsEveryCardAtItsPlaceWithItsLook) {
    ViewScene s;
    s.Set(DropPosition());
    const CardView& hidden = s.ViewAt(0, 0);
    EXPECT_TRUE(Near(hidden.GetTransformPosition(), s.PlaceOf(0, 0)));
    EXPECT_FALSE(hidden.FaceShown());
    EXPECT_EQ(hidden.CurrentClip(), "Card_Hidden");
    EXPECT_TRUE(s.ViewAt(0, 1).FaceShown());
    EXPECT_EQ(s.ViewAt(0, 1).CurrentClip(), "Card_Idle");
    // 4D under 3C is face up but locked: dimmed.
    EXPECT_EQ(s.ViewAt(2, 0).CurrentClip(), "Card_Disabled");
    EXPECT_LT(s.ViewAt(2, 0).Brightness(), 1.0f);
    // The last card listed for a packet is its top one, here JC, which is also the name its object
    // carries.
    const Card& stockTop = s.board().Stocks()[0].Cards().back();
    EXPECT_TRUE(Near(s.view->FindCardView(stockTop.ID())->GetTransformPosition(),
                     s.view->Layout().GetPilePosition(PileType::Stock, 0)));
    EXPECT_EQ(s.view->FindCardView(stockTop.ID())->Object().Name(), "JC");
    EXPECT_EQ(s.view->FindPileView(PileType::Tableau, 3)->ToString(), "Pile_Tableau_3");
    EXPECT_EQ(s.view->FindPileView(PileType::Foundation, 7)->ToString(), "Pile_Foundation_7");
}

struct FlightCase {
    // World units the card is moved sideways from its place, and the flight time expected for that
    // way back.
    float distance;
    float seconds;
};

// A flight lasts 0.1 s per world unit, never less than 0.1 nor more than 0.3 s.
class FlightTime : public ::testing::TestWithParam<FlightCase> {};

TEST_P(FlightTime, DependsOnTheDistance) {
    const FlightCase c = GetParam();
    ViewScene s;
    s.Set(DropPosition());
    CardView& card = s.ViewAt(3, 0);
    const Vec3 place = s.PlaceOf(3, 0);
    // Moves the view alone; on the board the card still lies in column 3. MoveToPosition therefore
    // flies it back over exactly c.distance.
    card.SetTransformPosition({place.x + c.distance, place.y, 0.0f});
    int completions = 0;
    card.MoveToPosition([&] { ++completions; });
    EXPECT_TRUE(card.IsMoving());
    // Raised above resting cards while it flies.
    EXPECT_GE(card.SortingOrder(), CardView::MoveLayer);
    // Looks two frames before the expected end and then one frame after it. For 2.0 units, or 0.2
    // s, that is at 0.167 s, still moving, and at 0.217 s, landed.
    s.Seconds(c.seconds - 2 * kFrame);
    EXPECT_TRUE(card.IsMoving());
    EXPECT_EQ(completions, 0);
    s.Seconds(3 * kFrame);
    EXPECT_FALSE(card.IsMoving());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Near(card.GetTransformPosition(), place, 1e-6f));
    EXPECT_LT(card.SortingOrder(), CardView::MoveLayer);
}

// The first and last cases meet the limits: 0.5 units would take 0.05 s and is raised to 0.1 s, 6
// units would take 0.6 s and is cut to 0.3 s. The two between follow the distance.
INSTANTIATE_TEST_SUITE_P(BoardViewTest, FlightTime,
                         ::testing::Values(FlightCase{0.5f, 0.1f}, FlightCase{2.0f, 0.2f},
                                           FlightCase{2.5f, 0.25f}, FlightCase{6.0f, 0.3f}));

TEST(BoardViewTest, AFlightToWhereTheCardLiesCompletesNothing) {
    ViewScene s;
    s.Set(DropPosition());
    CardView& card = s.ViewAt(3, 0);
    const Vec3 place = s.PlaceOf(3, 0);
    // 0.009 units off counts as being there already: the card is put on its place without a
    // flight, and the completion is dropped rather than called. Callers can't rely on it to run
    // for a card that is already home.
    card.SetTransformPosition({place.x + 0.009f, place.y, 0.0f});
    int completions = 0;
    card.MoveToPosition([&] { ++completions; });
    EXPECT_FALSE(card.IsMoving());
    s.Seconds(0.5);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Near(card.GetTransformPosition(), place, 1e-6f));
}

TEST(BoardViewTest, ADelayedFlightWaitsBeforeLeavingAndGivenTimesAreKept) {
    ViewScene s;
    s.Set(DropPosition());
    CardView& card = s.ViewAt(3, 0);
    const Vec3 place = s.PlaceOf(3, 0);
    const Vec3 start{place.x + 3.0f, place.y, 0.0f};
    card.SetTransformPosition(start);
    int completions = 0;
    // The flight is given 1.0 s and a delay of 0.5 s; by distance alone 3 units would take 0.3 s.
    // So at 0.45 s the card still waits, at 1.05 s it is about half-way, and at 1.55 s it has
    // landed.
    card.MoveToPosition([&] { ++completions; }, 1.0f, 0.5f);
    s.Seconds(0.45);
    EXPECT_TRUE(Near(card.GetTransformPosition(), start)) << "still waiting";
    s.Seconds(0.6);
    EXPECT_FALSE(Near(card.GetTransformPosition(), start));
    EXPECT_EQ(completions, 0);
    s.Seconds(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Near(card.GetTransformPosition(), place, 1e-6f));
}

// A flight replaced by another still does what it owed on landing (a card turning over as it
// lands), once, before the new flight's own completion.
TEST(BoardViewTest, AReplacedFlightStillLandsWithItsCompletion) {
    ViewScene s;
    s.Set(DropPosition());
    CardView& card = s.ViewAt(3, 0);
    const Vec3 place = s.PlaceOf(3, 0);
    std::vector<std::string> calls;
    card.SetTransformPosition({place.x + 3.0f, place.y, 0.0f});
    card.MoveToPosition([&] { calls.push_back("first"); });
    // Three frames are 0.05 s of a 0.3 s flight, so the first is surely still under way when the
    // second replaces it.
    s.Frames(3);
    card.MoveToPosition([&] { calls.push_back("second"); });
    s.Seconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Stopping a flight (a drag picking the card up) drops its completion.
    calls.clear();
    card.SetTransformPosition({place.x + 3.0f, place.y, 0.0f});
    card.MoveToPosition([&] { calls.push_back("dropped"); });
    s.Frames(2);
    // Unlike a replacement, a stop discards the callback for good; the card still ends on its
    // place.
    card.StopAllMovement();
    s.Seconds(0.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Near(card.GetTransformPosition(), place, 1e-6f));
}

TEST(BoardViewTest, DraggingARunOntoAColumnMovesItThere) {
    ViewScene s;
    s.Set(DropPosition());
    CardView& nine = s.ViewAt(0, 1);
    // Taken before the move: row 2 is the free place after the two cards already in column 1.
    const Vec3 landing = s.PlaceOf(1, 2);
    s.Gesture(engine::GestureType::DragStart, s.TopStrip(nine), s.TopStrip(nine));
    EXPECT_EQ(s.host.Count("card_pickup"), 1);
    ASSERT_EQ(s.view->DraggedViews().size(), 1u);
    // The columns' drop areas are switched on while a run is dragged and off again after the drop.
    EXPECT_TRUE(s.view->FindPileView(PileType::Tableau, 1)->ColliderActive());
    // The card's centre goes to the pointer, although it was pressed near its upper edge, so the
    // pointer is sent straight to the landing place.
    s.Gesture(engine::GestureType::Drag, {landing.x, landing.y}, s.TopStrip(nine));
    EXPECT_TRUE(Near(nine.GetTransformPosition(), landing));
    EXPECT_GE(nine.SortingOrder(), CardView::MoveLayer);
    s.Gesture(engine::GestureType::DragEnd, {landing.x, landing.y}, s.TopStrip(nine));
    EXPECT_EQ(s.board().Tableaus()[1].GetSize(), 3);
    EXPECT_EQ(s.host.Count("card_move"), 1);
    EXPECT_FALSE(s.view->FindPileView(PileType::Tableau, 1)->ColliderActive());
    // Long enough for the longest flight by distance, 0.3 s, after which the card left behind has
    // turned over as well.
    s.Seconds(0.4);
    EXPECT_TRUE(Near(nine.GetTransformPosition(), s.PlaceOf(1, 2), 1e-6f));
    // The card it uncovered turned face up.
    EXPECT_TRUE(s.ViewAt(0, 0).FaceShown());
}

// While a run is dragged it is drawn above every card (flights and ghosts included), and the
// column it would drop on is lit only while the drop would be taken there.
TEST(BoardViewTest, ADraggedRunIsLiftedAndTheColumnItWouldDropOnIsLit) {
    struct Case {
        const char* label;
        int column;  // where the 9 of spades is held: over the top card of this column
        std::optional<int> lit;
    };
    const Case cases[] = {
        {"over the 10 of hearts", 1, 1},
        {"over a 3 of clubs", 2, std::nullopt},
        {"over an empty column", 6, 6},
        {"over its own column", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewScene s;
        s.Set(DropPosition());
        CardView& nine = s.ViewAt(0, 1);
        const Pile& column = s.board().Tableaus()[static_cast<std::size_t>(c.column)];
        // The next free row of the column, such as row 2 for the two cards of column 1 and row 0
        // for an empty one. In its own column the nine is counted already, so one is taken off: 2
        // - 1 = 1, the place it came from.
        const Vec3 over = s.PlaceOf(c.column, std::max(0, column.GetSize() - (c.column == 0)));
        s.Gesture(engine::GestureType::DragStart, s.TopStrip(nine), s.TopStrip(nine));
        EXPECT_EQ(s.view->DropTargetColumn(), std::nullopt) << "nothing is lit before a move";
        s.Gesture(engine::GestureType::Drag, {over.x, over.y}, s.TopStrip(nine));
        EXPECT_EQ(s.view->DropTargetColumn(), c.lit);
        EXPECT_GE(nine.SortingOrder(), CardView::LiftLayer);
        engine::DrawList list;
        s.view->Draw(list);
        // Goes through everything the view draws, so a glow or column light placed above the
        // dragged card would fail here too.
        int highest = 0;
        for (const auto& item : list.Items()) highest = std::max(highest, item.order);
        EXPECT_EQ(highest, nine.SortingOrder()) << "nothing is drawn above the dragged run";
        s.Gesture(engine::GestureType::DragEnd, {over.x, over.y}, s.TopStrip(nine));
        EXPECT_EQ(s.view->DropTargetColumn(), std::nullopt) << "the light goes with the drop";
        // Column 0 starts with two cards. A drop that is taken leaves one; a refused drop, or one
        // back on its own column, leaves both.
        EXPECT_EQ(s.board().Tableaus()[0].GetSize(), c.lit ? 1 : 2)
            << "a lit column takes the drop, an unlit one refuses it";
    }
}

TEST(BoardViewTest, UndoFliesTheCardsBackAndTurnsTheUncoveredCardDown) {
    ViewScene s;
    s.Set(DropPosition());
    // IDs, not references, because the cards change piles twice in this test.
    const int nine = s.CardAt(0, 1).ID();
    const int under = s.CardAt(0, 0).ID();
    // The arguments are the source column, the target column and how many cards to take from the
    // end of the source.
    ASSERT_TRUE(s.view->ScriptDrag(0, 1, 1));
    s.Seconds(0.5);
    ASSERT_TRUE(s.view->FindCardView(under)->FaceShown());
    ASSERT_TRUE(s.component->RestoreToLastState());
    // The board is restored at once, but the view needs a frame to notice it and send the card
    // back.
    s.Frames(1);
    EXPECT_TRUE(s.view->FindCardView(nine)->IsMoving());
    s.Seconds(0.5);
    EXPECT_TRUE(Near(s.view->FindCardView(nine)->GetTransformPosition(), s.PlaceOf(0, 1), 1e-6f));
    EXPECT_FALSE(s.view->FindCardView(under)->FaceShown());
    EXPECT_EQ(s.view->FindCardView(under)->CurrentClip(), "Card_Hidden");
}

TEST(BoardViewTest, ACardUnderAnotherSuitDragsNothingButThePickupSoundPlays) {
    ViewScene s;
    s.Set(DropPosition());
    // The 3C on top is of another suit, so the 4D cannot be picked up as the head of a run. The
    // pickup sound belongs to the press and plays anyway, while "card_wrong" stays silent because
    // nothing was dropped.
    CardView& four = s.ViewAt(2, 0);
    const Vec3 before = four.GetTransformPosition();
    const Vec3 away = s.PlaceOf(5, 1);
    s.Drag(s.TopStrip(four), {away.x, away.y});
    EXPECT_EQ(s.host.Count("card_pickup"), 1);
    EXPECT_TRUE(s.view->DraggedViews().empty());
    EXPECT_TRUE(Near(four.GetTransformPosition(), before));
    EXPECT_EQ(s.board().Tableaus()[2].GetSize(), 2);
    EXPECT_EQ(s.host.Count("card_wrong"), 0);
}

struct RefusedDrop {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores
    // only.
    const char* name;
    PileType type;
    int id;
};

// Drops on the foundation, the stock or a column that does not take the card are refused:
// "card_wrong" plays and the card flies back to its place.
class Refused : public ::testing::TestWithParam<RefusedDrop> {};

TEST_P(Refused, FliesTheCardBackWithTheWrongSound) {
    const RefusedDrop c = GetParam();
    ViewScene s;
    s.Set(DropPosition());
    CardView& nine = s.ViewAt(0, 1);
    const Vec3 home = s.PlaceOf(0, 1);
    // For a column the target is row 1, the free place after its single card, where a fitting card
    // would land.
    const Vec3 target = c.type == PileType::Tableau
                            ? s.PlaceOf(c.id, 1)
                            : s.view->Layout().GetPilePosition(c.type, c.id);
    s.Gesture(engine::GestureType::DragStart, s.TopStrip(nine), s.TopStrip(nine));
    // The drag cannot reach above the tableau: the card is laid on the pile instead.
    nine.SetTransformPosition(target);
    s.Gesture(engine::GestureType::DragEnd, {target.x, target.y}, s.TopStrip(nine));
    EXPECT_EQ(s.host.Count("card_wrong"), 1);
    EXPECT_EQ(s.host.Count("card_move"), 0);
    EXPECT_EQ(s.board().Tableaus()[0].GetSize(), 2);
    EXPECT_TRUE(nine.IsMoving());
    // The way home takes 0.3 s at most, however far off the card was dropped.
    s.Seconds(0.4);
    EXPECT_TRUE(Near(nine.GetTransformPosition(), home, 1e-6f));
}

// Foundation 2 is empty and stock 0 is full, and both refuse a card dropped by hand. The king
// refuses the nine by rank.
INSTANTIATE_TEST_SUITE_P(BoardViewTest, Refused,
                         ::testing::Values(RefusedDrop{"Foundation", PileType::Foundation, 2},
                                           RefusedDrop{"Stock", PileType::Stock, 0},
                                           RefusedDrop{"KingColumn", PileType::Tableau, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardViewTest, ADropOverlappingTwoColumnsGoesToTheNearerOne) {
    // 9S dragged between 10C (column 3) and 10D (column 4): the nearer of the two takes it.
    for (const float share : {0.35f, 0.65f}) {
        ViewScene s;
        s.Set(DropPosition());
        CardView& nine = s.ViewAt(0, 1);
        const float x3 = s.PlaceOf(3, 1).x;
        const float x4 = s.PlaceOf(4, 1).x;
        // A share of 0.35 lies 35 percent of the way from column 3 to column 4 and so nearer to
        // column 3; 0.65 is nearer to column 4. Both tens accept a nine, which leaves the distance
        // to decide.
        const Vec3 drop{x3 + (x4 - x3) * share, s.PlaceOf(3, 1).y, 0.0f};
        s.Gesture(engine::GestureType::DragStart, s.TopStrip(nine), s.TopStrip(nine));
        s.Gesture(engine::GestureType::Drag, {drop.x, drop.y}, s.TopStrip(nine));
        // Without an overlap with both columns there would be no choice to test, so the test stops
        // here if the layout no longer gives one.
        ASSERT_EQ(s.view->Raycaster().GetOverlapPiles(nine, s.view->Layout().CellSize()).size(),
                  2u);
        s.Gesture(engine::GestureType::DragEnd, {drop.x, drop.y}, s.TopStrip(nine));
        const int expected = share < 0.5f ? 3 : 4;
        EXPECT_EQ(s.board().Tableaus()[static_cast<std::size_t>(expected)].GetSize(), 2) << share;
    }
}

TEST(BoardViewTest, ADragStaysInsideTheSafeRectangle) {
    ViewScene s;
    s.Set(DropPosition());
    CardView& nine = s.ViewAt(0, 1);
    // Used here as left, right, bottom, top.
    const auto limits = s.view->Layout().GetLimits();
    s.Gesture(engine::GestureType::DragStart, s.TopStrip(nine), s.TopStrip(nine));
    const Vec3 inside{0.0f, 0.0f, 0.0f};
    s.Gesture(engine::GestureType::Drag, {inside.x, inside.y}, s.TopStrip(nine));
    ASSERT_TRUE(Near(nine.GetTransformPosition(), inside));
    // Each point lies 0.2 units past one edge. The card is not slid along the edge: such a move is
    // ignored and it stays where the last accepted one put it, here the centre.
    for (const Vec2 outside : {Vec2{0.0f, limits[3] + 0.2f}, Vec2{limits[1] + 0.2f, 0.0f},
                               Vec2{limits[0] - 0.2f, 0.0f}, Vec2{0.0f, limits[2] - 0.2f}}) {
        s.Gesture(engine::GestureType::Drag, outside, s.TopStrip(nine));
        EXPECT_TRUE(Near(nine.GetTransformPosition(), inside)) << outside.x << "," << outside.y;
    }
}

TEST(BoardViewTest, TapsOnFaceDownCardsDoNothingAndStockTapsDealWithTapToMoveOff) {
    ViewScene s;
    s.host.tapToMove = false;
    Layout layout = DropPosition();
    // Column 0 gets a second face-down card, so that the tapped one is covered by another that is
    // face down too.
    layout.columns[0] = "#5C #6C 9S";
    s.Set(layout);
    CardView& faceDown = s.ViewAt(0, 0);
    const Vec2 strip = s.TopStrip(faceDown);
    s.Gesture(engine::GestureType::Tap, strip, strip);
    EXPECT_EQ(s.state.Moves(), 0);
    // Tap-to-move off: a face-up card stays too.
    CardView& nine = s.ViewAt(0, 2);
    s.Gesture(engine::GestureType::Tap, s.TopStrip(nine), s.TopStrip(nine));
    EXPECT_EQ(s.state.Moves(), 0);
    // Dealing does not depend on the tap-to-move setting, and the ten dealt cards count as a
    // single move.
    EXPECT_TRUE(s.view->ScriptStockTap());
    EXPECT_EQ(s.board().Stocks()[0].GetSize(), 0);
    EXPECT_EQ(s.state.Moves(), 1);
    EXPECT_FALSE(s.view->ScriptTap(0, 0));
}

TEST(BoardViewTest, TapToMoveMovesTheTappedCard) {
    ViewScene s;
    s.Set(DropPosition());
    // The 9S could go on any of the three tens or to an empty column, so the test asks just that
    // it left column 0 and not where it went.
    EXPECT_TRUE(s.view->ScriptTap(0, 1));
    EXPECT_EQ(s.board().Tableaus()[0].GetSize(), 1);
    EXPECT_EQ(s.host.Count("card_pickup"), 1);
}

TEST(BoardViewTest, AStockDealFliesOneCardToEachColumnFaceUp) {
    ViewScene s;
    s.Set(DropPosition());
    // A copy, since the deal empties the stock pile while its cards are still needed below.
    const Pile packet = s.board().Stocks()[0];
    ASSERT_TRUE(s.view->ScriptStockTap());
    for (const Card& card : packet.Cards()) {
        CardView* view = s.view->FindCardView(card.ID());
        EXPECT_TRUE(view->IsMoving()) << card.ToString();
    }
    s.Seconds(0.6);
    // Empty columns get a card as well: column 6 goes from none to one, column 0 from two to
    // three.
    for (int c = 0; c < 10; ++c) {
        const Pile& column = s.board().Tableaus()[static_cast<std::size_t>(c)];
        CardView& top = s.ViewAt(c, column.GetSize() - 1);
        EXPECT_TRUE(Near(top.GetTransformPosition(), s.PlaceOf(c, column.GetSize() - 1), 1e-6f));
        EXPECT_TRUE(top.FaceShown()) << c;
        EXPECT_FALSE(top.IsFlipping());
    }
}

TEST(BoardViewTest, ScriptedDragsAnswerWhetherTheBoardTookTheMove) {
    ViewScene s;
    s.Set(DropPosition());
    EXPECT_FALSE(s.view->ScriptDrag(0, 5, 1)) << "9S does not go on a king";
    EXPECT_EQ(s.host.Count("card_wrong"), 1);
    s.Seconds(0.5);
    EXPECT_TRUE(s.view->ScriptDrag(0, 1, 1));
    EXPECT_EQ(s.board().Tableaus()[1].GetSize(), 3);
    // A script does not wait for the flights: the 9S still flying onto the TH moves on at once.
    CardView& nine = *s.view->FindCardView(s.CardAt(1, 2).ID());
    // Lifts the card one unit off its place and sends it back, a flight of 0.1 s, so that it is
    // certainly in the air when the next script takes it.
    nine.SetTransformPosition(nine.GetTransformPosition() + Vec3{0.0f, 1.0f, 0.0f});
    nine.MoveToPosition();
    ASSERT_TRUE(nine.IsMoving());
    EXPECT_TRUE(s.view->ScriptDrag(1, 3, 1));
    EXPECT_EQ(s.board().Tableaus()[3].GetSize(), 2);
    EXPECT_FALSE(s.view->ScriptDrag(7, 1, 1)) << "an empty column has nothing to drag";
    // Columns run from 0 to 9, so 11 is answered with false like any other move that can't be
    // made.
    EXPECT_FALSE(s.view->ScriptDrag(11, 1, 1));
    // Column 3 holds TC and 9S by now, and three cards are asked for.
    EXPECT_FALSE(s.view->ScriptDrag(3, 1, 3)) << "more cards than the column holds";
}

TEST(BoardViewTest, TheOpeningDealFliesCardsRowByRowFromTheDealPosition) {
    ViewScene s;
    ASSERT_TRUE(s.component->CreateCardsFromDeck(testing::RandomDeck(DealSuitType::Four, 7), true));
    s.component->DealCards();
    // Brings the views up to date without letting time pass, so the cards are seen before any has
    // left the deal position.
    s.view->Sync();
    const Vec3 deal = s.view->Layout().GetDealPosition();
    for (int c = 0; c < 10; ++c) {
        EXPECT_TRUE(s.view->IsHeld(s.CardAt(c, 0).ID()));
        EXPECT_TRUE(Near(s.ViewAt(c, 0).GetTransformPosition(), deal));
    }
    // The first row leaves within about a second of the start, so a few frames past it the first
    // card is released while the fifth card of column 9 is still held.
    s.Seconds(1.0 + 5 * kFrame);
    // The first row is under way, the last not yet.
    EXPECT_FALSE(s.view->IsHeld(s.CardAt(0, 0).ID()));
    EXPECT_TRUE(s.view->IsHeld(s.CardAt(9, 4).ID()));
    s.Seconds(2.0);
    EXPECT_EQ(s.board().Phase(), GameBoardState::Playing);
    for (int c = 0; c < 10; ++c) {
        // The top row is read from the board for each column, so the check does not assume that
        // they are equally long.
        const int top = s.board().Tableaus()[static_cast<std::size_t>(c)].GetSize() - 1;
        EXPECT_TRUE(Near(s.ViewAt(c, top).GetTransformPosition(), s.PlaceOf(c, top), 1e-6f));
        EXPECT_TRUE(s.ViewAt(c, top).FaceShown()) << c;
        EXPECT_FALSE(s.ViewAt(c, 0).FaceShown()) << c;
    }
    const Card& stockCard = s.board().Stocks()[4].Cards().front();
    EXPECT_TRUE(Near(s.view->FindCardView(stockCard.ID())->GetTransformPosition(),
                     s.view->Layout().GetPilePosition(PileType::Stock, 4), 1e-6f));
    EXPECT_TRUE(s.view->AreasShown());
}

TEST(BoardViewTest, ACompletedSuitFliesToTheFoundationKingFirst) {
    ViewScene s;
    Layout layout;
    // Twelve hearts from king to two lie in column 0, and the ace in column 1 completes the
    // thirteen. A face-down card under each shows what a column does once it is uncovered.
    layout.columns = {
        "#5C KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H", "#9D AH", "", "", "", "", "", "", "", ""};
    s.Set(layout);
    // Both IDs are taken now because the run leaves its column as soon as the suit is complete.
    const int king = s.CardAt(0, 1).ID();
    const int ace = s.CardAt(1, 1).ID();
    ASSERT_TRUE(s.view->ScriptDrag(1, 0, 1));
    s.Seconds(0.5 + 2 * kFrame);
    // The run has gone to slot 0; the King leaves first, the Ace waits its turn.
    EXPECT_EQ(s.board().Foundations()[0].GetSize(), 13);
    // Another 0.03 s is enough to release the king but not the ace, which is the last of the
    // thirteen to go.
    s.Seconds(0.03);
    EXPECT_FALSE(s.view->IsHeld(king));
    EXPECT_TRUE(s.view->IsHeld(ace));
    s.Seconds(1.0);
    const Vec3 slot = s.view->Layout().GetPilePosition(PileType::Foundation, 0);
    EXPECT_TRUE(Near(s.view->FindCardView(ace)->GetTransformPosition(), slot, 1e-6f));
    EXPECT_TRUE(Near(s.view->FindCardView(king)->GetTransformPosition(), slot, 1e-6f));
    // All cards of a slot share one place, so the sorting order alone keeps the ace on top of the
    // king.
    EXPECT_GT(s.view->FindCardView(ace)->SortingOrder(),
              s.view->FindCardView(king)->SortingOrder());
    EXPECT_TRUE(s.ViewAt(0, 0).FaceShown()) << "the uncovered card turned face up";
}

TEST(BoardViewTest, HintGhostsFlyToTheTargetAndVanishAfterASecond) {
    ViewScene s;
    s.Set(DropPosition());
    s.component->ShowHint(false);
    // A copy of the list. The view's own list loses ghosts as they vanish, but the test still has
    // to ask the first one whether it has despawned.
    const auto ghosts = s.view->LiveHintCards();
    ASSERT_FALSE(ghosts.empty());
    const Move first = s.board().HintMoves().front();
    const Pile& target = s.board().Tableaus()[first.To];
    // The row after the target's last card, where the real card would land if the hint were
    // played.
    const Vec3 landing = s.PlaceOf(first.To, target.GetSize());
    // The ghost has arrived by about 0.73 s and is gone by about 1.08 s, so it rests on the target
    // for a moment.
    s.Seconds(0.7 + 2 * kFrame);
    EXPECT_TRUE(Near(ghosts.front()->Object().LocalPosition(), landing, 1e-5f));
    EXPECT_GE(ghosts.front()->Order(), CardView::MoveLayer);
    s.Seconds(0.35);
    EXPECT_TRUE(ghosts.front()->Despawned());
    // The real card of the hint glows.
    EXPECT_FALSE(s.host.highlightedCards.empty());
}

TEST(BoardViewTest, AnActionDuringAHintRemovesItsGhostsAtOnce) {
    ViewScene s;
    s.Set(DropPosition());
    s.component->ShowHint(false);
    ASSERT_FALSE(s.view->LiveHintCards().empty());
    ASSERT_TRUE(s.view->ScriptStockTap());
    // One frame is enough here, while ghosts left alone would stay for about a second.
    s.Frames(1);
    EXPECT_TRUE(s.view->LiveHintCards().empty());
}

TEST(BoardViewTest, HighlightGlowsForTwoSecondsThenShowsTheIdleLook) {
    ViewScene s;
    s.Set(DropPosition());
    CardView& nine = s.ViewAt(0, 1);
    nine.Highlight();
    EXPECT_TRUE(nine.IsHighlighting());
    // First a look in the middle of the glow, then at 0.5 + 1.6 = 2.1 s, just past its two
    // seconds.
    s.Seconds(0.5);
    EXPECT_GT(nine.Glow(), 0.0f);
    s.Seconds(1.6);
    EXPECT_FALSE(nine.IsHighlighting());
    EXPECT_EQ(nine.Glow(), 0.0f);
    EXPECT_EQ(nine.CurrentClip(), "Card_Idle");
}

TEST(BoardViewTest, AFlipNarrowsTheCardAndEndsOnItsStatusLook) {
    ViewScene s;
    s.Set(DropPosition());
    CardView& down = s.ViewAt(0, 0);
    // The view has to know the new status before the flip, as the flip ends on the look of that
    // status. The board's own card is not changed.
    down.SetCardStatus(CardStatus::Movable);
    down.Flip();
    // At 0.1 s the card is turned almost edge-on and less than half as wide as normal; by 0.25 s
    // it is back to full width with its face shown.
    s.Seconds(0.1);
    EXPECT_LT(down.WidthFactor(), 0.5f);
    s.Seconds(0.15);
    EXPECT_FALSE(down.IsFlipping());
    EXPECT_TRUE(down.FaceShown());
    EXPECT_EQ(down.WidthFactor(), 1.0f);
}

TEST(BoardViewTest, RotationPlacesCardsAfterTheWaitAndASecondTurnRestartsIt) {
    ViewScene s;
    s.Set(DropPosition());
    CardView& nine = s.ViewAt(0, 1);
    const Vec3 portrait = nine.GetTransformPosition();
    // The layout turns at once, but the cards keep their old places until the wait is over. That
    // is why the new place can be read from the layout before the card is there.
    s.view->OnOrientationChange(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(s.view->AreaRotation(), 90.0f);
    const Vec3 landscape = s.view->Layout().GetTableauCardPosition(0, 1);
    ASSERT_FALSE(Near(portrait, landscape));
    s.Seconds(0.2);
    EXPECT_TRUE(Near(nine.GetTransformPosition(), portrait)) << "waits 0.3 s";
    // Even the same orientation again restarts the wait. 0.4 s after the first call the card has
    // still not moved, and 0.35 s after the second it has.
    s.view->OnOrientationChange(DeviceOrientation::LandscapeLeft);
    s.Seconds(0.2);
    EXPECT_TRUE(Near(nine.GetTransformPosition(), portrait)) << "the wait started again";
    s.Seconds(0.15);
    EXPECT_TRUE(Near(nine.GetTransformPosition(), landscape, 1e-6f));
    EXPECT_FALSE(nine.IsMoving()) << "placed, not flown";
    const Vec3 stock = s.view->Layout().GetPilePosition(PileType::Stock, 0);
    EXPECT_TRUE(Near(s.view->FindPileView(PileType::Stock, 0)->Position(), stock));
    s.view->OnOrientationChange(DeviceOrientation::Portrait);
    EXPECT_EQ(s.view->AreaRotation(), 0.0f);
}

TEST(BoardViewTest, AThemeLackingAFaceGivesThatCardNoFace) {
    ViewScene s;
    // The loaders build both themes in memory, the first the faces and the second the back, so the
    // test needs no image files.
    s.view->SetThemeLoaders(
        [](std::string_view) {
            // Ranks count from zero here, so 8 is the nine. Each file name carries rank0 * 4 +
            // suit: the ten of hearts gets 9 * 4 plus the number of Hearts, as checked below.
            FrontCardTheme theme;
            // Every face but the nine of spades.
            for (int rank0 = 0; rank0 < 13; ++rank0)
                for (int suit = 0; suit < 4; ++suit)
                    if (!(rank0 == 8 && suit == static_cast<int>(CardSuit::Spades)))
                        theme.Cards.Add(FrontCardTheme::CardKey(static_cast<CardSuit>(suit), rank0),
                                        "f" + std::to_string(rank0 * 4 + suit) + ".png");
            return std::optional<FrontCardTheme>(theme);
        },
        [](std::string_view) { return std::optional<BackCardTheme>(BackCardTheme{"back.png"}); });
    s.Set(DropPosition());
    // Has the cards take their images from the themes again, now that the position is set.
    s.view->UpdateGraphics();
    EXPECT_TRUE(s.ViewAt(0, 1).Front().Empty()) << "9S";
    EXPECT_EQ(s.ViewAt(0, 1).Back().Asset, "back.png");
    EXPECT_EQ(s.ViewAt(1, 1).Front().Asset,
              "f" + std::to_string(9 * 4 + static_cast<int>(CardSuit::Hearts)) + ".png");
    engine::DrawList list;
    // Drawing must cope with the missing face and still draw the rest of the board.
    s.view->Draw(list);
    EXPECT_FALSE(list.Empty());
}

TEST(BoardViewTest, PointerTargetsFollowTheCards) {
    ViewScene s;
    // A separate set of targets, so that its size counts what the view puts there and nothing
    // else.
    engine::PointerTargets targets;
    s.view->AttachPointers(targets);
    s.Set(DropPosition());
    // One target for each of the 9 column cards and the 10 stock cards.
    EXPECT_EQ(targets.Size(), 19u);
    // The strip of a covered card is its own; the card above it takes the rest.
    const auto under = targets.HitTest(s.TopStrip(s.ViewAt(0, 0)));
    const auto over = targets.HitTest(s.TopStrip(s.ViewAt(0, 1)));
    ASSERT_TRUE(under && over);
    EXPECT_NE(*under, *over);
    const Vec3 stock = s.view->Layout().GetPilePosition(PileType::Stock, 0);
    EXPECT_TRUE(targets.HitTest({stock.x, stock.y}).has_value());
    // The packet's ten cards go to the columns and their targets go with them: the stock's place
    // answers nothing any more, yet the total stays at 19.
    ASSERT_TRUE(s.view->ScriptStockTap());
    s.Seconds(0.5);
    EXPECT_FALSE(targets.HitTest({stock.x, stock.y}).has_value()) << "the dealt cards moved on";
    EXPECT_EQ(targets.Size(), 19u);
    // Detaching takes the view's targets out of the set, so the set is not left with targets of
    // cards it no longer follows.
    s.view->AttachPointers(nullptr);
    EXPECT_EQ(targets.Size(), 0u);
}

TEST(BoardViewTest, HideAndReleaseTakeTheCardsOffTheBoard) {
    ViewScene s;
    s.Set(DropPosition());
    // Drawn once before hiding, to show that the empty list afterwards comes from HideObjects and
    // not from a board with nothing to draw.
    engine::DrawList shown;
    s.view->Draw(shown);
    s.view->HideObjects();
    engine::DrawList hidden;
    s.view->Draw(hidden);
    EXPECT_TRUE(hidden.Empty());
    EXPECT_FALSE(shown.Empty());
    // Kept from before the release, since the view can no longer be found by card ID afterwards.
    // The object itself lives on in the pool, switched off.
    CardView* before = s.ViewAt(0, 1).Object().GetComponent<CardView>();
    s.view->ReleaseObjects();
    EXPECT_EQ(s.view->FindCardView(s.CardAt(0, 1).ID()), nullptr);
    EXPECT_FALSE(before->Object().ActiveSelf()) << "back in the pool";
    // The next game takes its views from the pool again.
    s.component->Init(s.state);
    s.Set(DropPosition());
    EXPECT_NE(s.view->FindCardView(s.CardAt(0, 1).ID()), nullptr);
    EXPECT_TRUE(s.ViewAt(0, 1).Object().ActiveInHierarchy());
    // The pile views from the pool have their drop areas again.
    EXPECT_TRUE(s.view->ScriptDrag(0, 1, 1));
}

TEST(BoardViewTest, TheWandsCardFliesForOneSecond) {
    ViewScene s;
    Layout layout;
    layout.columns = {"#8S 5D", "9S", "", "", "", "", "", "", "", ""};
    s.Set(layout);
    s.component->MagicWand(0.0f);
    // The wand's animation takes 2.15 s before the card moves; 0.1 s more puts the check early in
    // the flight.
    s.Seconds(2.15 + 0.1);
    ASSERT_EQ(s.board().Tableaus()[1].GetSize(), 2) << "the wand put the 8S on the 9S";
    CardView& eight = s.ViewAt(1, 1);
    EXPECT_TRUE(eight.IsMoving());
    // About 0.9 s into the flight the card still moves, at 1.1 s it has landed. By distance it
    // would have taken at most 0.3 s, so the wand's own time is used.
    s.Seconds(0.8);
    EXPECT_TRUE(eight.IsMoving());
    s.Seconds(0.2);
    EXPECT_FALSE(eight.IsMoving());
    EXPECT_TRUE(Near(eight.GetTransformPosition(), s.PlaceOf(1, 1), 1e-6f));
}

// The wand's move is seen: while its animation plays the chosen card, buried and face down
// here, is lifted above the cards covering it and glows; then it flies and lands plain.
TEST(BoardViewTest, TheWandsCardGlowsAboveTheBoardThenFliesAndLandsWithoutTheGlow) {
    ViewScene s;
    Layout layout;
    layout.columns = {"#8S 5D", "9S", "", "", "", "", "", "", "", ""};
    s.Set(layout);
    CardView& eight = s.ViewAt(0, 0);
    const CardView& five = s.ViewAt(0, 1);
    s.component->MagicWand(0.0f);
    float glow = 0.0f;
    // Steps one frame at a time for a second, well inside the 2.15 s of the animation, and keeps
    // the strongest glow seen.
    for (int frame = 0; frame < 60; ++frame) {
        s.Frames(1);
        glow = std::max(glow, eight.Glow());
    }
    EXPECT_TRUE(eight.IsChosen());
    EXPECT_GT(glow, 0.5f) << "the chosen card glows";
    EXPECT_GE(eight.Glow(), 0.6f) << "at every moment";
    EXPECT_GT(eight.SortingOrder(), five.SortingOrder()) << "above the card covering it";
    EXPECT_GE(eight.SortingOrder(), CardView::LiftLayer);
    EXPECT_FALSE(eight.IsMoving()) << "it waits for the wand's animation";
    EXPECT_TRUE(Near(eight.GetTransformPosition(), s.PlaceOf(0, 0), 1e-6f));

    // One second has passed already, so this brings the total to 2.25 s, just after the card has
    // left.
    s.Seconds(2.15 - 1.0 + 0.1);
    ASSERT_EQ(s.board().Tableaus()[1].GetSize(), 2) << "the wand put the 8S on the 9S";
    EXPECT_TRUE(eight.IsMoving()) << "then it flies";
    s.Seconds(1.0);
    EXPECT_FALSE(eight.IsMoving());
    EXPECT_TRUE(Near(eight.GetTransformPosition(), s.PlaceOf(1, 1), 1e-6f));
    // The glow is given a little time after the landing to go out before the card is compared with
    // a resting one.
    s.Seconds(0.3);
    EXPECT_FALSE(eight.IsChosen());
    EXPECT_FALSE(eight.IsHighlighting());
    EXPECT_EQ(eight.Glow(), 0.0f) << "it lands without the glow";
    EXPECT_TRUE(eight.FaceShown()) << "face up on its new column";
    EXPECT_LT(eight.SortingOrder(), CardView::MoveLayer) << "back among the resting cards";
}

}  // namespace
}  // namespace quillory::lindrel
