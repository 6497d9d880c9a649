/*
 * Checks how the screen manager and the layer that shows its windows work together: taps,
 * stacking, closing and turning the device. Most tests queue a screen in a ScreenFixture, run
 * frames until it is open, then tap or turn and look at both the manager and the layer's Shown
 * list. Answers come back through a callback into an Answers value. One test leaves the layer out
 * and checks that the elements are filled all the same.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ScreenFixture.h"
#include "interface/layer/Button.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIWindow.h"
#include "interface/messages/UIMessageScreen.h"
#include "ui/screens/MessageScreenView.h"
#include "ui/screens/UIVictoryScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

void RegisterScreens(engine::Engine& engine) {
    RegisterMessageScreen(engine);
    RegisterMessageScreenVisuals(engine);
    RegisterVictoryScreen(engine);
}

// last stays empty until an answer arrives, which tells no answer apart from any real one. count
// catches a message that answers twice, which last alone would hide.
struct Answers {
    std::optional<UIMessageResponse> last;
    int count = 0;
};

// The callback keeps a reference to answers, so that object must stay alive for as long as the
// message can still answer. cancelKey is the text of the second button; the text for a third one
// is left empty.
void OpenMessage(testing::ScreenFixture& f, const ScreenID& id, Answers& answers,
                 const char* cancelKey = "NO") {
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::MessageDataKey,
              std::make_shared<MessageData>(EMessageType::Simple, "T", "M", "YES", cancelKey, "",
                                            [&answers](UIMessageResponse r) {
                                                answers.last = r;
                                                ++answers.count;
                                            }));
    f.manager->QueuePush(id, data, std::string(Constants::MessageScreen));
}

// Gives null when the id belongs to no open message screen or its content is not there yet, so
// frames must run between OpenMessage and this call.
MessageScreenView* ViewOf(const testing::ScreenFixture& f, const ScreenID& id) {
    auto* screen = dynamic_cast<UIMessageScreen*>(f.manager->GetScreen(id));
    if (screen == nullptr || screen->Content() == nullptr) return nullptr;
    return screen->Content()->Object().GetComponent<MessageScreenView>();
}

// The result is in world pixels with the origin at the bottom-left, which is what the fixture's
// Tap expects.
ui::Vec2 CentreOf(const ui::Element& e) {
    return e.Rect().WorldRect().Center();
}

TEST(ScreenLayerTest, ATapOnTheBackdropAnswersCancelAndOnAButtonItsAnswer) {
    struct Case {
        const char* label;
        const char* target;  // "backdrop", "yes" or "no"
        UIMessageResponse answer;
    };
    // The second button answers No, although its text went in as the cancel text. Cancel is the
    // answer of the backdrop.
    const Case cases[] = {
        {"backdrop", "backdrop", UIMessageResponse::Cancel},
        {"yes", "yes", UIMessageResponse::Yes},
        {"second button", "no", UIMessageResponse::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::ScreenFixture f(RegisterScreens, 1080, 1920);
        Answers answers;
        OpenMessage(f, ScreenIDs::MessageConfirmationID, answers);
        f.RunFor(0.5);
        MessageScreenView* view = ViewOf(f, ScreenIDs::MessageConfirmationID);
        ASSERT_NE(view, nullptr);
        // The buttons below are taken from the Options layout, so it has to be the one in use; a
        // tap aimed at a hidden layout's button would prove nothing.
        ASSERT_EQ(view->Current(), MessageScreenView::Options);
        const auto& layout = view->Get(MessageScreenView::Options);
        const std::string target = c.target;
        // The backdrop point is close to the bottom-left corner, away from the message. Tap turns
        // y over for the gesture: 20 on a layer 1920 high becomes 1900.
        const ui::Vec2 at = target == "backdrop" ? ui::Vec2{20.0f, 20.0f}
                            : target == "yes"    ? CentreOf(*layout.yes)
                                                 : CentreOf(*layout.no);
        f.Tap(at);
        f.RunFor(1.0);
        ASSERT_TRUE(answers.last.has_value()) << "the tap reached the message";
        EXPECT_EQ(*answers.last, c.answer);
        EXPECT_EQ(answers.count, 1);
        EXPECT_EQ(f.manager->GetTopScreen(), nullptr);
        EXPECT_TRUE(f.screens->Shown().empty()) << "the closed window has left the layer";
    }
}

TEST(ScreenLayerTest, WindowsStackInOpeningOrderAndTheTopOneTakesTheTaps) {
    testing::ScreenFixture f(RegisterScreens, 1080, 1920);
    Answers first, second;
    OpenMessage(f, ScreenIDs::MessageConfirmationID, first);
    OpenMessage(f, ScreenIDs::MessageWandID, second);
    f.RunFor(0.5);
    ASSERT_EQ(f.screens->Shown().size(), 2u);
    WindowView* lower = f.screens->Shown()[0];
    WindowView* upper = f.screens->Shown()[1];
    EXPECT_LT(lower->GetCanvas().SortOrder(), upper->GetCanvas().SortOrder());
    EXPECT_EQ(WindowView::Above(f.manager->GetScreen(ScreenIDs::MessageWandID)->Window()->Object()),
              upper);

    // Both yes buttons sit on the same spot: the tap lands on the upper message only.
    const auto& yes = ViewOf(f, ScreenIDs::MessageWandID)->Get(MessageScreenView::Options).yes;
    f.Tap(CentreOf(*yes));
    // A single frame is enough for the window to start closing but not to finish, and the next two
    // checks depend on that state. A longer run here would remove the upper window.
    f.Frame();
    EXPECT_FALSE(upper->GetCanvas().Root().Interactable()) << "a closing window takes no taps";
    EXPECT_EQ(f.screens->Shown().size(), 2u) << "it is still there, fading out";
    f.RunFor(1.0);
    // last is compared as an optional, so a missing answer fails the check without reading an
    // empty value.
    EXPECT_EQ(second.last, UIMessageResponse::Yes);
    EXPECT_FALSE(first.last.has_value());
    ASSERT_EQ(f.screens->Shown().size(), 1u);
    EXPECT_EQ(f.screens->Shown()[0], lower);
}

// The fixture always makes a ScreenLayer, so the engine, device and manager are put together by
// hand here. The templates are still registered before the manager is made, as in the fixture.
TEST(ScreenLayerTest, WithoutALayerTheScreensStillFillTheirElements) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    RegisterScreens(engine);
    ManualScreenDevice device;
    UIManager& manager = engine.CreateObject("UIManager").AddComponent<UIManager>();
    manager.SetDevice(&device);
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::MessageDataKey,
              std::make_shared<MessageData>(EMessageType::MagicWand, "", "BODY", "OK", "", "",
                                            UIMessageCallback{}));
    manager.QueuePush(ScreenIDs::MessageWandID, data, std::string(Constants::MessageScreen));
    driver.RunFor(0.5, 1.0 / 60);
    auto* screen = dynamic_cast<UIMessageScreen*>(manager.GetTopScreen());
    ASSERT_NE(screen, nullptr);
    auto* view = screen->Content()->Object().GetComponent<MessageScreenView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Current(), MessageScreenView::MagicWand);
    const auto& layout = view->Get(MessageScreenView::MagicWand);
    EXPECT_TRUE(layout.root->ActiveSelf());
    EXPECT_FALSE(view->Get(MessageScreenView::Info).root->ActiveSelf());
    EXPECT_FALSE(layout.title->ActiveSelf()) << "an empty title shows no title";
    EXPECT_EQ(layout.body->Text(), "BODY");
    EXPECT_EQ(layout.yes->Caption().Text(), "OK");
    EXPECT_NE(layout.badge, nullptr);
}

TEST(ScreenLayerTest, AScreenTurnedWithTheDeviceSwapsToItsOtherWindowAtOnce) {
    testing::ScreenFixture f(RegisterScreens, 1080, 1920);
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::VictoryDataKey, VictoryData{});
    f.manager->QueuePush(ScreenIDs::VictoryID, data, std::string(Constants::VictoryScreen));
    f.RunFor(0.5);
    AUIScreen* screen = f.manager->GetTopScreen();
    ASSERT_NE(screen, nullptr);
    // The screen has both windows from the start, one for each orientation, and each has its own
    // view. Only the one that fits the device is in Shown, which is why the count stays at one
    // before and after the turn.
    WindowView* portrait = WindowView::Above(screen->VWindow()->Object());
    WindowView* landscape = WindowView::Above(screen->HWindow()->Object());
    ASSERT_EQ(f.screens->Shown().size(), 1u);
    EXPECT_EQ(f.screens->Shown()[0], portrait);

    // The device and the viewport change before the manager is told, so both already hold the new
    // state when it reacts. The fixture's own height stays 1920, and Tap turns y over with that
    // value, which matters to any tap added after this point.
    f.device.SetOrientation(DeviceOrientation::LandscapeLeft);
    f.stack.SetViewport(1920, 1080);
    f.manager->OnOrientationChanged(DeviceOrientation::LandscapeLeft);
    // RunFor works in whole frames of 1/60 second: 14 frames reach only about 0.233 seconds, so
    // 0.24 takes 15.
    f.RunFor(0.24);
    f.RunFor(0.05);
    ASSERT_EQ(f.screens->Shown().size(), 1u);
    EXPECT_EQ(f.screens->Shown()[0], landscape);
    EXPECT_FLOAT_EQ(landscape->Window().Alpha(), 1.0f) << "no open animation on a turn";
    EXPECT_TRUE(landscape->GetCanvas().Root().Interactable());
}

}  // namespace
}  // namespace quillory::lindrel
