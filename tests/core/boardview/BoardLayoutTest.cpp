/*
 * Checks how the board layout turns a screen's orientation and ratio into positions for columns,
 * stock and foundation. Init selects the case, and UpdateTableauPositions then spaces each
 * column's rows from its piles, squeezing the columns that are too tall. The squeeze tests use a
 * small case loaded through JSON, while later tests use the built-in numbers and hold them against
 * screen edges and the shipped asset. World y grows upwards, so a card further down a column has a
 * smaller y, and positions are card centres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/boardview/BoardLayout.h"
#include "engine/json/Record.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

using engine::DeviceOrientation;
using Ratio = BoardLayout::DeviceRatio;

// One case whose numbers are easy to follow by hand: cards 0.5 × 0.7, a safe rectangle whose
// top is at 3 and whose height the test chooses, steps 0.2 / 0.07 with floors 0.12 / 0.03.
BoardLayout LayoutWithHeight(float height) {
    BoardLayout layout = BoardLayout::BuiltIn();
    GridRatioData data;
    data.Name = "test";
    // The rectangle's y is its top edge and the height runs downwards: a height of 4 puts the
    // bottom at 3 - 4 = -1. The left edge is -2.75 and the right edge -2.75 + 5.5 = 2.75.
    data.SafeWorldRect = {-2.75f, 3.0f, 5.5f, height};
    data.TableauShowSpace = 0.2f;
    data.TableauHiddenSpace = 0.07f;
    data.TableauMinShowSpace = 0.12f;
    data.TableauMinHiddenSpace = 0.03f;
    // The layout is filled twice: first with the built-in values, then with a text that gives the
    // cell size and both orientations.
    std::string json = engine::json::ToJson(layout);
    BoardLayout custom;
    EXPECT_TRUE(engine::json::FromJson(json, custom));
    GridOrientationData both{data, data, data};
    // Every case of the layout becomes the test case.
    std::string text =
        "{\"_CellSize\":{\"x\":0.5,\"y\":0.7},\"_PortraitData\":" + engine::json::ToJson(both) +
        ",\"_LandscapeData\":" + engine::json::ToJson(both) + "}";
    EXPECT_TRUE(engine::json::FromJson(text, custom));
    // Init has to follow the parse, so that the case it selects already holds the test's numbers.
    // Portrait and Wide are an arbitrary pick, as all the cases are equal here.
    custom.Init(DeviceOrientation::Portrait, Ratio::Wide);
    return custom;
}

// Ten columns; `long` holds `hidden` face-down cards under `shown` face-up ones.
std::vector<Pile> Columns(int column, int hidden, int shown, int neighbourCards = 3) {
    std::vector<Pile> piles;
    int next = 0;
    for (int c = 0; c < 10; ++c) {
        std::string cards;
        // The column to the right of the long one gets one face-down card and neighbourCards - 1
        // face-up ones, by default 1 and 2. The remaining columns stay empty, and a long column 9
        // would have no neighbour.
        const int down = c == column ? hidden : (c == column + 1 ? 1 : 0);
        const int up = c == column ? shown : (c == column + 1 ? neighbourCards - 1 : 0);
        for (int i = 0; i < down; ++i) cards += "#5C ";
        for (int i = 0; i < up; ++i) cards += "9H ";
        piles.push_back(testing::MakePile(PileType::Tableau, c, cards, next));
    }
    return piles;
}

// The height is the input and the other three are the expected results. The full column height is
// one card plus the steps: 0.7 + 6 * 0.07 + 19 * 0.2 = 4.92, so a height of 5 needs no round.
struct SqueezeCase {
    float height;
    int rounds;
    float show;
    float hide;
};

// A column of 6 face-down and 20 face-up cards is 4.92 tall at the full steps; each round takes
// 0.8 of the face-up step and 0.85 of the face-down one, never below 0.12 and 0.03.
class Squeeze : public ::testing::TestWithParam<SqueezeCase> {};

TEST_P(Squeeze, ShrinksTheStepsOfALongColumnUntilItsLastCardFits) {
    const SqueezeCase c = GetParam();
    BoardLayout layout = LayoutWithHeight(c.height);
    layout.UpdateTableauPositions(Columns(2, 6, 20));
    EXPECT_EQ(layout.SqueezeRounds(2), c.rounds);
    EXPECT_NEAR(layout.ShowStep(2), c.show, 1e-5f);
    EXPECT_NEAR(layout.HiddenStep(2), c.hide, 1e-5f);
    // The rectangle's top edge; the first card's centre lies half a card, 0.35, below it.
    const float top = 3.0f;
    const float lastCentre = layout.GetTableauCardPosition(2, 25).y;
    EXPECT_NEAR(layout.GetTableauCardPosition(2, 0).y, top - 0.35f, 1e-5f);
    // A step belongs to the card above it. The last of the 26 cards, row 25, therefore lies below
    // six face-down steps and 19 face-up ones, not 20.
    EXPECT_NEAR(lastCentre, top - 0.35f - 6 * c.hide - 19 * c.show, 1e-4f);
    // A column that used up all the rounds may still be too tall, so the fit is not demanded of
    // it. At a height of 3 the floors give 0.7 + 6 * 0.03 + 19 * 0.12 = 3.16.
    if (c.rounds < BoardLayout::MaxSqueezeRounds) {
        EXPECT_GT(lastCentre - 0.35f, top - c.height) << "the last card fits";
    }
    // The neighbour (one face-down, two face-up cards) keeps the full steps.
    EXPECT_EQ(layout.SqueezeRounds(3), 0);
    // Squeezing is decided per column: the long column 2 leaves the steps of column 3 alone. Row 0
    // is the face-down card, so the gap below it is the small one.
    EXPECT_NEAR(layout.GetTableauCardPosition(3, 1).y - layout.GetTableauCardPosition(3, 2).y, 0.2f,
                1e-5f);
    EXPECT_NEAR(layout.GetTableauCardPosition(3, 0).y - layout.GetTableauCardPosition(3, 1).y,
                0.07f, 1e-5f);
}

// At 3.5 the first round leaves 0.7 + 6 * 0.0595 + 19 * 0.16 = 4.097, still too tall, and the
// second gives about 3.435, which fits. At 3.3 a third round would take the face-up step to
// 0.1024, so the floor of 0.12 holds it, and the column comes to about 3.238.
INSTANTIATE_TEST_SUITE_P(BoardLayout, Squeeze,
                         ::testing::Values(SqueezeCase{5.0f, 0, 0.2f, 0.07f},
                                           SqueezeCase{4.5f, 1, 0.16f, 0.0595f},
                                           SqueezeCase{3.5f, 2, 0.128f, 0.050575f},
                                           SqueezeCase{3.3f, 3, 0.12f, 0.04298875f},
                                           // Never fits: ten rounds, both steps at their floors.
                                           SqueezeCase{3.0f, 10, 0.12f, 0.03f}));

// The column's cards fill rows 0 to 25, so rows 26 to 37 hold none but still get positions. The
// height of 3.5 takes two rounds, hence the step of 0.2 * 0.8 * 0.8 = 0.128.
TEST(BoardLayout, SpareRowsAboveTheTopCardAreSpacedByTheFaceUpStep) {
    BoardLayout layout = LayoutWithHeight(3.5f);
    layout.UpdateTableauPositions(Columns(2, 6, 20));
    // Squeezed column: its spare rows use the squeezed face-up step.
    for (int row = 26; row <= 37; ++row)
        EXPECT_NEAR(
            layout.GetTableauCardPosition(2, row - 1).y - layout.GetTableauCardPosition(2, row).y,
            0.128f, 1e-5f)
            << "row " << row;
    // An empty column's rows start at the top, a face-up step apart.
    EXPECT_NEAR(layout.GetTableauCardPosition(7, 0).y, 2.65f, 1e-5f);
    EXPECT_NEAR(layout.GetTableauCardPosition(7, 0).y - layout.GetTableauCardPosition(7, 11).y,
                11 * 0.2f, 1e-4f);
}

// Each column gets a tenth of the width, 0.55, and its cards are centred in it: column 0 at
// -2.475, column 9 at 2.475. No piles are passed in, so the positions must be there after Init
// alone.
TEST(BoardLayout, ColumnsShareTheSafeWidthEqually) {
    BoardLayout layout = LayoutWithHeight(5.0f);
    for (int x = 0; x < 10; ++x) {
        EXPECT_NEAR(layout.CreatePilePosition(x), -2.75f + 0.55f * (x + 0.5f), 1e-5f);
        EXPECT_NEAR(layout.GetTableauCardPosition(x, 0).x, layout.CreatePilePosition(x), 1e-6f);
    }
}

// The order of the four values is left, right, bottom, top.
TEST(BoardLayout, LimitsAreTheSafeRectangleEdges) {
    BoardLayout layout = LayoutWithHeight(4.0f);
    const auto limits = layout.GetLimits();
    EXPECT_FLOAT_EQ(limits[0], -2.75f);
    EXPECT_FLOAT_EQ(limits[1], 2.75f);
    EXPECT_FLOAT_EQ(limits[2], -1.0f);
    EXPECT_FLOAT_EQ(limits[3], 3.0f);
}

// An index out of range yields the origin rather than an error. The valid ranges end at column 9,
// row 49, foundation 7 and stock 4.
TEST(BoardLayout, PositionsOutsideTheGridAreZero) {
    BoardLayout layout = BoardLayout::BuiltIn();
    const engine::Vec3 zero{};
    for (auto [x, row] : std::vector<std::pair<int, int>>{{-1, 0}, {10, 0}, {0, -1}, {0, 50}})
        EXPECT_EQ(layout.GetTableauCardPosition(x, row), zero) << x << "," << row;
    // The far corner of the grid is in range and already has a place, although no piles have been
    // given to the layout.
    EXPECT_NE(layout.GetTableauCardPosition(9, 49), zero);
    EXPECT_EQ(layout.GetPilePosition(PileType::Tableau, 10), zero);
    EXPECT_EQ(layout.GetPilePosition(PileType::Tableau, -1), zero);
    EXPECT_EQ(layout.GetPilePosition(PileType::Foundation, 8), zero);
    EXPECT_EQ(layout.GetPilePosition(PileType::Stock, 5), zero);
    EXPECT_EQ(layout.GetPilePosition(PileType::Undefined, 0), zero);
}

// The 60 cards exceed the grid's 50 rows. The surplus must not spoil the last row, which still has
// to lie below the one before it.
TEST(BoardLayout, ALongerColumnThanTheGridKeepsItsLastRows) {
    BoardLayout layout = LayoutWithHeight(3.0f);
    layout.UpdateTableauPositions(Columns(0, 5, 55));
    const float last = layout.GetTableauCardPosition(0, 49).y;
    EXPECT_TRUE(std::isfinite(last));
    EXPECT_LT(last, layout.GetTableauCardPosition(0, 48).y);
}

struct CaseChoice {
    DeviceOrientation orientation;
    Ratio ratio;
    const char* name;
};

class ScreenData : public ::testing::TestWithParam<CaseChoice> {};

// GetScreenData looks the case up from its two arguments, so no Init is needed before it.
TEST_P(ScreenData, PicksTheCaseOfTheOrientationAndRatio) {
    const CaseChoice c = GetParam();
    const BoardLayout layout = BoardLayout::BuiltIn();
    EXPECT_EQ(layout.GetScreenData(c.orientation, c.ratio).Name, c.name);
}

// Only the two landscape orientations lead to landscape data; upside down, face up and unknown
// fall back to portrait. A ratio of None takes the ultra-wide case.
INSTANTIATE_TEST_SUITE_P(
    BoardLayout, ScreenData,
    ::testing::Values(
        CaseChoice{DeviceOrientation::Portrait, Ratio::Traditional, "Portrait Traditional"},
        CaseChoice{DeviceOrientation::Portrait, Ratio::Wide, "Portrait Wide"},
        CaseChoice{DeviceOrientation::Portrait, Ratio::UltraWide, "Portrait UltraWide"},
        CaseChoice{DeviceOrientation::Portrait, Ratio::None, "Portrait UltraWide"},
        CaseChoice{DeviceOrientation::PortraitUpsideDown, Ratio::Wide, "Portrait Wide"},
        CaseChoice{DeviceOrientation::FaceUp, Ratio::Wide, "Portrait Wide"},
        CaseChoice{DeviceOrientation::Unknown, Ratio::Traditional, "Portrait Traditional"},
        CaseChoice{DeviceOrientation::LandscapeLeft, Ratio::Traditional, "Landscape Traditional"},
        CaseChoice{DeviceOrientation::LandscapeRight, Ratio::Wide, "Landscape Wide"},
        CaseChoice{DeviceOrientation::LandscapeLeft, Ratio::UltraWide, "Landscape UltraWide"}));

// The stock is a row in portrait and a vertical stack in landscape, so the pile index moves x in
// the one and y in the other.
TEST(BoardLayout, PilePositionsFollowTheOrientation) {
    BoardLayout layout = BoardLayout::BuiltIn();
    // The cell size is stored beside the cases, not in them, so one reading serves for all the
    // Init calls below.
    const float cellHeight = layout.CellSize().y;

    layout.Init(DeviceOrientation::Portrait, Ratio::Wide);
    const GridRatioData& p = layout.Data();
    const engine::Vec3 column3 = layout.GetPilePosition(PileType::Tableau, 3);
    EXPECT_FLOAT_EQ(column3.x, layout.CreatePilePosition(3));
    // A column's pile position is the middle of the safe rectangle's height, not the place of its
    // top card.
    EXPECT_FLOAT_EQ(column3.y, p.SafeWorldRect.y - p.SafeWorldRect.height / 2.0f);
    EXPECT_FLOAT_EQ(column3.z, 2.0f);
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Stock, 2).x, p.StockPos.x + 2 * p.StockXSpace);
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Stock, 2).y, p.StockPos.y);
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Foundation, 5).x,
                    p.FoundationPos.x + 5 * p.FoundationXSpace);

    // Upside down keeps the portrait data but counts as not portrait for the column's place.
    layout.Init(DeviceOrientation::PortraitUpsideDown, Ratio::Wide);
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Tableau, 3).y, column3.y + cellHeight);
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Stock, 2).x, p.StockPos.x + 2 * p.StockXSpace);

    layout.Init(DeviceOrientation::LandscapeLeft, Ratio::Wide);
    const GridRatioData& l = layout.Data();
    // Landscape sets the column one cell height above the middle of the rectangle.
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Tableau, 0).y,
                    l.SafeWorldRect.y - l.SafeWorldRect.height / 2.0f + cellHeight);
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Stock, 3).x, l.StockPos.x);
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Stock, 3).y, l.StockPos.y + 3 * l.StockYSpace);
    // The foundation runs downwards in landscape.
    EXPECT_FLOAT_EQ(layout.GetPilePosition(PileType::Foundation, 4).y,
                    l.FoundationPos.y - 4 * l.FoundationYSpace);
}

// Stock and foundation use the plain cell size. A column's strip is as tall as the safe rectangle
// but only 0.7 of the scaled card width.
TEST(BoardLayout, PileSizesAreACellOrAColumnStrip) {
    BoardLayout layout = BoardLayout::BuiltIn();
    layout.Init(DeviceOrientation::Portrait, Ratio::Wide);
    EXPECT_EQ(layout.GetPileSize(PileType::Foundation), layout.CellSize());
    EXPECT_EQ(layout.GetPileSize(PileType::Stock), layout.CellSize());
    const engine::Vec2 column = layout.GetPileSize(PileType::Tableau);
    EXPECT_FLOAT_EQ(column.x, layout.CellSize().x * layout.Data().CardScale.x * 0.7f);
    EXPECT_FLOAT_EQ(column.y, layout.Data().SafeWorldRect.height);
}

// The built-in numbers: on the narrowest screen of each class, every pile lies on screen, the
// ten columns are side by side without overlapping, and the bars of the game screen keep their
// room (portrait: 6 % of the height at the top and at the bottom; landscape: the sides).
struct ScreenCase {
    DeviceOrientation orientation;
    Ratio ratio;
    // Height over width of the narrowest screen of the class (portrait), width over height
    // (landscape), that shows the case through its own camera (narrower ones get a larger).
    float aspect;
};

class BuiltInCase : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(BuiltInCase, FitsTheNarrowestScreenOfItsClass) {
    const ScreenCase c = GetParam();
    BoardLayout layout = BoardLayout::BuiltIn();
    layout.Init(c.orientation, c.ratio);
    const GridRatioData& d = layout.Data();
    const bool portrait = c.orientation == DeviceOrientation::Portrait;
    // GetCameraSize takes width over height, so the portrait aspect is inverted: 1.78 becomes
    // about 0.562. The result is half the visible height, from which the half width follows.
    const float halfHeight = layout.GetCameraSize(portrait ? 1.0f / c.aspect : c.aspect);
    EXPECT_NEAR(halfHeight, d.CameraSize, 1e-3f)
        << "the narrowest screen of the class uses the case's camera";
    const float halfWidth = portrait ? halfHeight / c.aspect : halfHeight * c.aspect;
    const engine::Vec2 cell = layout.CellSize();
    // A pile's position is its centre, so half a cell is added on each side before comparing with
    // the screen edges.
    auto onScreen = [&](engine::Vec3 p) {
        EXPECT_GE(p.x - cell.x / 2, -halfWidth);
        EXPECT_LE(p.x + cell.x / 2, halfWidth);
        EXPECT_GE(p.y - cell.y / 2, -halfHeight);
        EXPECT_LE(p.y + cell.y / 2, halfHeight);
    };
    for (int i = 0; i < 8; ++i) onScreen(layout.GetPilePosition(PileType::Foundation, i));
    for (int i = 0; i < 5; ++i) onScreen(layout.GetPilePosition(PileType::Stock, i));
    const auto limits = layout.GetLimits();
    EXPECT_GE(limits[0], -halfWidth);
    EXPECT_LE(limits[1], halfWidth);
    // The two bounds hold the card width between 85 % and 100 % of a column's share. For a safe
    // width of 5.5 that would be 0.4675 to 0.55.
    EXPECT_LT(layout.CellSize().x, (limits[1] - limits[0]) / 10.0f) << "columns overlap";
    EXPECT_GT(layout.CellSize().x, 0.85f * (limits[1] - limits[0]) / 10.0f) << "cards too small";
    EXPECT_NEAR(cell.y / cell.x, 1.4f, 1e-4f) << "card images are 5:7";
    if (portrait) {
        // The visible height is twice halfHeight. The stock must stay below the top 6 % of it and
        // the columns above the bottom 7.5 %.
        const float topBar = 0.06f * 2 * halfHeight, gameBar = 0.075f * 2 * halfHeight;
        EXPECT_LE(layout.GetPilePosition(PileType::Stock, 0).y + cell.y / 2, halfHeight - topBar);
        EXPECT_GE(limits[2], -halfHeight + gameBar);
        EXPECT_LE(limits[3], layout.GetPilePosition(PileType::Foundation, 0).y - cell.y / 2);
    } else {
        // In landscape the foundation's centre lies left of the column area and the stock's right
        // of it, so the columns may use the height up to the screen edges.
        EXPECT_LT(layout.GetPilePosition(PileType::Foundation, 0).x, limits[0]);
        EXPECT_GT(layout.GetPilePosition(PileType::Stock, 0).x, limits[1]);
        EXPECT_LE(limits[3], halfHeight);
        EXPECT_GE(limits[2], -halfHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BoardLayout, BuiltInCase,
    ::testing::Values(ScreenCase{DeviceOrientation::Portrait, Ratio::Traditional, 1.34f},
                      ScreenCase{DeviceOrientation::Portrait, Ratio::Wide, 1.78f},
                      ScreenCase{DeviceOrientation::Portrait, Ratio::UltraWide, 2.25f},
                      ScreenCase{DeviceOrientation::LandscapeLeft, Ratio::Traditional, 1.34f},
                      ScreenCase{DeviceOrientation::LandscapeLeft, Ratio::Wide, 16.0f / 9.0f},
                      ScreenCase{DeviceOrientation::LandscapeLeft, Ratio::UltraWide, 1.78f}));

// The JSON text with every number taken out (`numbers` gets them, in order).
std::string Skeleton(const std::string& json, std::vector<double>& numbers) {
    // For example, {"x":-2.75,"y":3} becomes {"x":#,"y":#} with the numbers -2.75 and 3. This lets
    // the structure be compared exactly and the values with a tolerance. Digits inside names are
    // taken out as well, and a minus sign has to start a number, or stod throws.
    std::string shape;
    for (std::size_t i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t used = 0;
            numbers.push_back(std::stod(json.substr(i), &used));
            shape += '#';
            // stod reports how many characters it read, so signs, fractions and exponents are
            // skipped as one number.
            i += used;
        } else {
            shape += c;
            ++i;
        }
    }
    return shape;
}

// A file that cannot be opened gives an empty string, which the caller treats as a missing asset.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The asset the game ships holds the built-in numbers, so a run without the bundle looks the
// same as one with it.
TEST(BoardLayout, TheShippedAssetHoldsTheBuiltInCases) {
    const std::string path = std::string(LINDREL_SOURCE_DIR) + "/assets/game/BoardLayout.json";
    const std::string text = ReadFile(path);
    // With no asset to compare, the test creates it from the built-in layout and skips; the next
    // run that finds it does the comparison.
    if (text.empty()) {
        std::ofstream(path) << engine::json::ToJson(BoardLayout::BuiltIn());
        GTEST_SKIP() << "wrote the built-in layout to " << path;
    }
    BoardLayout asset;
    ASSERT_TRUE(engine::json::FromJson(text, asset));
    const BoardLayout builtIn = BoardLayout::BuiltIn();
    EXPECT_EQ(asset.CellSize(), builtIn.CellSize());
    for (auto o : {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft})
        for (auto r : {Ratio::Traditional, Ratio::Wide, Ratio::UltraWide}) {
            std::vector<double> shipped, built;
            // The asset is parsed and written out again before comparing, so spacing in the file
            // does not matter. A field that differs in name or order shows up in the skeletons.
            EXPECT_EQ(Skeleton(engine::json::ToJson(asset.GetScreenData(o, r)), shipped),
                      Skeleton(engine::json::ToJson(builtIn.GetScreenData(o, r)), built));
            // This has to stop the test, because the loop below indexes both lists by the length
            // of the first.
            ASSERT_EQ(shipped.size(), built.size());
            for (std::size_t i = 0; i < shipped.size(); ++i)
                EXPECT_NEAR(shipped[i], built[i], 1e-5)
                    << asset.GetScreenData(o, r).Name << " #" << i;
        }
}

// The keys must appear in this order in the text. The opening quote is part of each search, so
// looking for "_Data" cannot match the end of "_PortraitData".
TEST(BoardLayout, StoresItsFieldsUnderTheirNames) {
    const std::string json = engine::json::ToJson(BoardLayout::BuiltIn());
    std::size_t at = 0;
    for (const char* key : {"\"_CellSize\"", "\"_PortraitData\"", "\"_LandscapeData\"",
                            "\"_TableauXPositions\"", "\"_TableauYPositions\"", "\"_Data\""}) {
        const std::size_t found = json.find(key);
        ASSERT_NE(found, std::string::npos) << key;
        EXPECT_GT(found, at) << key << " out of order";
        at = found;
    }
    EXPECT_NE(json.find("\"SafeWorldRect\":{\"x\""), std::string::npos);
}

}  // namespace
}  // namespace quillory::lindrel
