/*
 * Feeds mouse and touch samples to a GestureRecognizer and checks the taps and drags that come
 * out. A table of sequences checks the gesture types and that no press stays held; separate tests
 * look at positions, deltas, cancelling and the threshold. All go through Recognise, which leaves
 * the recognizer's state in place, so a test can carry on with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/GestureRecognizer.h"

namespace quillory::engine {
namespace {

// Short names for the table's rows. A sample reads as source, phase, number and position, where
// the number is a button for the mouse and a finger for touch.
constexpr auto Mouse = PointerSource::Mouse;
constexpr auto Touch = PointerSource::Touch;
constexpr auto Down = PointerPhase::Down;
constexpr auto Move = PointerPhase::Move;
constexpr auto Up = PointerPhase::Up;
constexpr auto Cancel = PointerPhase::Cancel;
constexpr auto Tap = GestureType::Tap;
constexpr auto DragStart = GestureType::DragStart;
constexpr auto Drag = GestureType::Drag;
constexpr auto DragEnd = GestureType::DragEnd;

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The expected list is the whole output, so an extra gesture also fails.
struct SequenceCase {
    std::string name;
    std::vector<PointerSample> samples;
    std::vector<GestureType> expected;
};

// Collects the output of all samples in one list and returns just the types, which are easy to
// compare. The full gestures, if asked for, replace what the caller's vector held. A press left
// open by the last sample stays open.
std::vector<GestureType> Recognise(GestureRecognizer& recognizer,
                                   const std::vector<PointerSample>& in,
                                   std::vector<Gesture>* gestures = nullptr) {
    std::vector<Gesture> out;
    for (const PointerSample& s : in) recognizer.Feed(s, out);
    std::vector<GestureType> types;
    for (const Gesture& g : out) types.push_back(g.type);
    if (gestures) *gestures = out;
    return types;
}

class GestureSequence : public testing::TestWithParam<SequenceCase> {};

// The default threshold is 10 pixels: moves of 10 or more start a drag.
TEST_P(GestureSequence, GivesTheExpectedGestures) {
    GestureRecognizer recognizer;
    EXPECT_EQ(Recognise(recognizer, GetParam().samples), GetParam().expected);
    // An ignored button or second finger must not leave a press behind either.
    EXPECT_FALSE(recognizer.IsPressed());
}

// From (100, 100), the points (109, 100), (100, 109.5) and (106, 107) are at most 9.5 pixels away,
// so that press stays a tap. From (0, 0), (6, 7) is about 9.2 away and (6, 8) exactly 10, so the
// second move starts the drag. The move that starts a drag gives both DragStart and Drag, so
// press, one long move and release give three gestures.
INSTANTIATE_TEST_SUITE_P(
    , GestureSequence,
    testing::Values(
        SequenceCase{"MousePressAndReleaseInPlaceIsATap",
                     {{Mouse, Down, 1, {100, 100}}, {Mouse, Up, 1, {100, 100}}},
                     {Tap}},
        SequenceCase{"MovingLessThanTheThresholdIsStillATap",
                     {{Mouse, Down, 1, {100, 100}},
                      {Mouse, Move, 1, {109, 100}},
                      {Mouse, Move, 1, {100, 109.5f}},
                      {Mouse, Up, 1, {106, 107}}},
                     {Tap}},
        SequenceCase{"MovingExactlyTheThresholdStartsADrag",
                     {{Mouse, Down, 1, {100, 100}},
                      {Mouse, Move, 1, {110, 100}},
                      {Mouse, Up, 1, {110, 100}}},
                     {DragStart, Drag, DragEnd}},
        SequenceCase{"DiagonalDistanceCountsNotEachAxis",
                     {{Mouse, Down, 1, {0, 0}},
                      {Mouse, Move, 1, {6, 7}},
                      {Mouse, Move, 1, {6, 8}},
                      {Mouse, Up, 1, {6, 8}}},
                     {DragStart, Drag, DragEnd}},
        SequenceCase{"EveryMoveAfterTheStartIsADragEvenBackInsideTheThreshold",
                     {{Mouse, Down, 1, {100, 100}},
                      {Mouse, Move, 1, {120, 100}},
                      {Mouse, Move, 1, {101, 100}},
                      {Mouse, Move, 1, {100, 100}},
                      {Mouse, Up, 1, {100, 100}}},
                     {DragStart, Drag, Drag, Drag, DragEnd}},
        SequenceCase{"OtherMouseButtonsAreIgnored",
                     {{Mouse, Down, 3, {100, 100}},
                      {Mouse, Move, 3, {150, 100}},
                      {Mouse, Up, 3, {150, 100}}},
                     {}},
        SequenceCase{
            "MouseMovesWithoutAPressAreIgnored",
            {{Mouse, Move, 1, {0, 0}}, {Mouse, Move, 1, {50, 50}}, {Mouse, Up, 1, {50, 50}}},
            {}},
        SequenceCase{"TouchTap", {{Touch, Down, 7, {10, 10}}, {Touch, Up, 7, {12, 10}}}, {Tap}},
        SequenceCase{"TouchDrag",
                     {{Touch, Down, 7, {10, 10}},
                      {Touch, Move, 7, {10, 40}},
                      {Touch, Move, 7, {10, 60}},
                      {Touch, Up, 7, {10, 60}}},
                     {DragStart, Drag, Drag, DragEnd}},
        SequenceCase{"ASecondFingerIsIgnoredWhileTheFirstIsDown",
                     {{Touch, Down, 1, {10, 10}},
                      {Touch, Down, 2, {200, 200}},
                      {Touch, Move, 2, {300, 300}},
                      {Touch, Up, 2, {300, 300}},
                      {Touch, Up, 1, {10, 10}}},
                     {Tap}},
        SequenceCase{"AFingerThatWentDownSecondStaysIgnoredAfterTheFirstLifts",
                     {{Touch, Down, 1, {10, 10}},
                      {Touch, Down, 2, {200, 200}},
                      {Touch, Up, 1, {10, 10}},
                      {Touch, Move, 2, {300, 300}},
                      {Touch, Up, 2, {300, 300}}},
                     {Tap}},
        SequenceCase{"MouseIsIgnoredWhileATouchIsDown",
                     {{Touch, Down, 1, {10, 10}},
                      {Mouse, Down, 1, {10, 10}},
                      {Mouse, Move, 1, {90, 10}},
                      {Mouse, Up, 1, {90, 10}},
                      {Touch, Up, 1, {10, 10}}},
                     {Tap}},
        SequenceCase{"CancelDuringADragEndsIt",
                     {{Mouse, Down, 1, {0, 0}}, {Mouse, Move, 1, {30, 0}}, {Mouse, Cancel, 1, {}}},
                     {DragStart, Drag, DragEnd}},
        SequenceCase{"CancelBeforeADragDropsThePressWithoutATap",
                     {{Touch, Down, 1, {0, 0}}, {Touch, Cancel, 1, {}}, {Touch, Up, 1, {0, 0}}},
                     {}},
        SequenceCase{"ANewPressAfterAReleaseStartsAfresh",
                     {{Mouse, Down, 1, {0, 0}},
                      {Mouse, Move, 1, {50, 0}},
                      {Mouse, Up, 1, {50, 0}},
                      {Mouse, Down, 1, {50, 0}},
                      {Mouse, Up, 1, {55, 0}}},
                     {DragStart, Drag, DragEnd, Tap}}),
    [](const auto& info) { return info.param.name; });

TEST(GestureRecognizer, DragPositionsAndDeltasFollowThePointer) {
    GestureRecognizer recognizer;
    std::vector<Gesture> g;
    Recognise(recognizer,
              {{Touch, Down, 4, {100, 200}},
               {Touch, Move, 4, {104, 200}},
               {Touch, Move, 4, {115, 205}},
               {Touch, Move, 4, {130, 190}},
               {Touch, Up, 4, {131, 191}}},
              &g);
    // The move to (104, 200) is only 4 pixels from the press and gives nothing. The lines below
    // index into g, so a wrong size must stop the test.
    ASSERT_EQ(g.size(), 4u);
    // The drag starts where the press went down; the first Drag carries all movement so far.
    EXPECT_EQ(g[0].position, (Vec2{100, 200}));
    EXPECT_EQ(g[1].position, (Vec2{115, 205}));
    // Measured from the press at (100, 200); from the sample before, (104, 200), it would be (11,
    // 5) and the first 4 pixels would be lost.
    EXPECT_EQ(g[1].delta, (Vec2{15, 5}));
    EXPECT_EQ(g[2].delta, (Vec2{15, -15}));
    EXPECT_EQ(g[3].type, DragEnd);
    EXPECT_EQ(g[3].position, (Vec2{131, 191}));
    // Lifting gives no Drag of its own, so DragEnd carries the last step. The deltas then add up
    // to the whole way from the press: 15 + 15 + 1 = 31 and 5 - 15 + 1 = -9.
    EXPECT_EQ(g[3].delta, (Vec2{1, 1}));
    EXPECT_FALSE(g[3].cancelled);
    for (const Gesture& each : g) {
        EXPECT_EQ(each.pressPosition, (Vec2{100, 200}));
        EXPECT_EQ(each.source, Touch);
    }
}

TEST(GestureRecognizer, ACancelledDragEndsWhereThePointerWasLastSeen) {
    GestureRecognizer recognizer;
    std::vector<Gesture> g;
    Recognise(recognizer, {{Mouse, Down, 1, {0, 0}}, {Mouse, Move, 1, {40, 0}}}, &g);
    std::vector<Gesture> out;
    // The drag is still open, as no Up was fed. Cancel is given no position, so the end has to use
    // the last one the recognizer saw.
    recognizer.Cancel(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, DragEnd);
    EXPECT_TRUE(out[0].cancelled);
    EXPECT_EQ(out[0].position, (Vec2{40, 0}));
    EXPECT_FALSE(recognizer.IsDragging());
}

TEST(GestureRecognizer, TheThresholdCanBeChanged) {
    GestureRecognizer recognizer(30.0f);
    // The same 20 pixels are below a threshold of 30 and above one of 5, so the threshold alone
    // decides between tap and drag.
    const std::vector<PointerSample> move20{
        {Mouse, Down, 1, {0, 0}}, {Mouse, Move, 1, {20, 0}}, {Mouse, Up, 1, {20, 0}}};
    EXPECT_EQ(Recognise(recognizer, move20), std::vector<GestureType>{Tap});
    recognizer.SetDragThreshold(5.0f);
    EXPECT_EQ(Recognise(recognizer, move20), (std::vector<GestureType>{DragStart, Drag, DragEnd}));
}

}  // namespace
}  // namespace quillory::engine
