// The settings window over the real store: every switch and choice as the player presses it,
// the question on close after a suit-count change, the ways to other screens, the support mail
// and the pages, and the language list.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "SettingsScreens.h"
#include "ui/settings/SettingsLinks.h"

namespace quillory::lindrel {
namespace {

using testing::StubScreen;

// Tests open the window with Open, press a control by its operation name and read the outcome from
// three places: the store's config record, the widgets of the open window and the recorders
// inherited from SettingsScreens. Presses act at once, while slides and screen changes need RunFor
// to pass time, so what is checked before a RunFor and what after it is part of each test.
class SettingsWindow : public testing::SettingsScreens {
protected:
    void SetUp() override {
        testing::UseTexts({{"LANGUAGE", "Language"}, {"SETTINGS", "Settings"}});
        Start();
    }
    // The content belongs to the window just opened. After CloseScreens a test has to call Open
    // again instead of using the earlier reference.
    UISettingsContent& Open() {
        UISettingsContent* content = OpenSettings();
        EXPECT_NE(content, nullptr);
        return *content;
    }
    // Asks the store at each call, so a check straight after a press sees the record as it stands
    // then.
    const ConfigData& Config() const { return m_Run->store->ConfigData(); }
    // 0 is the off side and 1 the on side; values between them mean the switch is still sliding.
    float SelectionOf(ui::AnimatedGroup& animator) {
        return animator.Controller().GetFloat(UISettingsContent::Selection);
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line.
    void Close() {
        ASSERT_EQ(Press("UISettingsScreen.Close"), PressResult::Pressed);
        RunFor(1.0);
    }
    // Counts through the whole stack, not just its top, so a question asked twice would show as 2
    // even though the top screen looks right.
    int MessagesOpen() const {
        int count = 0;
        for (const AUIScreen* screen : m_Run->ui->Stack())
            if (screen->ID() == ScreenIDs::MessageNoAdID) ++count;
        return count;
    }
};

// Each switch: the press sends the inverse of the stored value to the store at once (the record
// changes before any frame), and the switch slides to its new side in 0.15 s.
TEST_F(SettingsWindow, EverySwitchChangesItsSettingAtOnceAndSlidesToItsNewSide) {
    struct Switch {
        const char* operation;
        // Pointers to member functions let one loop drive all the rows; the animator is fetched
        // from the open window with (settings.*s.animator)().
        ui::AnimatedGroup& (UISettingsContent::*animator)() const;
        // Built from a ConfigData getter: std::function calls the member on the record it is
        // handed.
        std::function<bool(const ConfigData&)> value;
    };
    const Switch switches[] = {
        {"UISettingsScreen.SetMoves", &UISettingsContent::MovesAnimator, &ConfigData::Moves},
        {"UISettingsScreen.SetUnrestricted", &UISettingsContent::UnrestrictedAnimator,
         &ConfigData::Unrestricted},
        {"UISettingsScreen.SetHighlight", &UISettingsContent::HighlightAnimator,
         &ConfigData::HighlightCards},
        {"UISettingsScreen.SetAutoHints", &UISettingsContent::AutoHintAnimator,
         &ConfigData::AutoHint},
        {"UISettingsScreen.SetTapToMove", &UISettingsContent::TapToMoveAnimator,
         &ConfigData::TapToMove},
        {"UISettingsScreen.SetSounds", &UISettingsContent::SoundAnimator, &ConfigData::Sound},
        {"UISettingsScreen.SetMusic", &UISettingsContent::MusicAnimator, &ConfigData::Music},
    };
    // One window serves all the rows. This works because each round presses its switch twice and
    // so leaves the setting as it found it.
    UISettingsContent& settings = Open();
    for (const Switch& s : switches) {
        ui::AnimatedGroup& animator = (settings.*s.animator)();
        // Read from the record, not assumed, so a row holds for either starting value: a setting
        // stored as true goes 1, 0, 1 and one stored as false goes 0, 1, 0.
        const bool before = s.value(Config());
        EXPECT_EQ(SelectionOf(animator), before ? 1.0f : 0.0f) << s.operation << " as stored";
        ASSERT_EQ(Press(s.operation), PressResult::Pressed) << s.operation;
        EXPECT_EQ(s.value(Config()), !before) << s.operation << " changes the record at once";
        // 0.1 s falls inside the 0.15 s slide, so the value must lie strictly between the sides.
        // The 0.2 s below brings the total to 0.3 s, past the end, where an exact comparison is
        // right.
        RunFor(0.1);
        const float midway = SelectionOf(animator);
        EXPECT_GT(midway, 0.0f) << s.operation;
        EXPECT_LT(midway, 1.0f) << s.operation;
        RunFor(0.2);
        EXPECT_EQ(SelectionOf(animator), before ? 0.0f : 1.0f) << s.operation << " at its end";
        // And back: the second press restores the value.
        ASSERT_EQ(Press(s.operation), PressResult::Pressed) << s.operation;
        EXPECT_EQ(s.value(Config()), before) << s.operation;
        // The slide back has to finish before the next row. Slides run one after another, so a
        // press made during this one would wait, and the next row's midway check could still find
        // its switch at rest.
        RunFor(0.3);
        EXPECT_EQ(SelectionOf(animator), before ? 1.0f : 0.0f) << s.operation;
    }
}

TEST_F(SettingsWindow, TwoQuickSwitchesEachSendAtOnceAndAnimateOneAfterTheOther) {
    UISettingsContent& settings = Open();
    // The two start on opposite sides, so the sound slides from 1 to 0 and the music from 0 to 1.
    ASSERT_TRUE(Config().Sound());
    ASSERT_FALSE(Config().Music());
    // No frame runs between the two presses, so the second arrives before the first slide has
    // begun.
    ASSERT_EQ(Press("UISettingsScreen.SetSounds"), PressResult::Pressed);
    ASSERT_EQ(Press("UISettingsScreen.SetMusic"), PressResult::Pressed);
    EXPECT_FALSE(Config().Sound());
    EXPECT_TRUE(Config().Music());
    // With slides of 0.15 s in a row, the sound takes 0 to 0.15 s and the music 0.15 to 0.3 s. At
    // 0.1 s the first is under way, at 0.2 s the first is done and the second has begun, and at
    // 0.5 s both are over.
    RunFor(0.1);
    EXPECT_LT(SelectionOf(settings.SoundAnimator()), 1.0f) << "the first one moves";
    EXPECT_EQ(SelectionOf(settings.MusicAnimator()), 0.0f) << "the second one waits";
    RunFor(0.1);
    EXPECT_EQ(SelectionOf(settings.SoundAnimator()), 0.0f);
    EXPECT_GT(SelectionOf(settings.MusicAnimator()), 0.0f) << "the second one has started";
    RunFor(0.3);
    EXPECT_EQ(SelectionOf(settings.MusicAnimator()), 1.0f);
}

TEST_F(SettingsWindow, OpensShowingTheStoredSettingsTheVersionAndNoRestoreControl) {
    // Both settings are changed before the window exists, so the checks below cover what it reads
    // on opening and not how it follows a later change.
    m_Run->Dispatch(ChangeDealSuitType(DealSuitType::Four));
    m_Orientation.SetOrientation(OrientationType::Auto);
    UISettingsContent& settings = Open();
    EXPECT_FALSE(settings.OneSuitBtn().Selected());
    EXPECT_FALSE(settings.TwoSuitBtn().Selected());
    EXPECT_TRUE(settings.FourSuitBtn().Selected());
    EXPECT_TRUE(settings.AutoBtn().Selected());
    EXPECT_FALSE(settings.PortraitBtn().Selected());
    EXPECT_FALSE(settings.LandscapeBtn().Selected());
    // The label puts a "v" before the fixture's kVersion.
    EXPECT_EQ(settings.VersionTxt().Text(), "v2.4.1");
    EXPECT_EQ(settings.LanguageTxt().Text(), "English");
    EXPECT_FALSE(settings.Restore().ActiveSelf());
}

// After a suit-count change, closing asks once whether to deal anew; Yes deals a classic game
// of the new count, any other answer keeps the game.
TEST_F(SettingsWindow, ASuitCountChangeAsksOnCloseAndOnlyYesDealsWithTheNewCount) {
    struct Case {
        const char* answer;
        bool dealsAnew;
    };
    for (const Case c :
         {Case{"UIMessageScreen.YesClick", true}, Case{"UIMessageScreen.NoClick", false},
          Case{"UIMessageScreen.Close", false}}) {
        // Puts the stored count back to one before each case. The press below stores two suits
        // whatever the answer is, so without this the second case would choose the count already
        // selected and no question would come.
        m_Run->Dispatch(ChangeDealSuitType(DealSuitType::One));
        // Tells the games apart: an unchanged id after the answer means the same game is still on
        // the board.
        const int dealBefore = m_Run->State()->DealID();
        UISettingsContent& settings = Open();
        ASSERT_EQ(Press("UISettingsScreen.SetTwoSuits"), PressResult::Pressed) << c.answer;
        // The choice is in the record before the question is asked; the answer decides about the
        // current game, not about the setting.
        EXPECT_EQ(Config().DealSuitType(), DealSuitType::Two);
        EXPECT_TRUE(settings.TwoSuitBtn().Selected());
        EXPECT_FALSE(settings.OneSuitBtn().Selected());
        Close();
        EXPECT_EQ(MessagesOpen(), 1) << "asked once, by the window on screen";
        ASSERT_EQ(m_Run->TopScreen(), ScreenIDs::MessageNoAdID.Name()) << c.answer;
        ASSERT_EQ(Press(c.answer), PressResult::Pressed) << c.answer;
        RunFor(1.0);
        m_Run->Settle();
        if (c.dealsAnew) {
            EXPECT_EQ(m_Run->State()->GetDealSuitType(), DealSuitType::Two) << c.answer;
            EXPECT_NE(m_Run->State()->DealID(), dealBefore) << c.answer;
        } else {
            EXPECT_EQ(m_Run->State()->DealID(), dealBefore) << c.answer << " keeps the game";
        }
        m_Run->CloseScreens();
    }
}

TEST_F(SettingsWindow, ChoosingTheSelectedSuitCountChangesNothingAndAsksNothing) {
    Open();
    ASSERT_EQ(Config().DealSuitType(), DealSuitType::One);
    ASSERT_EQ(Press("UISettingsScreen.SetOneSuit"), PressResult::Pressed);
    // The flag is a static of the content class, so it is read without going through the open
    // window. It stays false because the pressed count equals the stored one.
    EXPECT_FALSE(UISettingsContent::ChangedSetting());
    Close();
    EXPECT_EQ(MessagesOpen(), 0);
    // An empty name means that no screen is open, so neither the settings nor a question is left.
    EXPECT_EQ(m_Run->TopScreen(), "");
}

TEST_F(SettingsWindow, TheOrientationChoiceGoesToTheDeviceHandlerOnlyWhenItChanges) {
    UISettingsContent& settings = Open();
    // RecordedOrientation starts at portrait and lists a value only when it differs from the last,
    // so this press adds no entry.
    ASSERT_EQ(Press("UISettingsScreen.SetPortrait"), PressResult::Pressed);
    EXPECT_TRUE(m_Orientation.changes.empty()) << "portrait is the setting already";
    ASSERT_EQ(Press("UISettingsScreen.SetLandscape"), PressResult::Pressed);
    ASSERT_EQ(Press("UISettingsScreen.SetAutoOrientation"), PressResult::Pressed);
    // Three presses give two entries, in the order they were made.
    EXPECT_EQ(m_Orientation.changes,
              (std::vector<OrientationType>{OrientationType::Landscape, OrientationType::Auto}));
    EXPECT_TRUE(settings.AutoBtn().Selected());
    EXPECT_FALSE(settings.LandscapeBtn().Selected());
}

// The ways to other screens: each opens its screen over the settings, logs what it logs and
// rests its button for half a second.
TEST_F(SettingsWindow, EachWayOutOpensItsScreenOverTheSettings) {
    struct Way {
        const char* operation;
        // A reference to the shared id, whose name is compared with the top of the stack.
        const ScreenID& screen;
        const char* event;  // empty: none
        // Null leaves out both checks of the resting button for that row.
        ui::Button& (UISettingsContent::*button)() const;
    };
    const Way ways[] = {
        {"UISettingsScreen.OpenStatistics", ScreenIDs::StatisticsID, "OpenStatistics_Clicked",
         &UISettingsContent::StatisticsBtn},
        {"UISettingsScreen.OpenThemes", ScreenIDs::ThemesID, "OpenThemes_Clicked",
         &UISettingsContent::ThemesBtn},
        {"UISettingsScreen.HowToPlay", ScreenIDs::TutorialID, "OpenHowToPlay_Clicked",
         &UISettingsContent::HowToPlayBtn},
        {"UISettingsScreen.OpenMoreGames", ScreenIDs::GamesID, "", nullptr},
        {"UISettingsScreen.OpenLanguages", ScreenIDs::LanguageID, "", nullptr},
        {"UISettingsScreen.OpenAppRater", ScreenIDs::AppRaterID, "", nullptr},
    };
    for (const Way& way : ways) {
        UISettingsContent& settings = Open();
        // Drops what opening the settings logged, so the exact comparison of event names below
        // covers the press and the opening of the new screen alone.
        m_Sink.Clear();
        ASSERT_EQ(Press(way.operation), PressResult::Pressed) << way.operation;
        if (way.button != nullptr) {
            // Checked before any frame runs, while the half second of rest is still whole; the 0.6
            // s below outlasts it.
            EXPECT_FALSE((settings.*way.button)().CanPress()) << way.operation << " rests";
        }
        RunFor(0.6);
        // The stack lists the top screen first, so the settings must still lie directly under the
        // new one.
        EXPECT_EQ(TopStack(), (std::vector<std::string>{way.screen.Name(), "UISettingsScreen"}))
            << way.operation;
        if (way.button != nullptr) {
            EXPECT_TRUE((settings.*way.button)().CanPress()) << way.operation;
        }
        // A row without an event expects an empty list, so any event logged on that way fails the
        // test.
        const std::vector<std::string> expected =
            *way.event ? std::vector<std::string>{way.event} : std::vector<std::string>{};
        EXPECT_EQ(m_Sink.EventNames(), expected) << way.operation;
        m_Run->CloseScreens();
    }
    // How to play opens without its play button and with its close control.
    const auto data = StubScreen::LastData()["UITutorialScreen"];
    // The tutorial was opened in the third round, yet its data can be read here: the stub keeps
    // the last data under the screen's name, and the later rounds opened other screens.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Get<bool>(ScreenDataConstants::HidePlay));
    EXPECT_FALSE(data->Get<bool>(ScreenDataConstants::HideClose));
}

// Percent-decoding of a query value.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text; a "%" too near the end is copied as it stands.
        // "%20" gives the byte 0x20, a space. A "+" is not turned into a space.
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(
                static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

TEST_F(SettingsWindow, TheSupportMailCarriesExactlyTheSubjectAndBody) {
    Open();
    ASSERT_EQ(Press("UISettingsScreen.ContactUs"), PressResult::Pressed);
    ASSERT_EQ(m_Urls.Opened().size(), 1u);
    const std::string& link = m_Urls.Opened()[0];
    const std::string head = "mailto:support@quillory.com?subject=";
    // rfind with position 0 can match at the start alone, so this means "begins with".
    ASSERT_EQ(link.rfind(head, 0), 0u) << link;
    // The first match is the separator, since an "&" within the subject would have to be encoded,
    // which the character check below makes sure of.
    const std::size_t bodyAt = link.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos) << link;
    const std::string subject = link.substr(head.size(), bodyAt - head.size());
    // 6 is the length of "&body=".
    const std::string body = link.substr(bodyAt + 6);
    // Both parts may hold just letters, digits, the four marks that URLs leave unencoded, and the
    // "%" of an escape.
    for (const std::string& part : {subject, body})
        for (const char c : part)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                        std::string_view("-._~%").find(c) != std::string_view::npos)
                << "unencoded '" << c << "' in " << part;
    // The facts depend on the machine running the test, so the expected texts are built from them
    // and not written out.
    const settings::SystemFacts facts = settings::ReadSystemFacts();
    EXPECT_EQ(Decode(subject), "Lindrel - Platform:" + facts.Platform + " - Version: 2.4.1");
    EXPECT_EQ(Decode(body), settings::SupportBody(facts));
    EXPECT_NE(subject.find("%20"), std::string::npos) << "spaces as %20";
    // The comparison above takes its expected text from SupportBody, so this literal pins how the
    // body begins independently of that function.
    EXPECT_EQ(Decode(body).rfind("\n\n\n\nSystem Info: \r\n Device Model: ", 0), 0u);
}

TEST_F(SettingsWindow, TheTermsAndPrivacyPagesAreInTheCurrentLanguageUnderTheServicesHost) {
    struct Case {
        const char* address;
        const char* language;
        const char* operation;
        const char* url;
    };
    // An empty address leads to the standard host. The last row's address ends in a slash, and the
    // expected page has a single slash at the join.
    const Case cases[] = {
        {"", "en", "UISettingsScreen.OpenTerms",
         "https://services.quillory.com/game/solitairelindrel/en/terms-of-service"},
        {"", "de", "UISettingsScreen.OpenPrivacy",
         "https://services.quillory.com/game/solitairelindrel/de/privacy-policy"},
        {"http://127.0.0.1:8080/", "jp", "UISettingsScreen.OpenTerms",
         "http://127.0.0.1:8080/game/solitairelindrel/jp/terms-of-service"},
    };
    for (const Case& c : cases) {
        m_Run->screenEnv.ServicesAddress = c.address;
        m_Run->Dispatch(ChangeLanguageEvent(c.language));
        // Empties the recorder so the case sees its own page alone. The assignment keeps the
        // object in place, so the pointer to it in the screen environment stays good.
        m_Urls = {};
        // Each window is made with the environment as it is then: a fresh settings screen.
        m_Run->CloseScreens();
        Open();
        ASSERT_EQ(Press(c.operation), PressResult::Pressed);
        EXPECT_EQ(m_Urls.Opened(), (std::vector<std::string>{c.url})) << c.operation;
    }
}

TEST_F(SettingsWindow, TheLanguageNameFollowsTheLanguageAndRussianKeepsTheLayoutText) {
    struct Case {
        const char* code;
        const char* shown;
    };
    // Russian comes after Hindi on purpose of the check: the label must go back to the layout's
    // text, not keep the name shown before.
    const Case cases[] = {
        {"de", "Deutsch"}, {"pt-br", "Português (BR)"}, {"jp", "日本語"},
        {"hi", "हिन्दी"},   {"ru", "Language"},          {"en", "English"},
    };
    UISettingsContent& settings = Open();
    for (const Case& c : cases) {
        // The same window stays open throughout and no frame runs before the check, so the label
        // must change while the event is handled.
        m_Run->Dispatch(ChangeLanguageEvent(c.code));
        EXPECT_EQ(settings.LanguageTxt().Text(), c.shown) << c.code;
    }
}

// Adds nothing to the fixture; it gives the language tests a suite name of their own.
class LanguageList : public SettingsWindow {};

TEST_F(LanguageList, MarksTheCurrentLanguageIgnoringCaseAndAChoiceChangesItAndCloses) {
    // Upper case here against the lower-case "de" in the list shows that the match ignores case.
    m_Run->Dispatch(ChangeLanguageEvent("DE"));
    UILanguageContent* list = OpenLanguages();
    ASSERT_NE(list, nullptr);
    for (const auto& [code, name] : ShippedLanguages()) {
        ASSERT_NE(list->Button(code), nullptr) << code;
        // Compares both ways: "de" has to be marked and the other languages unmarked.
        EXPECT_EQ(list->Button(code)->Selected(), code == "de") << code;
        EXPECT_EQ(list->Button(code)->Caption().Text(), name);
    }
    ASSERT_EQ(Press("UILanguageScreen.ChangeLanguage_he"), PressResult::Pressed);
    // The record changes with the press; the window needs the following second to close.
    EXPECT_EQ(Config().CurLanguageISO(), "he");
    RunFor(1.0);
    EXPECT_FALSE(m_Run->IsOpen(ScreenIDs::LanguageID));
}

TEST_F(LanguageList, OverTheSettingsAChoiceShowsTheNewNameInTheSettings) {
    // The reference stays usable to the end of the test because the settings remain in the stack
    // beneath the language list.
    UISettingsContent& settings = Open();
    ASSERT_EQ(Press("UISettingsScreen.OpenLanguages"), PressResult::Pressed);
    RunFor(0.6);
    ASSERT_EQ(Press("UILanguageScreen.ChangeLanguage_it"), PressResult::Pressed);
    RunFor(1.0);
    EXPECT_EQ(TopStack(), (std::vector<std::string>{"UISettingsScreen"}));
    EXPECT_EQ(settings.LanguageTxt().Text(), "Italiano");
}

}  // namespace
}  // namespace quillory::lindrel
