// The HUD over the board on windows of every shape a desktop offers, from 800 x 600 to
// 3840 x 2160 and a tall 450 x 1000: each window takes the layout case of its shape (the
// orientation is the shape, the ratio class the handler's), its cards are at least as wide as
// the window allows, and no part of the HUD lies over a pile, its area image or a column's
// strip down to the bottom of the safe rectangle; and the board outlines each foundation slot
// exactly where a run placed on it lies.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "core/boardview/BoardLayout.h"
#include "core/boardview/BoardView.h"
#include "core/startup/DeviceHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/sdl/DeviceFacts.h"
#include "engine/sdl/LayerStack.h"
#include "engine/sdl/OrthoCamera.h"
#include "essentials/scene/SimplePool.h"
#include "game/BoardDimensions.h"
#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/TextMeasure.h"
#include "tests/core/board/ComponentHost.h"
#include "tests/core/boardview/BoardScenes.h"
#include "ui/hud/UIGame.h"

namespace quillory::lindrel::ui {
namespace {

using engine::DeviceOrientation;
using Ratio = BoardLayout::DeviceRatio;

struct Window {
    int width, height;
    DeviceOrientation orientation;
    Ratio ratio;
    // Card width in pixels the window must at least give.
    float minCardWidth;
};

std::ostream& operator<<(std::ostream& out, const Window& w) {
    return out << w.width << "x" << w.height;
}

// A named rectangle in the HUD's pixels (origin bottom-left, y up).
struct Area {
    std::string name;
    Rect rect;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Bottom() < b.Top() &&
           b.Bottom() < a.Top();
}

// Every piece of the HUD a player sees: active elements, less the containers that span the
// whole screen (they draw nothing) and the wand's sparkle (drawn only while a wand works).
void CollectHud(const Element& element, Vec2 screen, std::vector<Area>& out) {
    if (!element.ActiveInHierarchy()) return;
    const Rect r = element.Rect().WorldRect();
    const bool wholeScreen = r.width >= screen.x * 0.9f && r.height >= screen.y * 0.9f;
    if (element.Name() == "MagicWandFx") return;
    if (!wholeScreen && r.width > 0.0f && r.height > 0.0f) out.push_back({element.Name(), r});
    for (const auto& child : element.Children()) CollectHud(*child, screen, out);
}

// The board's piles in the same pixels, through the camera the window shows it with.
std::vector<Area> BoardAreas(const BoardLayout& layout, const engine::OrthoCamera& camera,
                             float height) {
    std::vector<Area> out;
    auto add = [&](const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
        const engine::Vec2 a = camera.WorldToScreen({centre.x - size.x / 2, centre.y + size.y / 2});
        const engine::Vec2 b = camera.WorldToScreen({centre.x + size.x / 2, centre.y - size.y / 2});
        out.push_back({name, {a.x, height - b.y, b.x - a.x, b.y - a.y}});
    };
    const engine::Vec2 cell = layout.CellSize();
    for (int i = 0; i < BoardDimensions::NumFoundations; ++i) {
        const auto p = layout.GetPilePosition(PileType::Foundation, i);
        add("foundation " + std::to_string(i), {p.x, p.y}, cell);
    }
    for (int i = 0; i < BoardDimensions::NumStocks; ++i) {
        const auto p = layout.GetPilePosition(PileType::Stock, i);
        add("stock " + std::to_string(i), {p.x, p.y}, cell);
    }
    // A column reaches from its first card to the safe rectangle's bottom.
    const auto limits = layout.GetLimits();
    for (int x = 0; x < BoardDimensions::NumTableaus; ++x) {
        const float cx = layout.CreatePilePosition(x);
        add("column " + std::to_string(x), {cx, (limits[2] + limits[3]) / 2},
            {cell.x, limits[3] - limits[2]});
    }
    // The area images, turned a quarter in landscape as the board draws them.
    const bool turned = !IsPortrait(layout.Orientation());
    for (auto [name, pos, scale] :
         {std::tuple{"foundation area", layout.GetFoundationPileSpritePos(),
                     layout.GetFoundationPileSpriteScale()},
          std::tuple{"stock area", layout.GetStockPileSpritePos(),
                     layout.GetStockPileSpriteScale()}}) {
        const engine::Vec2 size =
            turned ? engine::Vec2{scale.y, scale.x} : engine::Vec2{scale.x, scale.y};
        add(name, {pos.x, pos.y}, size);
    }
    return out;
}

class HudBoardSweep : public ::testing::TestWithParam<Window> {};

TEST_P(HudBoardSweep, TakesItsCaseGivesLargeCardsAndKeepsTheHudOffThePiles) {
    const Window w = GetParam();
    const float width = static_cast<float>(w.width), height = static_cast<float>(w.height);
    ASSERT_EQ(engine::OrientationForSize(w.width, w.height), w.orientation);
    ASSERT_EQ(RatioForScreen(w.width, w.height), w.ratio);

    BoardLayout layout = BoardLayout::BuiltIn();
    layout.Init(w.orientation, w.ratio);
    const engine::OrthoCamera camera(layout.GetCameraSize(width / height), w.width, w.height);
    const float cardWidth = camera.WorldToPixels(layout.CellSize().x * layout.GetCardScale().x);
    EXPECT_GE(cardWidth, w.minCardWidth);

    // Everything of the board lies on the window.
    const std::vector<Area> board = BoardAreas(layout, camera, height);
    for (const Area& pile : board) {
        EXPECT_GE(pile.rect.Left(), -0.5f) << pile.name;
        EXPECT_LE(pile.rect.Right(), width + 0.5f) << pile.name;
        EXPECT_GE(pile.rect.Bottom(), -0.5f) << pile.name;
        EXPECT_LE(pile.rect.Top(), height + 0.5f) << pile.name;
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    UIGame& game = engine.CreateObject("UIGame").AddComponent<UIGame>(IsPortrait(w.orientation));
    game.OnOrientationEnabled();
    // Every part that can show: the badges, the daily button, the wand's count.
    game.WandCounter().SetActive(true);
    game.Notifications().SetActive(true);
    game.NotificationMission().SetActive(true);
    game.DailyButton()->SetActive(true);
    driver.Step(1.0 / 30.0);
    std::vector<Area> hud;
    for (Canvas* canvas : {game.HudCanvas().get(), game.MissionCanvas().get()}) {
        canvas->SetScreenSize({width, height});
        canvas->Update(1.0f);
        CollectHud(canvas->Root(), {width, height}, hud);
    }
    ASSERT_FALSE(hud.empty());
    for (const Area& part : hud) {
        EXPECT_GE(part.rect.Left(), -0.5f) << part.name << " runs off the left";
        EXPECT_LE(part.rect.Right(), width + 0.5f) << part.name << " runs off the right";
        EXPECT_GE(part.rect.Bottom(), -0.5f) << part.name << " runs off the bottom";
        EXPECT_LE(part.rect.Top(), height + 0.5f) << part.name << " runs off the top";
        for (const Area& pile : board)
            EXPECT_FALSE(Overlap(part.rect, pile.rect)) << part.name << " lies over " << pile.name;
    }
}

// Runs from King down to Ace on the foundation slots `first` to `first + 3`, the other four
// empty (all eight home would end the game, and the board would put its cards away).
lindrel::testing::Layout FourRunsHome(int first) {
    lindrel::testing::Layout layout = LongColumn();
    const char* suits = "SHDC";
    for (int i = 0; i < 4; ++i) {
        std::string run;
        for (const char* rank = "KQJT98765432A"; *rank != '\0'; ++rank) {
            if (!run.empty()) run += ' ';
            run += *rank;
            run += suits[i];
        }
        layout.foundations[static_cast<std::size_t>(first + i)] = run;
    }
    return layout;
}

// The board outlines its empty foundation slots on the slots' own places, whatever the layout
// stretches the foundation strip to: each outline is the rectangle a run placed on its slot is
// drawn in.
TEST_P(HudBoardSweep, EachFoundationOutlineIsWhereItsSlotsRunLies) {
    const Window w = GetParam();
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    lindrel::testing::ComponentHost host;
    engine::SceneObject& object = engine.CreateObject("GameBoard");
    auto& board = object.AddComponent<GameBoardComponent>(host);
    auto& view = object.AddComponent<BoardView>(board);
    board.SetPresenter(&view);
    host.component = &board;
    view.SetDevice(w.orientation, w.ratio);
    GameState state{1, DealType::Normal, DealSuitType::Four, 1};
    state.SetProgress(GameProgressState::Playing);
    board.Init(state);

    using Rects = std::map<int, engine::CenteredRect>;
    // The outlines and the top cards' rectangles of the slots with runs, by slot.
    auto look = [&](int firstRun, Rects& outlines, Rects& runs) {
        SetPosition(board, FourRunsHome(firstRun));
        driver.RunFor(1.0, 1.0 / 60.0);  // the cards fly to their places
        for (const auto& [slot, outline] : view.FoundationOutlines()) outlines[slot] = outline;
        const engine::Vec2 cell = view.Layout().CellSize();
        for (const Pile& pile : board.Board().Foundations()) {
            if (pile.IsEmpty()) continue;
            const CardView* card = view.FindCardView(pile.GetTopCard()->ID());
            ASSERT_NE(card, nullptr) << "slot " << pile.ID();
            ASSERT_FALSE(card->IsMoving()) << "slot " << pile.ID();
            const engine::Vec3 p = card->Object().LocalPosition();
            const engine::Vec3 s = card->Object().LocalScale();
            runs[pile.ID()] = {{p.x, p.y}, {cell.x * s.x, cell.y * s.y}};
        }
    };
    Rects outlines, runs;
    look(0, outlines, runs);
    look(4, outlines, runs);
    ASSERT_EQ(outlines.size(), static_cast<std::size_t>(BoardDimensions::NumFoundations))
        << "each slot is outlined while it is empty, and only then";
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(BoardDimensions::NumFoundations));
    for (const auto& [slot, outline] : outlines) {
        const engine::CenteredRect& run = runs[slot];
        constexpr float Near = 1e-4f;
        EXPECT_NEAR(outline.center.x, run.center.x, Near) << "slot " << slot;
        EXPECT_NEAR(outline.center.y, run.center.y, Near) << "slot " << slot;
        EXPECT_NEAR(outline.size.x, run.size.x, Near) << "slot " << slot;
        EXPECT_NEAR(outline.size.y, run.size.y, Near) << "slot " << slot;
    }
    brackenkit::essentials::SimplePool::Reset();
}

constexpr auto L = DeviceOrientation::LandscapeLeft;
constexpr auto P = DeviceOrientation::Portrait;

INSTANTIATE_TEST_SUITE_P(
    Windows, HudBoardSweep,
    ::testing::Values(
        // 4:3 and squarer: Traditional, width-bound.
        Window{800, 600, L, Ratio::Traditional, 50}, Window{1024, 768, L, Ratio::Traditional, 64},
        Window{1280, 1024, L, Ratio::Traditional, 80},
        Window{1600, 1200, L, Ratio::Traditional, 100},
        // From just past 4:3 to 16:9: Wide, width-bound below 16:9.
        Window{965, 720, L, Ratio::Wide, 60}, Window{1280, 800, L, Ratio::Wide, 80},
        Window{1280, 720, L, Ratio::Wide, 80}, Window{1366, 768, L, Ratio::Wide, 86},
        Window{1440, 900, L, Ratio::Wide, 91}, Window{1920, 1080, L, Ratio::Wide, 120},
        Window{1920, 1200, L, Ratio::Wide, 120}, Window{2560, 1440, L, Ratio::Wide, 160},
        Window{3840, 2160, L, Ratio::Wide, 240},
        // Wider than 16:9: UltraWide, height-bound.
        Window{1920, 1070, L, Ratio::UltraWide, 120}, Window{2560, 1080, L, Ratio::UltraWide, 120},
        Window{3440, 1440, L, Ratio::UltraWide, 160}, Window{3840, 1600, L, Ratio::UltraWide, 180},
        // Portrait windows, as on a phone.
        Window{450, 1000, P, Ratio::UltraWide, 39}, Window{540, 960, P, Ratio::Wide, 48},
        Window{1080, 1920, P, Ratio::Wide, 96}, Window{600, 800, P, Ratio::Traditional, 53}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace quillory::lindrel::ui
