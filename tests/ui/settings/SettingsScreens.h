#pragma once

#include <string>
#include <vector>

#include "core/records/IOrientationSetting.h"
#include "engine/sdl/UrlOpener.h"
#include "interface/manager/UIConstants.h"
#include "tests/ui/screens/StoreScreens.h"
#include "ui/settings/UILanguageScreen.h"
#include "ui/settings/UISettingsScreen.h"

namespace quillory::lindrel::testing {

// The orientation setting as the device handler keeps it, without a device: it records the
// settings it was given.
class RecordedOrientation final : public IOrientationSetting {
public:
    OrientationType OrientationSetting() const override { return m_Setting; }
    void SetOrientation(OrientationType t) override {
        if (t == m_Setting) return;
        m_Setting = t;
        changes.push_back(t);
    }
    std::vector<OrientationType> changes;

private:
    OrientationType m_Setting = OrientationType::Portrait;
};

// The real store's run with the settings and language screens over it, their addresses going to
// a recording opener.
class SettingsScreens : public StoreScreens {
protected:
    static constexpr const char* kVersion = "2.4.1";

    void RegisterMoreScreens(engine::Engine& engine) override {
        m_Run->screenEnv.Orientation = &m_Orientation;
        m_Run->screenEnv.Urls = &m_Urls;
        m_Run->screenEnv.AppVersion = kVersion;
        // The faces the game's font bundle gives the languages of other scripts.
        m_Run->screenEnv.LanguageFont = [](std::string_view code, int) -> std::string {
            if (code == "jp" || code == "zh-hans") return LINDREL_FONT_CJK;
            if (code == "hi") return LINDREL_FONT_DEVANAGARI;
            return {};
        };
        // The screens the settings lead to that the run has no stand-in for.
        for (const char* asset : {"UIStatisticsScreen", "UIThemesScreen", "UIGamesScreen"})
            engine.RegisterTemplate(asset, [](engine::SceneObject& o) {
                auto& screen = o.AddComponent<StubScreen>();
                screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
                screen.Properties.Default.DefaultContent = "StubContent";
            });
        RegisterSettingsScreen(engine, m_Run->screenEnv);
        RegisterLanguageScreen(engine, m_Run->screenEnv);
    }

    UISettingsContent* OpenSettings() {
        m_Run->ui->QueuePush(ScreenIDs::SettingsID, nullptr,
                             std::string(Constants::SettingsScreen));
        RunFor(0.6);
        auto* screen = dynamic_cast<UISettingsScreen*>(m_Run->ui->GetTopScreen());
        return screen != nullptr ? screen->Content() : nullptr;
    }
    UILanguageContent* OpenLanguages() {
        m_Run->ui->QueuePush(ScreenIDs::LanguageID, nullptr,
                             std::string(Constants::LanguageScreen));
        RunFor(0.6);
        auto* screen = dynamic_cast<UILanguageScreen*>(m_Run->ui->GetTopScreen());
        return screen != nullptr ? screen->Content() : nullptr;
    }
    std::vector<std::string> TopStack() const {
        std::vector<std::string> names;
        for (const AUIScreen* screen : m_Run->ui->Stack()) names.push_back(screen->ID().Name());
        return names;
    }

    RecordedOrientation m_Orientation;
    engine::RecordingUrlOpener m_Urls;
};

}  // namespace quillory::lindrel::testing
