/*
 * Lays out the goal balloon's message window, fills it from the pushed data and registers the
 * screen with the engine, the operations and the catalogue. Registration supplies the callback
 * that builds a content with its own mascot for a given orientation. A push then sets the message
 * and the hand, an orientation change moves the mascot to the content that turned visible, and
 * closing sends an event through the environment. Build has to run before the first push, which
 * uses the label and the hand it creates.
 */
#include "ui/goals/UIBalloonScreen.h"

#include "core/events/StoreEvents.h"
#include "effects/mascot/KingMascot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIText.h"
#include "interface/manager/UIWindow.h"
#include "ui/goals/BalloonHand.h"
#include "ui/hud/MissionBalloonData.h"
#include "ui/screens/MascotSlot.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

namespace {
// The mascot's drawing order over the window, as the balloon shows it.
constexpr int kMascotLayer = 300;
}  // namespace

// Creates the parts under the view's container, apart from the hand, which goes on the shade so
// that it can reach beyond the window. The elements belong to the tree they are added to; this
// object keeps plain pointers to them.
void UIBalloonContent::Build(WindowView* view, bool landscape, ScreenMascot* mascot) {
    m_Mascot = mascot;
    ui::Element* container = nullptr;
    ui::Element* screen = nullptr;
    if (view != nullptr) {
        view->BindControls("UIBalloonScreen");
        container = &view->Container();
        // Over the backdrop, under the window: the hand points out of the window at the HUD.
        screen = &view->Shade();
    } else {
        // Without a view the parts still need a parent. This one is owned by the content, so
        // DescriptionTxt() and Hand() work there too.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = screen = m_Detached.get();
    }
    // A short window above the HUD's bar: the mascot on its left, the message beside it.
    const float width = landscape ? 1120.0f : 920.0f;
    const float height = landscape ? 360.0f : 400.0f;
    if (view != nullptr) {
        view->SetWindowSize({width, height});
        // Portrait: low on the screen, over the hand above the HUD's bar. Landscape, where the
        // button sits in the left edge under the counters: in the middle.
        if (!landscape) {
            ui::RectTransform& window = view->Window().Rect();
            // Anchor and pivot both sit at the bottom centre, so the position measures from the
            // parent's bottom edge to the window's: the 400 tall window covers 400 to 800 above
            // it.
            window.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            window.SetPivot({0.5f, 0.0f});
            window.SetAnchoredPosition({0.0f, 400.0f});
        }
    }

    const float mascotSize = landscape ? 300.0f : 300.0f;
    // The top offset is counted back from the height so that SpaceM stays free under the mascot.
    // Its slot is 240 wide (0.8 of 300).
    m_Slot = &container->Add<MascotSlot>("Mascot");
    PlaceBox(*m_Slot, SpaceL, height - mascotSize - SpaceM, mascotSize * 0.8f, mascotSize);
    m_Slot->Bind(mascot);

    m_DescriptionTxt = &screens::AddText(*container, "Description", HeadingSize * 0.9f, Ink,
                                         ui::HorizontalAlign::Center, true);
    m_DescriptionTxt->SetWrap(true);
    const float textX = SpaceL + mascotSize * 0.8f + SpaceM;
    // The text starts SpaceM past the mascot's slot. Its width and height are what remains after a
    // margin of SpaceXL on the right and at the bottom; the top margin is 40 larger.
    PlaceBox(*m_DescriptionTxt, textX, SpaceXL + 40.0f, width - textX - SpaceXL,
             height - 2 * SpaceXL - 40.0f);

    m_Hand = &screen->Add<BalloonHand>();
}

// Missing data, or data without the balloon's key, leaves the defaults: a count of 0 and a hidden
// hand.
void UIBalloonContent::OnPush(const std::shared_ptr<ScreenData>& data) {
    // The window on screen shows the mascot; the other one shows it when it turns visible.
    if (m_Mascot != nullptr && Object().ActiveInHierarchy())
        m_Mascot->Mascot().Show(kMascotLayer, EKingMascotAnim::Idle);
    int completed = 0;
    bool pointsAtButton = false;
    MissionBalloonData balloon;
    if (data != nullptr && data->TryGet(ScreenDataConstants::MissionBalloonDataKey, balloon)) {
        completed = balloon.MissionsCompleted;
        // Any other id hides the hand, because its place is worked out for the goals button alone.
        pointsAtButton = balloon.HandBtnId == GoalsButtonId;
    }
    // Set on each push, in both directions, so a hand shown by an earlier push does not linger.
    m_Hand->SetActive(pointsAtButton);
    screens::SetLiteralText(*m_DescriptionTxt, UIText::Format(UIText::Get("COLLECT_PRIZE_MSG"),
                                                              std::to_string(completed)));
}

// Runs without asking whether this content is the visible one, unlike the show in OnPush.
void UIBalloonContent::OnPop() {
    if (m_Mascot != nullptr) m_Mascot->Mascot().Hide();
}

// The flag says whether this content is the one now in use; the orientation itself is not read.
// The content turned off hides its mascot, the one turned on shows its own, which OnPush skipped
// if the content was inactive then.
void UIBalloonContent::OnOrientationChanged(DeviceOrientation, bool state) {
    if (state) {
        if (m_Mascot != nullptr) m_Mascot->Mascot().Show(kMascotLayer, EKingMascotAnim::Idle);
        // The balloon is already open when the device turns, so its window is shown at once. A
        // content without a view skips this.
        if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
    } else if (m_Mascot != nullptr) {
        m_Mascot->Mascot().Hide();
    }
}

// The pop is requested before the event goes out. Without a manager there is nothing to pop, but
// the event is still sent.
void UIBalloonScreen::OnClose() {
    if (Manager() != nullptr) PopToSelf();
    m_Env->Send(BalloonWindowClosed());
}

// Null when there is no window yet or its content is of another type, so callers must check.
UIBalloonContent* UIBalloonScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIBalloonContent*>(Window()->Content()) : nullptr;
}

// Both callbacks keep references, one to the engine and one to the environment, and use them
// whenever a screen is made later, not just during this call.
void RegisterBalloonScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    screens::RegisterTwoWindowScreen<UIBalloonScreen, UIBalloonContent>(
        engine, std::string(Constants::BalloonScreen),
        [&engine](engine::SceneObject& object, UIBalloonContent& content, bool landscape) {
            // Runs for a content object with its orientation. The mascot is created on that same
            // object, so two contents do not share one.
            content.Build(WindowView::Above(object), landscape,
                          &ScreenMascot::Create(engine, object));
        },
        [&environment](UIBalloonScreen& screen) { screen.SetEnvironment(&environment); });
    // The name has to match the one Build passes to BindControls, or the window's controls would
    // press operations that do not exist.
    OperationRegistry::Shared().RegisterWindowControls<UIBalloonScreen>("UIBalloonScreen");

    // The entry carries sample data for opening the balloon from the catalogue: OnPush reads a
    // count of 2 for the message and an id that makes the hand show.
    ScreenCatalogue::Shared().Add({std::string(Constants::BalloonScreen), ScreenIDs::BalloonID,
                                   [] {
                                       auto data = std::make_shared<ScreenData>();
                                       MissionBalloonData balloon;
                                       balloon.MissionsCompleted = 2;
                                       balloon.HandBtnId = UIBalloonContent::GoalsButtonId;
                                       data->Add(ScreenDataConstants::MissionBalloonDataKey,
                                                 balloon);
                                       return data;
                                   },
                                   "UIBalloonScreen.Close"});
}

}  // namespace quillory::lindrel
