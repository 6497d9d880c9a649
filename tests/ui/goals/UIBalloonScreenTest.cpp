// The goal balloon: its message, where its hand points on every screen shape and in both
// directions of writing, and what its close tells the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GoalsScreens.h"
#include "essentials/flux/IObserver.h"
#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "tests/interface/layer/TwoLanguages.h"
#include "ui/goals/BalloonHand.h"
#include "ui/hud/HudLayer.h"
#include "ui/hud/MissionBalloonData.h"
#include "ui/hud/UIGame.h"

namespace quillory::lindrel {
namespace {

namespace flux = brackenkit::essentials::flux;

// Counts the store's refreshes for a closed balloon.
class BalloonClosures final : public flux::IObserver {
public:
    // The store sends other events to its observers too. As gives null for those, so only a closed
    // balloon is counted.
    void Refresh(const flux::IFluxEvent* evt) override {
        if (evt != nullptr && flux::As<BalloonWindowClosed>(*evt) != nullptr) ++count;
    }
    int count = 0;
};

class BalloonTest : public testing::GoalsScreens {
protected:
    void SetUp() override { testing::UseTexts({{"COLLECT_PRIZE_MSG", "{0} goals done"}}); }
    // Builds the data the balloon is opened with: the goal count with the button to point at, and
    // 6 as the time before the backdrop takes taps.
    std::shared_ptr<ScreenData> Data(int completed, int button) {
        auto data = std::make_shared<ScreenData>();
        MissionBalloonData balloon;
        balloon.MissionsCompleted = completed;
        balloon.HandBtnId = button;
        data->Add(ScreenDataConstants::MissionBalloonDataKey, balloon);
        data->Add(ScreenDataConstants::ActivateBGTime, 6.0f);
        return data;
    }
    // Queues the balloon and runs 0.6 seconds so that it is open when its content is returned.
    // Gives null when no balloon screen is found, so callers assert on the result first.
    UIBalloonContent* Open(std::shared_ptr<ScreenData> data) {
        m_Run->ui->QueuePush(ScreenIDs::BalloonID, std::move(data),
                             std::string(Constants::BalloonScreen));
        RunFor(0.6);
        auto* screen = dynamic_cast<UIBalloonScreen*>(m_Run->ui->GetScreen(ScreenIDs::BalloonID));
        return screen != nullptr ? screen->Content() : nullptr;
    }
};

TEST_F(BalloonTest, SaysHowManyGoalsWaitAndPointsOnlyAtAButtonItKnows) {
    Start();
    // A button id the balloon does not know hides the hand but keeps the message, and opening with
    // no data at all reads as zero goals.
    const struct {
        std::shared_ptr<ScreenData> data;
        const char* text;
        bool hand;
    } cases[] = {
        {Data(2, UIBalloonContent::GoalsButtonId), "2 goals done", true},
        {Data(1, 7), "1 goals done", false},
        {nullptr, "0 goals done", false},
    };
    for (const auto& c : cases) {
        UIBalloonContent* content = Open(c.data);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->DescriptionTxt().Text(), c.text);
        EXPECT_EQ(content->Hand().ActiveSelf(), c.hand) << c.text;
        // Each balloon is closed before the next opens, so every row is checked against its own
        // data.
        m_Run->CloseScreens();
    }
}

TEST_F(BalloonTest, ClosingClosesItAndTellsTheStoreOnce) {
    Start();
    BalloonClosures closures;
    m_Run->store->RegisterObserver(&closures);
    // Open runs only 0.6 seconds, well inside the 6 seconds set by Data, so the backdrop press
    // that follows comes too early to count.
    ASSERT_NE(Open(Data(1, UIBalloonContent::GoalsButtonId)), nullptr);
    // Its backdrop takes no tap in its first seconds.
    EXPECT_EQ(Press("UIBalloonScreen.Backdrop"), PressResult::Unavailable);
    ASSERT_EQ(Press("UIBalloonScreen.Close"), PressResult::Pressed);
    RunFor(1.0);
    EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::BalloonID));
    // Read after a full second of closing, so a second notice sent while the window goes away
    // would be counted as well.
    EXPECT_EQ(closures.count, 1);
    // The observer was registered by address and is a local of this test, so it is taken off the
    // store before it goes out of scope.
    m_Run->store->UnregisterObserver(&closures);
}

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {
    {"portrait 3:4", 1440, 1920},  {"portrait 9:16", 1080, 1920},  {"portrait 9:20", 1080, 2400},
    {"landscape 4:3", 1920, 1440}, {"landscape 16:9", 1920, 1080}, {"landscape 20:9", 2400, 1080},
};

// The HUD drawn beside the screens, as the application has it, and the balloon over it: the
// fingertip stands just above the middle of the goals button the HUD shows.
TEST_F(BalloonTest, TheHandPointsAtTheHudsGoalsButtonOnEveryScreenShape) {
    // Twelve complete runs, two directions of writing times six shapes, each with its own start
    // and teardown.
    for (const bool hebrew : {false, true}) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(shape.name) + (hebrew ? ", Hebrew" : ", English"));
            Start(shape.width, shape.height);
            // The language is changed after Start, which makes the engine, and before the HUD is
            // built. The check of Mirrored further down confirms that the HUD followed it.
            if (hebrew) ui::testing::AddEnglishAndHebrew(m_Run->engine).ChangeLanguage("he");
            engine::DrawLayer& hudLayer = m_Stack.Add(true);
            engine::DrawLayer& raisedLayer = m_Stack.Add(true);
            // Set after both layers are added, so that the new layers get the size of this shape
            // too.
            m_Stack.SetViewport(shape.width, shape.height);
            auto hud = std::make_unique<ui::HudLayer>(m_Run->engine, hudLayer, raisedLayer,
                                                      m_Run->screenEnv, *m_Measure);
            UIBalloonContent* content = Open(Data(1, UIBalloonContent::GoalsButtonId));
            ASSERT_NE(content, nullptr);
            // The HUD is updated and the balloon run a little longer after the opening, so that
            // button and hand are both in place before they are measured.
            hud->Update(1.0f / 30.0f);
            RunFor(0.1);

            const bool landscape = shape.width > shape.height;
            // The HUD has a separate layout for each orientation, and the button must be read from
            // the one that fits this shape.
            const ui::UIGame& game = landscape ? hud->Landscape() : hud->Portrait();
            ASSERT_EQ(hud->Mirrored(), hebrew);
            // World rectangles are used for button and hand because the two are drawn on different
            // layers and their local coordinates could not be compared.
            const ui::Rect button = game.MissionButton().Rect().WorldRect();
            const ui::Vec2 tip = content->Hand().Tip();
            const float scale = content->Hand().GetCanvas()->ScaleFactor();
            // Gap is in canvas units while the positions are in screen pixels. At a scale of 0.5,
            // a gap of 10 units would be 5 pixels.
            const float gap = BalloonHand::Gap * scale;
            // In landscape the hand comes from the side, on the right of the button, or on its
            // left when the HUD is mirrored.
            if (landscape) {
                // From the side of the button that the grid leaves free.
                EXPECT_NEAR(tip.x, hebrew ? button.Left() - gap : button.Right() + gap, 0.5f);
                EXPECT_NEAR(tip.y, button.Center().y, 0.5f);
            } else {
                EXPECT_NEAR(tip.x, button.Center().x, 0.5f);
                // In portrait the tip stands above the button. The y axis points up, so above
                // means Top plus the gap.
                EXPECT_NEAR(tip.y, button.Top() + gap, 0.5f);
            }
            // The hand stays on the screen.
            const ui::Rect hand = content->Hand().Rect().WorldRect();
            EXPECT_GE(hand.Left(), 0.0f);
            EXPECT_GE(hand.Bottom(), 0.0f);
            EXPECT_LE(hand.Right(), static_cast<float>(shape.width));
            EXPECT_LE(hand.Top(), static_cast<float>(shape.height));
            m_Run->CloseScreens();
            // The HUD was built on this run's engine and layers, so it has to go before TearDown
            // ends the run.
            hud.reset();
            // Called by hand so that the next shape starts from nothing. GoogleTest calls it once
            // more after the test body, so TearDown has to bear being called twice in a row.
            TearDown();
        }
    }
}

}  // namespace
}  // namespace quillory::lindrel
