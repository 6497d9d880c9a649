#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/store/ScreenEnvironment.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "ui/settings/UISelectionButton.h"
#include "ui/settings/UITextLoc.h"

namespace quillory::engine {
class Engine;
}

namespace quillory::lindrel {

class WindowView;

// The languages the game ships, in their listed order: code and own name.
const std::vector<std::pair<std::string, std::string>>& ShippedLanguages();

// The language window: one button per shipped language, each showing the language's own name in
// its own script, the current one marked. Choosing one sends the change to the store and closes
// the window.
class UILanguageContent final : public AUIWindowContent {
public:
    static constexpr const char* PortraitTemplate = "UILanguageContent.V";
    static constexpr const char* LandscapeTemplate = "UILanguageContent.H";

    // Sends ChangeLanguageEvent with `iso`, then closes the screen.
    void ChangeLanguage(const std::string& iso);

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override;
    void OnOrientationChanged(DeviceOrientation o, bool state) override;

    void Build(WindowView* view, bool landscape, ScreenEnvironment environment = {});

    // The button of language `code` (null when the list has none).
    UISelectionButton* Button(std::string_view code) const;

private:
    void Show();

    // From language code to its button, in the list's order.
    std::vector<std::pair<std::string, UISelectionButton*>> m_Languages;
    UITextLoc m_Title;
    std::unique_ptr<ui::Element> m_Detached;
    ScreenEnvironment m_Env;
};

// The language list: the plain screen pattern; its close closes everything down to it.
class UILanguageScreen final : public AUIScreen {
public:
    void OnClose() override { PopToSelf(); }
    UILanguageContent* Content() const;
};

// Registers the asset "UILanguageScreen", its contents, its operations
// ("UILanguageScreen.ChangeLanguage_<code>" for every language, ".Close", ".Backdrop") and its
// catalogue entry. `environment` must outlive the registration.
void RegisterLanguageScreen(engine::Engine& engine,
                            const ScreenEnvironment& environment = ScreenEnvironment::None());

}  // namespace quillory::lindrel
