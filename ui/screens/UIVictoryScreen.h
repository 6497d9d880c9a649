#pragma once

#include <memory>
#include <string>

#include "core/store/ScreenEnvironment.h"
#include "core/store/VictoryData.h"
#include "engine/core/Task.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"

namespace quillory::engine {
class Engine;
}  // namespace quillory::engine

namespace quillory::lindrel {

class MascotSlot;
class ScreenMascot;
class WindowView;

// The window of the victory screen: the game's moves, time and score beside the best ones, a
// coin-chip record mark on each line the game beat, the coins earned, the coin balance
// counting up, the extra-coins offer, and the button that starts the next game (a new deal, or
// the next daily challenge with its date).
class UIVictoryContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIVictoryContent.V";
    static constexpr const char* LandscapeTemplate = "UIVictoryContent.H";

    // What the victory windows of one screen registration share: an extra-coins offer is
    // being served (one at a time, across every victory window).
    struct SharedOffer {
        bool WatchingAd = false;
    };

    // The play button: the new-game task, unless it runs already.
    void NewGame();
    // The continue button: the next-daily task, unless it runs already.
    void NextGame();
    // The extra-coins offer: shows a rewarded ad and credits the coins when it rewards. The
    // offer is on screen only while an ad is ready.
    void WatchAd();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override;
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // Builds the elements into the window's container; `landscape` lays the lines out in a
    // column beside the buttons. `mascot` (may be null) cheers over the window. `environment`
    // gives the store's view, the dispatch of events and the ads, sounds and counters the window
    // uses (its clock says "today" for the next daily date); `sharedOffer` (null: one of its own)
    // is shared with the other windows of the screen.
    void Build(WindowView* view, bool landscape, ScreenMascot* mascot = nullptr,
               ScreenEnvironment environment = {},
               std::shared_ptr<SharedOffer> sharedOffer = nullptr);
    // Whether an extra-coins offer is being served.
    bool WatchingAd() const { return m_Offer->WatchingAd; }

    const VictoryData& Data() const { return m_Data; }
    // The elements, as the screen fills them.
    struct Line {
        ui::Element* root = nullptr;
        ui::Element* record = nullptr;
        ui::Label* current = nullptr;
        ui::Label* best = nullptr;
        ui::Label* coins = nullptr;
    };
    // A row of the coins' panel: the win's coins, or the new level's.
    struct CoinRow {
        ui::Element* root = nullptr;
        ui::Label* caption = nullptr;
        ui::Label* amount = nullptr;
    };
    const CoinRow& WinCoins() const { return m_WinCoins; }
    const CoinRow& LevelCoins() const { return m_LevelCoins; }
    const Line& MovesLine() const { return m_Moves; }
    const Line& TimeLine() const { return m_Time; }
    const Line& ScoreLine() const { return m_Score; }
    ui::Element& LineTotal() const { return *m_LineTotal; }
    ui::Label& TotalRewardTxt() const { return *m_TotalRewardTxt; }
    ui::Label& LevelTypeTxt() const { return *m_LevelTypeTxt; }
    ui::Label& NextDayTxt() const { return *m_NextDayTxt; }
    ui::Label& WatchAdReward() const { return *m_WatchAdReward; }
    ui::Element& AdButton() const { return *m_AdButton; }
    ui::Button& PlayBtn() const { return *m_PlayBtn; }
    ui::Button& ContinueBtn() const { return *m_ContinueBtn; }
    ui::Button& RewardedBtn() const { return *m_RewardedBtn; }
    ui::Element& ButtonsContainer() const { return *m_ButtonsContainer; }
    ui::Element& WatchAdIcon() const { return *m_WatchAdIcon; }
    // Times the play button's "Flash" trigger has fired.
    int Flashes() const { return m_Flashes; }
    bool NewGameRunning() const { return m_NewGameHandle.IsRunning(); }

protected:
    void OnDestroy() override;
    void OnEnable() override;

private:
    engine::Task NewGameTask();
    engine::Task NextGameTask();
    engine::Task RenderNextGame();
    bool IsDaily() const;
    void FlashPlay();
    void CountCoinsUp(int from, int to);
    bool RewardedReady() const;
    // Shows or hides the extra-coins offer, closing up the buttons under it.
    void ShowOffer(bool shown);
    // Lays the coins' panel, the buttons and (portrait) the window's height out for the rows
    // and the offer shown.
    void Arrange();
    // Watches for an ad to become ready while the offer is wanted and not on screen.
    void WatchForAnAd();
    engine::Task ShowOfferWhenAnAdIsReady();

    Line m_Moves, m_Time, m_Score;
    ui::Element* m_LineTotal = nullptr;
    CoinRow m_WinCoins, m_LevelCoins;
    ui::Element* m_TotalRow = nullptr;
    // The coins' panel in the window: left, top and width (its height follows its rows).
    engine::Vec3 m_CoinsBox{};
    ui::Label* m_LevelTypeTxt = nullptr;
    ui::Label* m_NewGameTxt = nullptr;
    ui::Label* m_ContinueTxt = nullptr;
    ui::Label* m_TotalRewardTxt = nullptr;
    ui::Label* m_NextDayTxt = nullptr;
    ui::Label* m_WatchAdReward = nullptr;
    ui::Element* m_AdButton = nullptr;
    ui::Button* m_PlayBtn = nullptr;
    ui::Button* m_ContinueBtn = nullptr;
    ui::Button* m_RewardedBtn = nullptr;
    ui::Element* m_ButtonsContainer = nullptr;
    ui::Element* m_WatchAdIcon = nullptr;
    ui::AnimatedGroup* m_PlayBtnAnimator = nullptr;
    MascotSlot* m_Slot = nullptr;
    WindowView* m_View = nullptr;
    bool m_Landscape = false;
    ui::Vec2 m_WindowSize{};

    ScreenMascot* m_Mascot = nullptr;
    // Stand-ins for a content made without a window view (bare tests): the same texts, unseen.
    std::unique_ptr<ui::Element> m_Detached;

    VictoryData m_Data;
    ScreenEnvironment m_Env;
    std::shared_ptr<SharedOffer> m_Offer = std::make_shared<SharedOffer>();
    engine::TaskHandle m_NewGameHandle;
    engine::TaskHandle m_NextGameHandle;
    engine::TaskHandle m_RenderNextGame;
    engine::TaskHandle m_AdWatchHandle;
    // The offer belongs on screen when an ad is ready: set at each push, cleared once it paid.
    bool m_OfferWanted = false;
    int m_Flashes = 0;
    // Cleared when the content goes away: an ad's outcome may arrive after that.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The victory screen: the plain screen pattern; its close closes everything down to it.
class UIVictoryScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UIVictoryContent* Content() const;
};

// Registers the victory screen's asset ("UIVictoryScreen", a window per orientation), its
// contents, its operations ("UIVictoryScreen.NewGame", ".NextGame", ".WatchAd", ".Close",
// ".Backdrop") and its catalogue entry. Its windows are made with `environment`, which must
// outlive the registration (it may be filled in after it).
void RegisterVictoryScreen(engine::Engine& engine,
                           const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
