#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/store/ScreenEnvironment.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"

namespace quillory::engine {
class Engine;
class IUrlOpener;
}  // namespace quillory::engine

namespace quillory::lindrel {

class WindowView;

// One of the maker's games on the more-games page: its icon, its name, an optional coin badge;
// a tap opens its store page.
class UIOurGameThumb {
public:
    // The tile's elements are made under `parent`; its click logs through `environment`, which
    // must outlive the tile.
    UIOurGameThumb(ui::Element& parent, const ScreenEnvironment& environment);

    // `icon`: the icon's id (its colour and letter here); `coins` above 0 shows the badge.
    void SetData(const std::string& gameName, const std::string& uri, const std::string& icon,
                 int coins);
    // Nothing without an address; otherwise logs "OurGameClicked" and opens the address.
    void Click();

    ui::Element& Root() const { return *m_Root; }
    ui::Button& Button() const { return *m_Button; }
    ui::Label& Title() const { return *m_Title; }
    ui::Element& Reward() const { return *m_Reward; }
    ui::Label& RewardTxt() const { return *m_RewardTxt; }
    const std::string& Uri() const { return m_Uri; }

private:
    ui::Element* m_Root;
    const ScreenEnvironment* m_Env;
    ui::Panel* m_Image = nullptr;
    ui::Label* m_Letter = nullptr;
    ui::Button* m_Button = nullptr;
    ui::Label* m_Title = nullptr;
    ui::Element* m_Reward = nullptr;
    ui::Label* m_RewardTxt = nullptr;
    std::string m_Uri;
};

// The more-games page: a grid of the maker's games, built once per content.
class UIGamesContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIGamesContent.V";
    static constexpr const char* LandscapeTemplate = "UIGamesContent.H";

    struct Game {
        const char* name;
        const char* uri;
        const char* icon;
    };
    // The maker's games, in the order shown.
    static const std::vector<Game>& Games();
    // Where the store pages open (null: the system's handler).
    static void SetUrlOpener(engine::IUrlOpener* opener);
    static engine::IUrlOpener& UrlOpener();

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // `environment` must outlive the content; its tiles log through it.
    void Build(WindowView* view, bool landscape,
               const ScreenEnvironment& environment = ScreenEnvironment::None());
    const std::vector<std::unique_ptr<UIOurGameThumb>>& GameCells() const { return m_GameCells; }

private:
    ui::Element* m_Container = nullptr;
    const ScreenEnvironment* m_Env = &ScreenEnvironment::None();
    bool m_Landscape = false;
    std::vector<std::unique_ptr<UIOurGameThumb>> m_GameCells;
    std::unique_ptr<ui::Element> m_Detached;
};

// The more-games page: the plain screen pattern; its close closes the top screen.
class UIGamesScreen final : public AUIScreen {
public:
    void OnClose() override { PopTop(); }
    UIGamesContent* Content() const;
};

// Registers the page's asset ("UIGamesScreen", kept cached), its contents, its operations
// ("UIGamesScreen.Close", ".Backdrop") and its catalogue entry.
// `environment` must outlive the engine's screens.
void RegisterGamesScreen(engine::Engine& engine, const ScreenEnvironment& environment);

}  // namespace quillory::lindrel
