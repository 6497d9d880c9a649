/*
 * Checks rectangular trigger areas that are queried by box, layer mask and depth. The fixture adds
 * the same four areas before each test, and every area carries an owner number that Owners pulls
 * out of the hits for comparison. Overlap takes just a box and a mask, while BoxCast also starts
 * at a z, moves along it and reports the gap it crossed. One table asks both queries about the
 * same boxes, and a second varies the start and reach of the cast.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/sdl/TriggerAreas.h"

namespace quillory::engine {
namespace {

// Keeps the order of the hits and any duplicates, so comparing the result also checks the ordering
// and that no area is reported twice.
std::vector<std::uint64_t> Owners(const std::vector<TriggerHit>& hits) {
    std::vector<std::uint64_t> owners;
    for (const TriggerHit& h : hits) owners.push_back(h.owner);
    return owners;
}

// A layer number is a bit position in the mask: layer 3 gives 8, layer 5 gives 32, and both
// together give 40.
constexpr std::uint32_t Columns = 1u << 3;
constexpr std::uint32_t Slots = 1u << 5;

// Three columns 1 unit wide side by side (x = 0, 1, 2) on layer 3, and a foundation slot on
// layer 5 overlapping the first column's top.
class TriggerAreasFixture : public testing::Test {
protected:
    void SetUp() override {
        // A rect is centre then size, so this column spans x -0.5 to 0.5 and y -2 to 2 and shares
        // the edge x = 0.5 with the next one. The slot spans y 1.75 to 2.25, which overlaps this
        // column between 1.75 and 2.
        column0 = areas.Add({{{0, 0}, {1, 4}}, 2.0f, 0.025f, 3, 100});
        column1 = areas.Add({{{1, 0}, {1, 4}}, 2.0f, 0.025f, 3, 101});
        column2 = areas.Add({{{2, 0}, {1, 4}}, 2.0f, 0.025f, 3, 102});
        slot = areas.Add({{{0, 2}, {0.5f, 0.5f}}, 0.0f, 0.025f, 5, 200});
    }
    TriggerAreas areas;
    TriggerAreaId column0 = 0, column1 = 0, column2 = 0, slot = 0;
};

struct OverlapCase {
    // Becomes the last part of the test's name, so it must be unique within the table and hold no
    // spaces or punctuation.
    const char* name;
    CenteredRect box;
    std::uint32_t mask;
    std::vector<std::uint64_t> owners;
};

class OverlapQuery : public TriggerAreasFixture, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapQuery, FindsEachOverlappedAreaOnce) {
    EXPECT_EQ(Owners(areas.Overlap(GetParam().box, GetParam().mask)), GetParam().owners);
    // Cast along the viewing axis from in front of everything, the same areas are met.
    std::vector<std::uint64_t> cast = Owners(
        areas.BoxCast(GetParam().box, -1.0f, 0.05f, TriggerAreas::Unlimited, GetParam().mask));
    // The cast returns the nearest area first, which puts slot 200 before column 100. Sorting by
    // owner lets one expected list serve both queries.
    std::sort(cast.begin(), cast.end());
    EXPECT_EQ(cast, GetParam().owners);
}

INSTANTIATE_TEST_SUITE_P(
    , OverlapQuery,
    testing::Values(
        OverlapCase{"InsideOneColumn", {{0, 0}, {0.3f, 0.5f}}, Columns, {100}},
        OverlapCase{"StraddlingTwoColumns", {{0.5f, 0}, {0.3f, 0.5f}}, Columns, {100, 101}},
        OverlapCase{"WiderThanAllColumns", {{1, 0}, {5, 0.5f}}, Columns, {100, 101, 102}},
        OverlapCase{"OnlyTouchingTheLeftEdgeIsNoOverlap", {{-0.75f, 0}, {0.5f, 0.5f}}, Columns, {}},
        OverlapCase{"OnlyTouchingTheRightEdgeIsNoOverlap", {{2.75f, 0}, {0.5f, 0.5f}}, Columns, {}},
        OverlapCase{"OnlyTouchingTheTopEdgeIsNoOverlap", {{1, 2.25f}, {0.5f, 0.5f}}, Columns, {}},
        OverlapCase{
            "OnlyTouchingTheBottomEdgeIsNoOverlap", {{1, -2.25f}, {0.5f, 0.5f}}, Columns, {}},
        OverlapCase{"BelowEverything", {{1, -3}, {0.3f, 0.5f}}, Columns, {}},
        OverlapCase{"TheMaskSelectsLayers", {{0, 2}, {0.3f, 0.5f}}, Slots, {200}},
        OverlapCase{
            "BothLayersWithBothBits", {{0, 1.9f}, {0.3f, 0.5f}}, Columns | Slots, {100, 200}},
        OverlapCase{"NoLayerNoHit", {{0, 0}, {0.3f, 0.5f}}, 0u, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TriggerAreasFixture, DisabledAndRemovedAreasAreNotFound) {
    // Spans x -1.5 to 3.5 but only y -0.25 to 0.25, so it crosses all three columns and misses the
    // slot even though no mask is given.
    const CenteredRect wide{{1, 0}, {5, 0.5f}};
    areas.SetEnabled(column1, false);
    areas.Remove(column2);
    EXPECT_EQ(Owners(areas.Overlap(wide)), (std::vector<std::uint64_t>{100}));
    areas.SetEnabled(column1, true);
    EXPECT_EQ(Owners(areas.Overlap(wide)), (std::vector<std::uint64_t>{100, 101}));
    EXPECT_EQ(areas.Find(column2), nullptr);
    // Unknown ids are ignored rather than touching another area.
    areas.Remove(column2);
    areas.SetEnabled(999, false);
    // Four were added and one removed; the second Remove and the unknown id changed nothing.
    EXPECT_EQ(areas.Size(), 3u);
}

TEST_F(TriggerAreasFixture, MovedAreasAreFoundAtTheirNewPlace) {
    areas.SetRect(slot, {{5, 5}, {1, 1}});
    EXPECT_EQ(Owners(areas.Overlap({{5, 5}, {0.1f, 0.1f}})), (std::vector<std::uint64_t>{200}));
    // The mask is needed here: this box spans y 1.95 to 2.05 and would otherwise meet the top of
    // column 0.
    EXPECT_TRUE(areas.Overlap({{0, 2}, {0.1f, 0.1f}}, Slots).empty());
}

struct CastCase {
    const char* name;
    float z;
    float maxDistance;
    std::vector<std::uint64_t> owners;
};

class BoxCastDepth : public TriggerAreasFixture, public testing::WithParamInterface<CastCase> {};

// The box overlaps column 0 (z = 2) and the slot (z = 0) in x and y.
TEST_P(BoxCastDepth, MeetsOnlyAreasWithinReachNearestFirst) {
    const CenteredRect box{{0, 1.9f}, {0.3f, 0.5f}};
    EXPECT_EQ(Owners(areas.BoxCast(box, GetParam().z, 0.05f, GetParam().maxDistance)),
              GetParam().owners);
}

// A cast reaches an area once the gap between the facing sides is covered. From z = -1 to the
// column at 2 that is 3 - 0.0125 - 0.025 = 2.9625, so 2.95 misses and 2.97 hits. The slot's gap is
// 0.9625, within the short cast's 1.0.
INSTANTIATE_TEST_SUITE_P(
    , BoxCastDepth,
    testing::Values(CastCase{"UnlimitedFromTheFrontMeetsBothNearestFirst",
                             -1.0f,
                             TriggerAreas::Unlimited,
                             {200, 100}},
                    CastCase{"StartingInsideTheSlotMeetsItAtZero", 0.0f, 0.0f, {200}},
                    CastCase{"ShortCastStopsBeforeTheColumn", -1.0f, 1.0f, {200}},
                    CastCase{"JustShortOfTheColumnsNearFace", -1.0f, 2.95f, {200}},
                    CastCase{"ReachingTheColumnsNearFace", -1.0f, 2.97f, {200, 100}},
                    CastCase{"AreasBehindTheStartAreMissed", 3.0f, TriggerAreas::Unlimited, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TriggerAreasFixture, CastDistanceIsTheGapToTheAreasNearFace) {
    const auto hits = areas.BoxCast({{1, 0}, {0.3f, 0.5f}}, 0.0f, 0.05f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].id, column1);
    // Half the area's thickness of 0.025 and half the box's depth of 0.05 come off the distance
    // between centres, leaving 1.9625.
    EXPECT_NEAR(hits[0].distance, 2.0f - 0.0125f - 0.025f, 1e-6f);
}

}  // namespace
}  // namespace quillory::engine
