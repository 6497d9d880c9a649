// The settings through the script protocol of the application run in this process: each option
// pressed as a player presses it and its effect checked where it acts (the HUD, the audio, the
// board, the device handler), the suit-count question on close, the language switched through
// the language list, and the support mail and the pages handed to the address opener.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "audio/AudioManager.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/boardview/BoardView.h"
#include "core/config/GameConfig.h"
#include "core/startup/DeviceHandler.h"
#include "core/store/LindrelStore.h"
#include "essentials/persistence/DataFiles.h"
#include "interface/manager/UIManager.h"
#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"
#include "ui/hud/HudLayer.h"
#include "ui/hud/UIGame.h"
#include "ui/settings/SettingsLinks.h"
#include "ui/settings/UILanguageScreen.h"
#include "ui/settings/UISettingsScreen.h"

namespace quillory::lindrel::testing {
namespace {

using brackenkit::audio::AudioManager;
using nlohmann::json;

const json kOk = json::parse(R"({"ok":true})");

// A language's shipped text of `key`.
std::string ShippedText(const std::string& code, const std::string& key) {
    std::ifstream in(std::string(LINDREL_SOURCE_DIR) + "/assets/localization/tables/" + code +
                     ".json");
    const json table = json::parse(in, nullptr, false);
    return table.is_object() ? table.value(key, std::string()) : std::string();
}

class SettingsFlow : public ::testing::Test {
protected:
    void SetUp() override {
        app::LindrelApp::Options options;
        options.DataDir = m_Data.Path().string();
        options.AssetsDir = LINDREL_APP_ASSETS;
        options.DealDBPath = LINDREL_DEALDB_PATH;
        options.AppVersion = "3.1.4";
        options.Urls = &m_Urls;
        m_App = std::make_unique<app::LindrelApp>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_App->Start(&error)) << error;
        m_Session = std::make_unique<app::AppScript>(*m_App);
        // A first start shows the how-to-play pages a moment after the deal; closed, they do not
        // come back.
        Answer("run 3");
        ASSERT_EQ(Answer("screens")["stack"], json::array({"UITutorialScreen"}));
        ASSERT_EQ(Answer("press UITutorialScreen.Close"), kOk);
        Answer("run 1");
    }
    void TearDown() override {
        m_Session.reset();
        m_App.reset();
        brackenkit::essentials::datafiles::Flush();
        GameConfig::Reset();
        AnalyticsSink::Shared().Clear();
    }

    json Answer(const std::string& line) {
        auto answer = json::parse(m_Session->Execute(line), nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        return answer;
    }
    // Opens the settings from the HUD's button, as the player does.
    void OpenSettings() {
        ASSERT_EQ(Answer("press UIGame.OpenSettings"), kOk);
        Answer("run 0.6");
        ASSERT_EQ(Answer("screens")["stack"], json::array({"UISettingsScreen"}));
    }
    void CloseSettings() {
        ASSERT_EQ(Answer("press UISettingsScreen.Close"), kOk);
        Answer("run 1");
    }
    UISettingsContent& Settings() {
        auto* screen = dynamic_cast<UISettingsScreen*>(UIManager::Instance()->GetTopScreen());
        EXPECT_NE(screen, nullptr);
        return *screen->Content();
    }
    ui::UIGame& Hud() { return m_App->Interface()->Hud()->Portrait(); }
    LindrelStore& Store() { return *m_App->Store(); }

    TempFolder m_Data;
    engine::RecordingUrlOpener m_Urls;
    std::unique_ptr<app::LindrelApp> m_App;
    std::unique_ptr<app::AppScript> m_Session;
};

// Each option switched off, its effect where it acts, then on again and the effect back.
TEST_F(SettingsFlow, EachOptionActsAtOnceWhereItActs) {
    struct Option {
        const char* operation;
        const char* field;  // the settings record's stored name
        std::function<bool()> acting;
    };
    const Option options[] = {
        {"UISettingsScreen.SetMoves", "_Moves",
         [this] {
             return Hud().MovesGroup().ActiveSelf() && Hud().TimerGroup().ActiveSelf();
         }},
        {"UISettingsScreen.SetSounds", "_Sound",
         [] {
             return AudioManager::Existing() != nullptr && AudioManager::Existing()->SoundOn();
         }},
        {"UISettingsScreen.SetAutoHints", "_AutoHint",
         [this] {
             return Store().CurrentBoard()->Board().IsAutoHintRunning();
         }},
        {"UISettingsScreen.SetTapToMove", "_TapToMove",
         [this] {
             return Store().BoardHost().TapToMove();
         }},
        {"UISettingsScreen.SetHighlight", "_HighlightCards",
         [this] {
             return Store().BoardHost().HighlightCards();
         }},
        {"UISettingsScreen.SetUnrestricted", "_Unrestricted",
         [this] {
             return Store().BoardHost().Unrestricted();
         }},
    };
    // The first action starts the game's clock, and with it the idle watcher of the hints.
    ASSERT_EQ(Answer("deal"), kOk);
    Answer("run 4");
    OpenSettings();
    for (const Option& option : options) {
        ASSERT_TRUE(option.acting()) << option.operation << " acts from the start";
        ASSERT_EQ(Answer(std::string("press ") + option.operation), kOk) << option.operation;
        Answer("run 0.3");
        EXPECT_FALSE(option.acting()) << option.operation << " switched off";
        EXPECT_EQ(Answer("records")["config"][option.field], false) << option.operation;
        ASSERT_EQ(Answer(std::string("press ") + option.operation), kOk) << option.operation;
        Answer("run 0.3");
        EXPECT_TRUE(option.acting()) << option.operation << " switched back on";
        EXPECT_EQ(Answer("records")["config"][option.field], true) << option.operation;
    }
}

TEST_F(SettingsFlow, MusicStartsAndStopsTheTrack) {
    AudioManager* audio = AudioManager::Existing();
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(audio->MusicOn());
    OpenSettings();
    ASSERT_EQ(Answer("press UISettingsScreen.SetMusic"), kOk);
    Answer("run 0.5");
    EXPECT_TRUE(audio->MusicOn());
    EXPECT_TRUE(audio->IsTrackPlaying("bg_music"));
    ASSERT_EQ(Answer("press UISettingsScreen.SetMusic"), kOk);
    Answer("run 0.5");
    EXPECT_FALSE(audio->MusicOn());
    EXPECT_FALSE(audio->IsTrackPlaying("bg_music"));
}

// Tap-to-move off: no tap on any column's top card moves it; on again, one of them does.
TEST_F(SettingsFlow, TapToMoveOffMakesTapsOnTheBoardMoveNothing) {
    OpenSettings();
    ASSERT_EQ(Answer("press UISettingsScreen.SetTapToMove"), kOk);
    CloseSettings();
    const json position = Answer("game")["position"];
    auto tapTops = [&] {
        for (int column = 0; column < 10; ++column) {
            const json& pile = position[13 + column];
            const std::string cards = pile.get<std::string>();
            const int count = static_cast<int>(std::count(cards.begin(), cards.end(), ' ')) + 1;
            if (Answer("tap " + std::to_string(column) + " " + std::to_string(count - 1)) == kOk)
                return true;
            Answer("run 1");
        }
        return false;
    };
    EXPECT_FALSE(tapTops()) << "a tap moved a card with tap-to-move off";
    OpenSettings();
    ASSERT_EQ(Answer("press UISettingsScreen.SetTapToMove"), kOk);
    CloseSettings();
    EXPECT_TRUE(tapTops()) << "no top card of the first deal moved with tap-to-move on";
}

// The orientation through the device handler: the setting is stored, the screen turns, and the
// open settings swap to their other window.
TEST_F(SettingsFlow, TheOrientationChoiceTurnsTheScreenAndIsStored) {
    OpenSettings();
    UISettingsScreen* screen =
        dynamic_cast<UISettingsScreen*>(UIManager::Instance()->GetTopScreen());
    ASSERT_NE(screen, nullptr);
    UIWindow* portraitWindow = screen->Window();
    ASSERT_EQ(Answer("press UISettingsScreen.SetLandscape"), kOk);
    Answer("run 0.5");
    EXPECT_EQ(Answer("records")["device"]["_Orientation"], 1);
    EXPECT_EQ(DeviceHandler::Instance()->ScreenOrientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_NE(screen->Window(), portraitWindow) << "the landscape window shows";
    EXPECT_TRUE(Settings().LandscapeBtn().Selected());
    ASSERT_EQ(Answer("press UISettingsScreen.SetPortrait"), kOk);
    Answer("run 0.5");
    EXPECT_EQ(Answer("records")["device"]["_Orientation"], 2);
    EXPECT_EQ(DeviceHandler::Instance()->ScreenOrientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(screen->Window(), portraitWindow);
}

// The suit count: a change asks on close; Yes deals two suits, No keeps the game; choosing the
// count already chosen asks nothing.
TEST_F(SettingsFlow, TheSuitCountQuestionDealsOnlyOnYes) {
    struct Case {
        const char* choice;
        const char* answer;  // null: nothing is asked
        int suits;           // of the game afterwards
        bool sameDeal;
    };
    const Case cases[] = {
        {"UISettingsScreen.SetOneSuit", nullptr, 1, true},
        {"UISettingsScreen.SetTwoSuits", "UIMessageScreen.NoClick", 1, true},
        {"UISettingsScreen.SetFourSuits", "UIMessageScreen.YesClick", 4, false},
        {"UISettingsScreen.SetTwoSuits", "UIMessageScreen.YesClick", 2, false},
    };
    for (const Case& c : cases) {
        const json before = Answer("game");
        OpenSettings();
        ASSERT_EQ(Answer(std::string("press ") + c.choice), kOk) << c.choice;
        CloseSettings();
        if (c.answer == nullptr) {
            EXPECT_EQ(Answer("screens")["stack"], json::array()) << c.choice << " asks nothing";
        } else {
            ASSERT_EQ(Answer("screens")["stack"], json::array({"MessageNoAd"})) << c.choice;
            ASSERT_EQ(Answer(std::string("press ") + c.answer), kOk);
            Answer("run 4");
        }
        const json after = Answer("game");
        EXPECT_EQ(after["suits"], c.suits) << c.choice;
        EXPECT_EQ(after["dealID"] == before["dealID"], c.sameDeal) << c.choice;
    }
}

// The language through the list: every text of the open settings changes at once, in its
// language's script and direction, fonts included; Russian keeps the layout's language text.
TEST_F(SettingsFlow, TheLanguageChangesEveryVisibleTextAtOnce) {
    struct Case {
        const char* code;
        std::string name;  // shown as the current language
        bool rightToLeft;
    };
    const Case cases[] = {
        {"de", "Deutsch", false},
        {"he", ShippedText("he", "LANGUAGE"), true},
        {"jp", "日本語", false},
        {"ru", ShippedText("ru", "LANGUAGE"), false},
    };
    OpenSettings();
    const std::string englishFont = Settings().TitleTxt().FontPath();
    for (const Case& c : cases) {
        ASSERT_EQ(Answer("press UISettingsScreen.OpenLanguages"), kOk) << c.code;
        Answer("run 0.6");
        ASSERT_EQ(Answer(std::string("press UILanguageScreen.ChangeLanguage_") + c.code), kOk);
        Answer("run 1");
        ASSERT_EQ(Answer("screens")["stack"], json::array({"UISettingsScreen"})) << c.code;
        EXPECT_EQ(Answer("records")["config"]["_CurLanguageISO"], c.code);
        UISettingsContent& settings = Settings();
        EXPECT_EQ(settings.TitleTxt().Text(), ShippedText(c.code, "SETTINGS")) << c.code;
        EXPECT_EQ(settings.LanguageTxt().Text(), c.name) << c.code;
        EXPECT_EQ(settings.TitleTxt().RightToLeft(), c.rightToLeft) << c.code;
        if (std::string(c.code) == "jp") {
            EXPECT_NE(settings.TitleTxt().FontPath(), englishFont) << "the Japanese face";
        }
    }
}

// The list offers every language the game ships, in its order and by its own name, each name in
// its own script's face.
TEST_F(SettingsFlow, TheLanguageListOffersEveryShippedLanguageInItsOwnFace) {
    std::ifstream in(std::string(LINDREL_SOURCE_DIR) + "/assets/localization/languages.json");
    const json shipped = json::parse(in, nullptr, false);
    ASSERT_TRUE(shipped.is_object());
    std::vector<std::pair<std::string, std::string>> expected;
    for (const json& language : shipped["Languages"])
        expected.emplace_back(language["Code"], language["LanguageName"]);
    EXPECT_EQ(ShippedLanguages(), expected);

    OpenSettings();
    ASSERT_EQ(Answer("press UISettingsScreen.OpenLanguages"), kOk);
    Answer("run 0.6");
    auto* screen = dynamic_cast<UILanguageScreen*>(UIManager::Instance()->GetTopScreen());
    ASSERT_NE(screen, nullptr);
    UILanguageContent& list = *screen->Content();
    const std::string latin = list.Button("en")->Caption().FontPath();
    for (const char* code : {"jp", "zh-hans", "hi"}) {
        ASSERT_NE(list.Button(code), nullptr) << code;
        EXPECT_NE(list.Button(code)->Caption().FontPath(), latin) << code;
        EXPECT_FALSE(list.Button(code)->Caption().FontPath().empty()) << code;
    }
    EXPECT_TRUE(list.Button("en")->Selected());
}

TEST_F(SettingsFlow, TheMailAndThePagesGoToTheAddressOpener) {
    OpenSettings();
    for (const char* operation : {"UISettingsScreen.ContactUs", "UISettingsScreen.OpenTerms",
                                  "UISettingsScreen.OpenPrivacy"})
        ASSERT_EQ(Answer(std::string("press ") + operation), kOk) << operation;
    ASSERT_EQ(m_Urls.Opened().size(), 3u);
    const settings::SystemFacts facts = settings::ReadSystemFacts();
    const std::string& mail = m_Urls.Opened()[0];
    EXPECT_EQ(mail.rfind("mailto:support@quillory.com?subject=Lindrel%20-%20Platform%3A" +
                             settings::PercentEncode(facts.Platform) +
                             "%20-%20Version%3A%203.1.4&body=%0A%0A%0A%0ASystem%20Info%3A%20%0D%0A",
                         0),
              0u)
        << mail;
    EXPECT_EQ(m_Urls.Opened()[1],
              "https://services.quillory.com/game/solitairelindrel/en/terms-of-service");
    EXPECT_EQ(m_Urls.Opened()[2],
              "https://services.quillory.com/game/solitairelindrel/en/privacy-policy");
    EXPECT_EQ(Settings().VersionTxt().Text(), "v3.1.4");
}

}  // namespace
}  // namespace quillory::lindrel::testing
