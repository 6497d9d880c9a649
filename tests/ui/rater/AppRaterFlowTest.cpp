// The app rater through the script protocol of the application run in this process, so that
// the links it opens are caught by a recording opener instead of the desktop's handler.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/config/GameConfig.h"
#include "core/constants/CoreConstants.h"
#include "engine/sdl/UrlOpener.h"
#include "essentials/persistence/DataFiles.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

// What a mail reader makes of a query value: every "%XX" back to its byte.
std::string PercentDecode(const std::string& encoded) {
    std::string decoded;
    // For "a%26b" the loop reads "26" at index 1, appends the byte 38 ("&") and skips both digits,
    // so it goes on at "b". A "%" without two characters after it is copied as it is; one followed
    // by something other than a hex digit makes std::stoi throw.
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            decoded.push_back(static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            decoded.push_back(encoded[i]);
        }
    }
    return decoded;
}

class AppRaterFlow : public ::testing::Test {
protected:
    void SetUp() override {
        app::LindrelApp::Options options;
        options.DataDir = m_Data.Path().string();
        options.AssetsDir = LINDREL_APP_ASSETS;
        options.DealDBPath = LINDREL_DEALDB_PATH;
        // The application gets only the address of the opener, so m_Urls has to stay alive until
        // TearDown() has reset m_App.
        options.Urls = &m_Urls;
        m_App = std::make_unique<app::LindrelApp>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_App->Start(&error)) << error;
        m_Session = std::make_unique<app::AppScript>(*m_App);
        // The new player's tutorial first.
        Answer("run 3");
        Answer("press UITutorialScreen.Close");
        Answer("run 1");
        Answer("events");
        // As the settings' entry and the game flow open it.
        UIManager::Instance()->QueuePush(ScreenIDs::AppRaterID, nullptr,
                                         std::string(Constants::AppRaterScreen), {});
        Answer("run 1");
        ASSERT_EQ(Stack(), std::vector<std::string>{"UIAppRaterScreen"});
    }

    void TearDown() override {
        // The session was built on the application, so it goes first. The flush follows once the
        // application is gone and while its data folder still exists; the config and the analytics
        // sink are shared by the process and would otherwise carry over into the next test.
        m_Session.reset();
        m_App.reset();
        brackenkit::essentials::datafiles::Flush();
        GameConfig::Reset();
        AnalyticsSink::Shared().Clear();
    }

    json Answer(const std::string& line) {
        // With exceptions turned off, a malformed answer comes back as a discarded value, which
        // the check below reports together with the line that caused it.
        auto answer = json::parse(m_Session->Execute(line), nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << line;
        return answer;
    }
    // Demands an accepted press and then runs half a second so that the screen can react. A press
    // that should be refused goes through Answer() instead.
    void Press(const std::string& operation) {
        EXPECT_EQ(Answer("press " + operation), json::parse(R"({"ok":true})")) << operation;
        Answer("run 0.5");
    }
    std::vector<std::string> Stack() {
        return Answer("screens")["stack"].get<std::vector<std::string>>();
    }
    // Read from the user record rather than the screen, so it shows what was stored; it is 0 as
    // long as no rate was sent.
    int RateStars() { return Answer("records")["user"]["_RateStars"].get<int>(); }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the opener,
    // the application and the session.
    TempFolder m_Data;
    engine::RecordingUrlOpener m_Urls;
    std::unique_ptr<app::LindrelApp> m_App;
    std::unique_ptr<app::AppScript> m_Session;
};

// The stars are pressed in the listed order and the last one counts: {5, 1} must store 1. An empty
// list sends the form untouched, which stores 5.
struct RateCase {
    const char* name;
    std::vector<int> starsPressed;
    int rated;
};

class AppRaterRate : public AppRaterFlow, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AppRaterRate, FiveStarsOpenTheStorePageAndFewerTurnTheWindowIntoTheFeedbackForm) {
    const RateCase& c = GetParam();
    for (int stars : c.starsPressed) Press("UIAppRaterScreen.Star" + std::to_string(stars));
    Press("UIAppRaterScreen.OnSendRate");
    // The rate reaches the store at once, before any feedback.
    EXPECT_EQ(RateStars(), c.rated);
    const auto given = EventsNamed(Answer("events"), "AppRater_RateGiven");
    // One event per sent rate: the star presses before it must not report a rate of their own,
    // even when two were made.
    ASSERT_EQ(given.size(), 1u);
    // Comparing the dumped text also fixes the type: the integer 5 gives "5", while a string would
    // keep its quotes and a floating value would read "5.0".
    EXPECT_EQ(given[0]["parameters"]["StarCount"].dump(), std::to_string(c.rated));
    // Only five stars lead to the store and close the window; every lower rate keeps the same
    // screen open and opens no link yet.
    if (c.rated == 5) {
        EXPECT_EQ(m_Urls.Opened(), std::vector<std::string>{std::string(Constants::StorePageUrl)});
        EXPECT_TRUE(Stack().empty());
    } else {
        EXPECT_TRUE(m_Urls.Opened().empty());
        EXPECT_EQ(Stack(), std::vector<std::string>{"UIAppRaterScreen"});
        EXPECT_EQ(Answer("control UIAppRaterScreen.OnSendFeedback")["pressable"], true);
        // Sent through Answer(), since Press() would fail on the error this expects.
        EXPECT_TRUE(Answer("press UIAppRaterScreen.Star1")["error"].is_string())
            << "the stars are gone with the rate panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, AppRaterRate,
                         ::testing::Values(RateCase{"SubmittedUntouched", {}, 5},
                                           RateCase{"FiveStarsAfterTwo", {2, 5}, 5},
                                           RateCase{"ThreeStars", {3}, 3},
                                           RateCase{"OneStarAfterFive", {5, 1}, 1}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AppRaterFlow, TheFeedbackTextIsMailedWithEveryReservedCharacterIntact) {
    Press("UIAppRaterScreen.Star2");
    Press("UIAppRaterScreen.OnSendRate");
    // An empty form sends nothing and stays open.
    Press("UIAppRaterScreen.OnSendFeedback");
    // The screen must still be on the stack afterwards, because the rest of the test types into
    // this same form.
    EXPECT_TRUE(m_Urls.Opened().empty());
    ASSERT_EQ(Stack(), std::vector<std::string>{"UIAppRaterScreen"});

    const std::string text = "a&b?c#d%e+f g\nsecond line";
    // Dumping the text as JSON turns its line break into the two characters "\n", so the command
    // remains a single script line.
    EXPECT_EQ(Answer("type " + json(text).dump()), json::parse(R"({"ok":true})"));
    Press("UIAppRaterScreen.OnSendFeedback");
    ASSERT_EQ(m_Urls.Opened().size(), 1u);
    const std::string& link = m_Urls.Opened()[0];
    const std::string head = "mailto:" + std::string(Constants::SupportEmail) + "?subject=";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    ASSERT_EQ(link.rfind(head, 0), 0u) << link;
    // The first "&body=" ends the subject, as an "&" inside the subject would be written "%26".
    const std::size_t bodyAt = link.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos) << link;
    // 6 is the length of "&body=", so the decoded rest of the link must be the typed text.
    EXPECT_EQ(PercentDecode(link.substr(bodyAt + 6)), text) << link;
    // Only the start of the subject is compared; what follows names the platform and is left open.
    EXPECT_EQ(PercentDecode(link.substr(head.size(), bodyAt - head.size()))
                  .rfind("Feedback Lindrel  Platform: ", 0),
              0u)
        << link;
    EXPECT_TRUE(Stack().empty());
    // Sending the feedback must not change the rate that was stored before it.
    EXPECT_EQ(RateStars(), 2);
}

TEST_F(AppRaterFlow, NotNowClosesWithoutARateOrALink) {
    Press("UIAppRaterScreen.NotNow");
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(m_Urls.Opened().empty());
    EXPECT_EQ(RateStars(), 0);
    const json events = Answer("events");
    EXPECT_EQ(EventsNamed(events, "AppRaterNotNowClicked").size(), 1u);
    EXPECT_TRUE(EventsNamed(events, "AppRater_RateGiven").empty());
}

TEST_F(AppRaterFlow, TypingNeedsATextFieldOnTheTopScreen) {
    // The rate panel has none; a line that is not one JSON string is refused.
    EXPECT_TRUE(Answer(R"(type "words")")["error"].is_string());
    // A rate below five has to be sent first, because the text field belongs to the feedback form.
    Press("UIAppRaterScreen.Star1");
    Press("UIAppRaterScreen.OnSendRate");
    EXPECT_TRUE(Answer("type words")["error"].is_string());
    EXPECT_TRUE(Answer(R"(type "a" "b")")["error"].is_string());
    // Shows that the refusals above came from the form of the line, not from a field that takes no
    // text.
    EXPECT_EQ(Answer(R"(type "fine")"), json::parse(R"({"ok":true})"));
}

}  // namespace
}  // namespace quillory::lindrel::testing
