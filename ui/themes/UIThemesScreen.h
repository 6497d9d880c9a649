#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ThemeCategory.h"
#include "core/store/ScreenEnvironment.h"
#include "engine/core/Task.h"
#include "interface/layer/ScrollList.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "ui/themes/UIThemeElement.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class WindowView;

// The themes window: the backgrounds, card fronts and card backs of the remote configuration's
// lists, each with its thumbnail, its price while not owned and the mark of the selected one,
// in a list the finger scrolls. A tap on a theme asks the store for it: an owned one is applied
// at once, another is offered for its price (or the player is told the coins are short).
class UIThemesContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UIThemesContent.V";
    static constexpr const char* LandscapeTemplate = "UIThemesContent.H";

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override { Refresh(); }
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    // Builds the window; `environment` gives the store's view, the dispatch of events and the
    // thumbnails, and must outlive the content.
    void Build(WindowView* view, bool landscape,
               const ScreenEnvironment& environment = ScreenEnvironment::None());

    // The elements of a category in the list's order (empty before the first push).
    const std::vector<std::unique_ptr<UIThemeElement>>& Themes(ThemeCategory category) const;
    // The element of theme `id`, or null.
    UIThemeElement* Find(const std::string& id) const;
    ui::ScrollList& List() const { return *m_List; }
    // Whether thumbnails are still being made for this window.
    bool ThumbnailsPending() const { return m_PumpHandle.IsRunning(); }

private:
    // Makes the elements once, from the remote configuration's lists.
    void BuildElements();
    // "Locked" and "Selected" of every element from the player's records.
    void Refresh();
    // Asks for the thumbnails (once the window shows) and takes them as they are made.
    void LoadThumbnails();
    engine::Task PumpThumbnails();

    const ScreenEnvironment* m_Env = &ScreenEnvironment::None();
    bool m_Landscape = false;
    ui::ScrollList* m_List = nullptr;
    ui::Element* m_BgContainer = nullptr;
    ui::Element* m_FrontContainer = nullptr;
    ui::Element* m_BackContainer = nullptr;
    std::map<ThemeCategory, std::vector<std::unique_ptr<UIThemeElement>>> m_Themes;
    bool m_ThumbnailsAsked = false;
    engine::TaskHandle m_PumpHandle;
    std::unique_ptr<ui::Element> m_Detached;
};

// The themes screen: the plain screen pattern; its close closes everything down to it.
class UIThemesScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UIThemesContent* Content() const;
};

// Registers the screen's asset ("UIThemesScreen", a window per orientation), its contents, its
// operations (".Close", ".Backdrop", and "UIThemesScreen.SelectItem.<theme id>" for each theme
// as its element is made) and its catalogue entry. `environment` must outlive the
// registration.
void RegisterThemesScreen(engine::Engine& engine,
                          const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
