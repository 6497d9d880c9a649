/*
 * Builds the three reward views into one window, then on a push shows the view that fits the
 * record's dynamic type and hides the others. Build has to run before OnPush, which dereferences
 * the views. Both windows of the screen hold the same RewardSession, so progress recorded through
 * one is there for the other. Taps arrive as registered operations, which look up the active view
 * and return false when its control can't be pressed. Popping the screen ends in the active view's
 * OnClose.
 */
#include "ui/rewards/UIRewardScreen.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIWindow.h"
#include "ui/rewards/UIRewardCoins.h"
#include "ui/rewards/UIRewardPick3.h"
#include "ui/rewards/UIRewardTheme.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;

namespace {

// The window's size for each view: the chest needs the room of its three cards.
ui::Vec2 WindowSize(bool landscape, bool chest) {
    // Only the height depends on the view: a portrait window is 920 x 900 for coins or a theme and
    // 920 x 760 for the chest, a landscape one 1200 x 720 or 1200 x 760.
    if (landscape) return {1200.0f, chest ? 760.0f : 720.0f};
    return {920.0f, chest ? 760.0f : 900.0f};
}

}  // namespace

UIRewardContent::UIRewardContent() = default;
UIRewardContent::~UIRewardContent() = default;

void UIRewardContent::Build(WindowView* view, bool landscape, const ScreenEnvironment& environment,
                            std::shared_ptr<RewardSession> session) {
    m_View = view;
    m_Landscape = landscape;
    // Replaced before any view is made, so that all three views share one session even when the
    // caller passes none.
    if (session == nullptr) session = std::make_shared<RewardSession>();
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIRewardScreen");
        container = &view->Container();
    } else {
        // With no window the views still need a parent, so the content owns a loose element for
        // them and skips the window's controls and size.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    // Each view gets its own full-size root, hidden until Activate picks it; the roots overlap, so
    // two active ones would draw over each other.
    auto group = [&](const char* name) -> ui::Element& {
        auto& root = container->Add<ui::Element>(name);
        root.Rect().Stretch({0, 0}, {1, 1});
        root.SetActive(false);
        return root;
    };
    m_CoinsContent =
        std::make_unique<UIRewardCoins>(group("Coins"), landscape, environment, session);
    m_ThemeContent =
        std::make_unique<UIRewardTheme>(group("Theme"), landscape, environment, session);
    m_RewardPick3Content =
        std::make_unique<UIRewardPick3>(group("Pick3"), landscape, environment, session, *this);
    if (view != nullptr) view->SetWindowSize(WindowSize(landscape, false));
}

void UIRewardContent::Activate(AUIReward* reward) {
    // A null `reward` matches none of the three, so every root is hidden and the window takes the
    // plain size.
    for (AUIReward* each : {static_cast<AUIReward*>(m_CoinsContent.get()),
                            static_cast<AUIReward*>(m_ThemeContent.get()),
                            static_cast<AUIReward*>(m_RewardPick3Content.get())})
        each->Root().SetActive(each == reward);
    m_ActiveReward = reward;
    if (m_View != nullptr)
        m_View->SetWindowSize(WindowSize(m_Landscape, reward == m_RewardPick3Content.get()));
}

void UIRewardContent::OnPush(const std::shared_ptr<ScreenData>& data) {
    std::shared_ptr<RewardData> record;
    // A push without a usable record also clears the view left from an earlier push, so OnPop has
    // nothing to close.
    if (data == nullptr || !data->TryGet(Constants::RewardDataKey, record) || record == nullptr) {
        Activate(nullptr);
        return;
    }
    // The session is reached through the coins view, but it is the one all three views hold. It
    // begins before any Init, because the views read from it what has already been collected.
    const bool fresh = m_CoinsContent->Session().Begin(record);
    auto close = [this] {
        CloseScreen();
    };
    // The record's own class picks the view; a record of some other class shows nothing, just like
    // a missing one.
    if (auto coins = std::dynamic_pointer_cast<CoinsRewardData>(record)) {
        Activate(m_CoinsContent.get());
        m_CoinsContent->Init(*coins, close);
    } else if (auto theme = std::dynamic_pointer_cast<ThemeRewardData>(record)) {
        Activate(m_ThemeContent.get());
        m_ThemeContent->Init(theme->ThemeID, close);
    } else if (auto chest = std::dynamic_pointer_cast<Pick3RewardData>(record)) {
        Activate(m_RewardPick3Content.get());
        m_RewardPick3Content->Init(*chest, close, fresh);
    } else {
        Activate(nullptr);
    }
}

void UIRewardContent::OnPop() {
    if (m_ActiveReward != nullptr) m_ActiveReward->OnClose();
}

void UIRewardContent::OnOrientationChanged(DeviceOrientation, bool state) {
    if (state) {
        if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
    }
    // The null check matters before Build: both pointers are null then and would compare equal.
    // The chest hears of hiding as well as showing, while the other views need neither.
    if (m_ActiveReward == m_RewardPick3Content.get() && m_ActiveReward != nullptr)
        m_RewardPick3Content->OnOrientationChanged(state);
}

UIRewardContent* UIRewardScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIRewardContent*>(Window()->Content()) : nullptr;
}

void RegisterRewardScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    // One session for the two windows of the screen: a reward screen is open once at a time.
    auto session = std::make_shared<RewardSession>();
    // The builder keeps a shared pointer to the session, so the session lives as long as the
    // registration, but only a reference to `environment`.
    screens::RegisterTwoWindowScreen<UIRewardScreen, UIRewardContent>(
        engine, std::string(Constants::RewardScreen),
        [&environment, session](engine::SceneObject& object, UIRewardContent& content,
                                bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment, session);
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    // A view's control is pressed only while the window shows and the button takes taps.
    auto pressable = [](UIRewardScreen& s, const ui::Button& button) {
        // Window() is dereferenced unchecked, so callers first make sure that Content() is not
        // null, which implies a window.
        return s.Window()->Root()->ActiveInHierarchy() && button.CanPress();
    };
    registry.Register<UIRewardScreen>("UIRewardScreen.Collect", [pressable](UIRewardScreen& s) {
        UIRewardContent* content = s.Content();
        if (content == nullptr) return false;
        AUIReward* active = content->ActiveReward();
        // The chest has no collect button and is played through the card operations, so with it
        // active, or with no view active, `button` stays null and the operation returns false.
        ui::Button* button =
            active == &content->CoinsContent()   ? &content->CoinsContent().CollectBtn()
            : active == &content->ThemeContent() ? &content->ThemeContent().CollectBtn()
                                                 : nullptr;
        if (button == nullptr || !pressable(s, *button)) return false;
        active->Collect();
        return true;
    });
    for (int i = 0; i < 3; ++i) {
        registry.Register<UIRewardScreen>(
            "UIRewardScreen.Card" + std::to_string(i), [pressable, i](UIRewardScreen& s) {
                UIRewardContent* content = s.Content();
                // The cards exist even while another view is shown, so the chest must be the
                // active one before a tap counts.
                if (content == nullptr || content->ActiveReward() != &content->RewardPick3Content())
                    return false;
                UIRewardPick3& chest = content->RewardPick3Content();
                if (!pressable(s, *chest.Item(i).Button)) return false;
                chest.OnItemClicked(i);
                return true;
            });
    }
    registry.RegisterWindowControls<UIRewardScreen>("UIRewardScreen");

    // Shown in the catalogue with the heaviest of its views: the chest of the built-in prizes.
    auto sample = [] {
        // Needs at least three built-in prizes: at() throws on a shorter list.
        const std::vector<RC_Pick3_Item>& prizes = RC_Gifts::GetDefault().pick3_gift.rewards;
        auto data = std::make_shared<ScreenData>();
        // Stored as a pointer to the base RewardData, the type OnPush asks for under this key; the
        // dynamic casts there find the chest again.
        data->Add(Constants::RewardDataKey,
                  std::shared_ptr<RewardData>(std::make_shared<Pick3RewardData>(
                      std::array<RC_Pick3_Item, 3>{prizes.at(0), prizes.at(1), prizes.at(2)})));
        return data;
    };
    ScreenCatalogue::Shared().Add({std::string(Constants::RewardScreen), ScreenIDs::RewardsID,
                                   sample, "UIRewardScreen.Close"});
}

}  // namespace quillory::lindrel
