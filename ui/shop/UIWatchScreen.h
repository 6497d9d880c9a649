#pragma once

#include <memory>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"

namespace quillory::engine {
class Engine;
}  // namespace quillory::engine

namespace quillory::lindrel {

class WindowView;

// The window that opens when the magic wand is pressed without a wand: one wand for a rewarded
// ad, or the shop.
class UIWatchAdContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIWatchAdContent.V";
    static constexpr const char* LandscapeTemplate = "UIWatchAdContent.H";

    // What the screen's two windows share: an ad is being served (one at a time).
    struct SharedOffer {
        bool WatchingAd = false;
    };

    // `environment` must outlive the content; `sharedOffer` (null: one of its own) is shared
    // with the screen's other window.
    void Build(WindowView* view, bool landscape,
               const ScreenEnvironment& environment = ScreenEnvironment::None(),
               std::shared_ptr<SharedOffer> sharedOffer = nullptr);

    // Closes this window and opens the shop.
    void OpenShop();
    // Nothing while an ad is served. No rewarded ad ready: "ADS_REWARDED_SHOW_FAILED" is logged
    // and the ad-unavailable message shown. Otherwise "WatchRewardWand" is logged, the music
    // pauses and the ad plays. Its reward gives one wand (saved, counted as gained in the
    // current game), resumes the music, uses the wand after 1 s and closes the window; a wand
    // that did not arrive is reported to crash reporting instead of used. An ad closed early
    // only resumes the music.
    void WatchAd();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override;
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    bool WatchingAd() const { return m_Offer->WatchingAd; }
    ui::Label& CoinsAmountTxt() const { return *m_CoinsAmountTxt; }
    ui::Button& WatchButton() const { return *m_WatchButton; }
    ui::Button& ShopButton() const { return *m_ShopButton; }
    // The watch button's line: "watch a video", or that no video is ready.
    ui::Label& StateTxt() const { return *m_StateTxt; }

protected:
    void OnDestroy() override { *m_Alive = false; }

private:
    void ShowAdState();

    const ScreenEnvironment* m_Env = &ScreenEnvironment::None();
    std::shared_ptr<SharedOffer> m_Offer = std::make_shared<SharedOffer>();
    ui::Label* m_CoinsAmountTxt = nullptr;
    ui::Label* m_StateTxt = nullptr;
    ui::Button* m_WatchButton = nullptr;
    ui::Button* m_ShopButton = nullptr;
    std::unique_ptr<ui::Element> m_Detached;
    // Cleared when the content goes: an ad's outcome may arrive after that.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The watch-ad screen (asset "UIWatchAdScreen"): the plain screen pattern; its close closes
// everything down to it.
class UIWatchScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UIWatchAdContent* Content() const;
};

// Registers the screen's asset ("UIWatchAdScreen", a window per orientation), its contents,
// its operations ("UIWatchAdScreen.WatchAd", ".OpenShop", ".Close", ".Backdrop") and its
// catalogue entry. `environment` must outlive the engine's screens.
void RegisterWatchAdScreen(engine::Engine& engine, const ScreenEnvironment& environment);

}  // namespace quillory::lindrel
