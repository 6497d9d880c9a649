/*
 * Checks how the game's configuration is put together from built-in defaults, a cached file and
 * remotely sent parameters. The base fixture gives a test its own data folder and clears the
 * static GameConfig before and after it; the derived one adds a local HTTP server on its own
 * thread. Tests write a cached file or hand over a parameter set, read the values back through
 * GameConfig, and reload the file to see what was saved. What a service fetches takes effect only
 * in GameConfig::Update, so those tests run frames before they check the values. GameConfig
 * outlives a single case, so loops that read it reset it at each turn.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/config/GameConfig.h"
#include "core/config/GameConfigData.h"
#include "core/config/RemoteConfigService.h"
#include "core/config/RemoteParameters.h"
#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "essentials/persistence/PersistentDataPath.h"

namespace quillory::lindrel {
namespace {

namespace fs = std::filesystem;
using brackenkit::essentials::PersistentDataHelper;

// Every test starts with no configuration and its own data folder.
class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the test's name goes into the folder name, not its suite, so fixtures derived from
        // this one need distinct test names if they are to run side by side.
        m_Folder = fs::temp_directory_path() /
                   ("lindrel-config-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short leaves its folder behind, and a cached file in it would be
        // loaded in place of the defaults.
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        brackenkit::essentials::SetPersistentDataPath(m_Folder.string());
        GameConfig::Reset();
    }
    void TearDown() override {
        GameConfig::Reset();
        // Saves still queued are finished while the folder exists and is the data path, so this
        // has to come before the next two steps.
        PersistentDataHelper<GameConfigData>::FlushPendingWrites();
        brackenkit::essentials::SetPersistentDataPath(".");
        fs::remove_all(m_Folder);
    }

    // Writes the cached file with exactly this JSON text.
    void WriteCachedFile(const std::string& json) {
        // Base64 first, then the scramble over the encoded bytes: the loader undoes the two in
        // reverse, so the order must stay. Writing the file by hand lets a test store partial
        // records and other versions, which saving a GameConfigData would not produce.
        std::string encoded = brackenkit::essentials::Base64Encode(json);
        std::vector<std::uint8_t> bytes(encoded.begin(), encoded.end());
        brackenkit::essentials::ApplyScramble(bytes);
        // The name has to be the one the loader opens for GameConfig::FileName. Binary mode keeps
        // scrambled bytes that happen to equal a line end from being translated on some platforms.
        std::ofstream out(m_Folder / "ln_GameConfigData.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // The cached file as the next run would load it.
    GameConfigData Reload() {
        // Saves are queued, so the file is current only after the flush. The load goes past
        // GameConfig, whose values in memory could otherwise hide a missing save.
        PersistentDataHelper<GameConfigData>::FlushPendingWrites();
        return GameConfigData::Load(GameConfig::FileName);
    }

    fs::path m_Folder;
};

TEST_F(GameConfigTest, FirstStartUsesAndCachesTheBuiltInDefaults) {
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 100);
    EXPECT_EQ(GameConfig::Themes().start_back, "bc_25");
    EXPECT_FALSE(GameConfig::RequestAlwaysBanner());
    EXPECT_FALSE(GameConfig::RemoteConfigProcessed());
    // Only getters have run so far, so the file found here was saved by the start itself.
    GameConfigData cached = Reload();
    EXPECT_EQ(cached.Version(), GameConfigData::CurrentVersion);
    EXPECT_EQ(cached.GameSetup(), RC_GameSetup::GetDefault());
    EXPECT_EQ(cached.Themes(), RC_Themes::GetDefault());
}

TEST_F(GameConfigTest, ACachedFileOfTheCurrentVersionIsUsedAsItIs) {
    WriteCachedFile(R"({"_GameSetup":{"start_coins":7},"_RequestAlwaysBanner":true,"_Version":4})");
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 7);
    // The record in the file is not topped up from the defaults: a field it leaves out reads 0,
    // although the built-in coins_per_win is 25.
    EXPECT_EQ(GameConfig::GameSetup().coins_per_win, 0);
    EXPECT_TRUE(GameConfig::RequestAlwaysBanner());
}

TEST_F(GameConfigTest, ACachedFileOfAnotherVersionIsResetToTheDefaults) {
    // One version below the current 4, one above it, and zero: the test is for equality, so a
    // newer file is dropped just like an older one.
    for (int version : {3, 5, 0}) {
        SCOPED_TRACE(version);
        // The values of the previous turn are still in memory and would be used without looking at
        // the new file. Its last save was already flushed by Reload, so no late write replaces the
        // file written next.
        GameConfig::Reset();
        WriteCachedFile(R"({"_GameSetup":{"start_coins":7},"_RequestAlwaysBanner":true,)"
                        R"("_MissionExclamation":true,"_Version":)" +
                        std::to_string(version) + "}");
        EXPECT_EQ(GameConfig::GameSetup().start_coins, 100);
        EXPECT_FALSE(GameConfig::RequestAlwaysBanner());
        EXPECT_FALSE(GameConfig::MissionExclamation());
        // The reset is saved too, with the current version, so the next start finds a file it can
        // use as it is.
        GameConfigData cached = Reload();
        EXPECT_EQ(cached.Version(), 4);
        EXPECT_EQ(cached.GameSetup().start_coins, 100);
    }
}

TEST_F(GameConfigTest, RefreshReplacesRecordsWholeAndKeepsThoseThatDoNotParse) {
    int calls = 0;
    GameConfig::AddRemoteConfigUpdatedListener([&] {
        ++calls;
        // Listeners run once the new values are in place.
        EXPECT_EQ(GameConfig::GameSetup().coins_per_win, 40);
    });
    RemoteParameters p;
    p.Set("game_setup", R"({"coins_per_win":40,"start_wands":3})");
    p.Set("ads", R"({"availability":{"interstitials":{"interval":)");  // cut off
    p.Set("app_rater", "");
    p.Set("gifts", "null");
    p.Set("power_ups", "[1,2]");
    p.Set("daily_goals", R"({"num_ads_for_special":5})");
    p.Set("b_request_always_banner", "true");
    GameConfig::RefreshRemoteVariables(p);

    // One call for the whole set, however many records it changed.
    EXPECT_EQ(calls, 1);
    // Four of the seven texts were unusable, yet the set counts as processed: a bad record is
    // skipped by itself and does not fail the refresh.
    EXPECT_TRUE(GameConfig::RemoteConfigProcessed());
    // Replaced whole: what the text leaves out is zero, not the default.
    EXPECT_EQ(GameConfig::GameSetup().coins_per_win, 40);
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 0);
    EXPECT_EQ(GameConfig::DailyGoals().num_ads_for_special, 5);
    EXPECT_EQ(GameConfig::DailyGoals().task_1_reward.coins, 0);
    // Kept: does not parse, empty, null, not an object, not sent.
    EXPECT_EQ(GameConfig::Ads(), RC_Ads::GetDefault());
    EXPECT_EQ(GameConfig::AppRater(), RC_AppRater::GetDefault());
    EXPECT_EQ(GameConfig::Gifts(), RC_Gifts::GetDefault());
    EXPECT_EQ(GameConfig::PowerUps(), RC_PowerUps::GetDefault());
    EXPECT_EQ(GameConfig::Push(), RC_LocalPush::GetDefault());
    EXPECT_TRUE(GameConfig::RequestAlwaysBanner());
    EXPECT_FALSE(GameConfig::MissionExclamation());

    // The saved file holds the merged result, both the replaced records and the kept ones.
    GameConfigData cached = Reload();
    EXPECT_EQ(cached.GameSetup().coins_per_win, 40);
    EXPECT_EQ(cached.Ads(), RC_Ads::GetDefault());
    EXPECT_TRUE(cached.RequestAlwaysBanner());
}

TEST_F(GameConfigTest, EveryJsonParameterFillsItsRecord) {
    struct Case {
        const char* parameter;
        const char* text;
        // Evaluated only after the refresh, through the public getter, because the records have
        // different types and no common way to compare them.
        std::function<bool()> applied;
    } cases[] = {
        {"local_push", R"({"complete_level":{"min_moves":9}})",
         [] {
             return GameConfig::Push().complete_level.min_moves == 9;
         }},
        {"app_rater", R"({"availability_conditions":{"games_played":9}})",
         [] {
             return GameConfig::AppRater().availability_conditions.games_played == 9;
         }},
        {"daily_goals", R"({"num_ads_for_special":9})",
         [] {
             return GameConfig::DailyGoals().num_ads_for_special == 9;
         }},
        {"game_setup", R"({"coins_per_ad":9})",
         [] {
             return GameConfig::GameSetup().coins_per_ad == 9;
         }},
        {"gifts", R"({"pick3_gift":{"session_interval":9}})",
         [] {
             return GameConfig::Gifts().pick3_gift.session_interval == 9;
         }},
        {"in_apps", R"({"ingame":[{"id":"x","coin_cost":9}]})",
         [] {
             return GameConfig::InApps().ingame.at(0).coin_cost == 9;
         }},
        {"power_ups", R"({"power_ups":[{"name":"magic_wand","cost":9}]})",
         [] {
             return GameConfig::PowerUps().power_ups.at(0).cost == 9;
         }},
        {"idfa", R"({"show_popup_first":true})",
         [] {
             return GameConfig::IDFA().show_popup_first;
         }},
        {"ads", R"({"availability":{"interstitials":{"interval":9}}})",
         [] {
             return GameConfig::Ads().availability.interstitials.interval == 9;
         }},
        {"games_mainmenu", R"({"games":[{"name":"n","android":"a"}]})",
         [] {
             return GameConfig::GamesMenu().games.size() == 1;
         }},
        {"difficulty", R"({"easy_lvl_threshold":9})",
         [] {
             return GameConfig::Difficulty().easy_lvl_threshold == 9;
         }},
        {"b_mission_exclamation", "true",
         [] {
             return GameConfig::MissionExclamation();
         }},
    };
    for (const Case& c : cases) {
        // This clears the values in memory but not the folder, where an earlier case may have
        // saved its own. That does no harm as long as each case uses a parameter of its own; two
        // cases sharing one could pass on each other's values.
        GameConfig::Reset();
        RemoteParameters p;
        p.Set(c.parameter, c.text);
        GameConfig::RefreshRemoteVariables(p);
        EXPECT_TRUE(c.applied()) << c.parameter;
    }
}

TEST_F(GameConfigTest, ThemesHaveNoRemoteParameter) {
    RemoteParameters p;
    // The text is a valid object, so it would change start_bg if the refresh looked at this name.
    p.Set("themes", R"({"start_bg":"bg_9"})");
    GameConfig::RefreshRemoteVariables(p);
    EXPECT_EQ(GameConfig::Themes(), RC_Themes::GetDefault());
}

TEST_F(GameConfigTest, AListenerMayRemoveItselfWhileCalled) {
    int first = 0, second = 0;
    // Declared ahead of the listener and captured by reference: the id is known only once the
    // registration has returned, and the listener reads it later, when it is called.
    int id = 0;
    id = GameConfig::AddRemoteConfigUpdatedListener([&] {
        ++first;
        GameConfig::RemoveRemoteConfigUpdatedListener(id);
    });
    // Registered after the one that removes itself, so it would be skipped if the removal
    // disturbed the round of calls in progress. Two refreshes must give 1 call for the first and 2
    // for the second.
    GameConfig::AddRemoteConfigUpdatedListener([&] { ++second; });
    GameConfig::RefreshRemoteVariables(RemoteParameters());
    GameConfig::RefreshRemoteVariables(RemoteParameters());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(RemoteParametersTest, ReadsTextsObjectsAndBooleans) {
    auto set = RemoteParameters::Parse(
        R"({"game_setup":"{\"start_coins\":5}","ads":{"availability":{}},"b_one":true,)"
        R"("b_two":"TRUE","b_three":false,"b_four":"no","n":3,"z":null})");
    // The lines below dereference the optional, so the test has to stop here if parsing failed.
    ASSERT_TRUE(set.has_value());
    // A value may be JSON wrapped in a string, which is unescaped, or a plain object, which is
    // printed back as compact text. Both give a text that a record can be parsed from.
    EXPECT_EQ(set->GetString("game_setup"), R"({"start_coins":5})");
    EXPECT_EQ(set->GetString("ads"), R"({"availability":{}})");
    EXPECT_EQ(set->GetString("n"), "3");
    // A null reads the same as a parameter that was not sent, which is why neither replaces a
    // record.
    EXPECT_EQ(set->GetString("z"), "");
    EXPECT_EQ(set->GetString("missing"), "");
    EXPECT_TRUE(set->GetBool("b_one"));
    EXPECT_TRUE(set->GetBool("b_two"));
    EXPECT_FALSE(set->GetBool("b_three"));
    EXPECT_FALSE(set->GetBool("b_four"));
    EXPECT_FALSE(set->GetBool("missing"));
    // The top level must be an object with nothing after it; valid JSON of another kind is refused
    // as well.
    for (const char* bad : {"", "[]", "3", "\"x\"", "{", "{\"a\":1} x"})
        EXPECT_FALSE(RemoteParameters::Parse(bad).has_value()) << bad;
    // Nesting: as deep as a record may be, taken; deeper, refused (not recursed into).
    const auto nested = [](int depth) {
        // The outer object is the first level and the arrays are the rest: depth 3 gives
        // {"a":[[]]}. So 64 is the deepest text accepted and 65 the first one refused.
        return R"({"a":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    EXPECT_TRUE(RemoteParameters::Parse(nested(64)).has_value());
    EXPECT_FALSE(RemoteParameters::Parse(nested(65)).has_value());
    EXPECT_FALSE(RemoteParameters::Parse(nested(100000)).has_value());
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(RemoteParameters::Parse(R"({"a":")" + std::string(1000, '[') + R"("})"));
}

// A local server stands in for the remote service. Its "/gate" route holds
// its answer until the test opens the gate, which shows that starting a fetch
// returns at once.
class RemoteFetchTest : public GameConfigTest {
protected:
    void SetUp() override {
        // The base goes first, so that the folder is in place and the configuration cleared before
        // a fetch can start.
        GameConfigTest::SetUp();
        m_Server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            // Uses both forms a set may have: a record as escaped text inside a string, and a flag
            // as a real boolean.
            res.set_content(R"({"game_setup":"{\"start_coins\":300,\"coins_per_win\":30}",)"
                            R"("b_request_always_banner":true})",
                            "application/json");
        });
        m_Server.Get("/without-start-coins", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"game_setup":{"coins_per_win":30,"start_wands":4}})",
                            "application/json");
        });
        m_Server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            // The body is a usable set, so only the status can make this fetch fail.
            res.status = 500;
            res.set_content(R"({"game_setup":"{\"start_coins\":1}"})", "application/json");
        });
        m_Server.Get("/bad-json", [](const httplib::Request&, httplib::Response& res) {
            // The text for game_setup is complete, but the closing brace of the outer object is
            // missing.
            res.set_content(R"({"game_setup": "{\"start_coins\":1}")", "application/json");
        });
        m_Server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_GateMutex);
            // The wait is capped at 3 seconds so that the handler ends even if the gate stays
            // shut. A test that wants a time-out here must use a shorter one.
            m_GateOpen.wait_for(lock, std::chrono::seconds(3), [this] { return m_Open; });
            res.set_content(R"({"game_setup":"{\"start_coins\":1}"})", "application/json");
        });
        // 100,000 arrays deep in 200 KB: printing such a value back recurses per level.
        m_Server.Get("/deep", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                R"({"game_setup":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
                "application/json");
        });
        // Bytes without end and without a length: only the size limit stops them.
        m_Server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/json", [](std::size_t, httplib::DataSink& sink) {
                    static const std::string chunk = R"({"game_setup":")" + std::string(65536, 'x');
                    // The write reports false once the client has gone, and handing that on ends
                    // the provider; otherwise it would go on producing chunks.
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        // An announced length past the limit is refused before the body comes.
        m_Server.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            // 2u << 20 is 2,097,152 characters. The set is well formed, so its size alone is the
            // reason to refuse it.
            res.set_content(R"({"game_setup":")" + std::string(2u << 20, 'x') + R"("})",
                            "application/json");
        });
        m_Server.Get("/html", [](const httplib::Request&, httplib::Response& res) {
            // Again a usable body, here under a content type that is not accepted.
            res.set_content(R"({"game_setup":"{\"start_coins\":1}"})", "text/html");
        });
        m_Server.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"game_setup":"{\"start_coins\":321}"})",
                            "Text/Plain; charset=utf-8");
        });
        m_Server.Get("/gate", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_GateMutex);
            m_GateOpen.wait_for(lock, std::chrono::seconds(3), [this] { return m_Open; });
            res.set_content(R"({"game_setup":"{\"start_coins\":250}"})", "application/json");
        });
        // The system picks a free port, so runs side by side do not collide. Binding before the
        // thread starts means that the port is known when the first address is built.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        // The call blocks until the server is stopped, so it needs a thread of its own.
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // The socket is bound already, so early connections wait in its backlog; this only
        // keeps the first request from racing the listener's start.
        for (int i = 0; i < 500 && !m_Server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Comes first because a handler still waiting at the gate would hold up stopping the
        // server. The base fixture goes last, when no fetch or handler is left to use its folder.
        OpenGate();
        GameConfig::Reset();  // cancels a fetch still running
        m_Server.stop();
        // The thread is not joinable if a test has already joined it or if binding failed before
        // it was started.
        if (m_Thread.joinable()) m_Thread.join();
        GameConfigTest::TearDown();
    }

    void OpenGate() {
        {
            // The flag changes under the mutex, so a handler between its check and its sleep
            // cannot miss the signal. The inner scope ends before the notification, so a woken
            // handler does not run straight into a held lock.
            std::lock_guard lock(m_GateMutex);
            m_Open = true;
        }
        m_GateOpen.notify_all();
    }

    // Starts the configuration with a fetch of `path`; returns the service.
    HttpRemoteConfigService* StartWith(const std::string& path, double timeoutSeconds = 2.0) {
        auto service = std::make_unique<HttpRemoteConfigService>(
            "http://127.0.0.1:" + std::to_string(m_Port) + path, timeoutSeconds);
        // Ownership moves to GameConfig in the next step. The raw pointer is only for asking about
        // the fetch and must not be used after a reset.
        HttpRemoteConfigService* raw = service.get();
        GameConfig::SetRemoteService(std::move(service));
        // The service has to be in place by now: creating the configuration is what starts the
        // fetch.
        GameConfig::Instance();
        return raw;
    }

    // Runs frames (the application's Update) until the fetch has been handed over.
    void RunFramesUntilDone(const IRemoteConfigService& service) {
        // Longer than the default time-out of 2 seconds, so a fetch that times out still ends
        // inside the loop and is seen as a failure, not as a hang.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (service.IsFetching() && std::chrono::steady_clock::now() < deadline) {
            // The fetch counts as running until a frame has handed its result over, so waiting
            // without this call would never end the loop.
            GameConfig::Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal failure leaves only this function; the calling test carries on with its own
        // checks.
        ASSERT_FALSE(service.IsFetching()) << "the fetch never completed";
    }

    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::mutex m_GateMutex;
    std::condition_variable m_GateOpen;
    // Guarded by m_GateMutex. It is never set back, so after OpenGate later requests pass at once.
    bool m_Open = false;
};

TEST_F(RemoteFetchTest, FetchedValuesArriveAtALaterFrame) {
    HttpRemoteConfigService* service = StartWith("/ok");
    RunFramesUntilDone(*service);
    EXPECT_TRUE(GameConfig::RemoteConfigProcessed());
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 300);
    EXPECT_EQ(GameConfig::GameSetup().coins_per_win, 30);
    EXPECT_TRUE(GameConfig::RequestAlwaysBanner());
    EXPECT_EQ(Reload().GameSetup().start_coins, 300);
}

TEST_F(RemoteFetchTest, StartingTheFetchDoesNotWaitForTheAnswer) {
    HttpRemoteConfigService* service = StartWith("/gate");
    // The server is still holding its answer: the start has returned without it.
    for (int frame = 0; frame < 20; ++frame) {
        GameConfig::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Twenty short frames are far less than the 3 seconds the server may hold its answer, so the
    // fetch must still be open and the defaults in use.
    EXPECT_TRUE(service->IsFetching());
    EXPECT_FALSE(GameConfig::RemoteConfigProcessed());
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 100);
    OpenGate();
    RunFramesUntilDone(*service);
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 250);
}

TEST_F(RemoteFetchTest, AParameterSetWithoutStartCoinsGivesNewPlayersNone) {
    HttpRemoteConfigService* service = StartWith("/without-start-coins");
    RunFramesUntilDone(*service);
    // The record is replaced whole, so the built-in 100 does not fill the gap. start_wands shows
    // that the set did arrive.
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 0);
    EXPECT_EQ(GameConfig::GameSetup().start_wands, 4);
}

TEST_F(RemoteFetchTest, AFailedFetchKeepsTheCachedValues) {
    struct Case {
        const char* path;
        double timeoutSeconds;
    } cases[] = {{"/error", 2.0}, {"/bad-json", 2.0}, {"/slow", 0.3}, {"/no-such-route", 2.0},
                 {"/deep", 2.0},  {"/large", 2.0},    {"/html", 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameConfig::Reset();
        // The 7 tells the sources apart: the defaults would give 100, and the refused answers that
        // carry a readable value would give 1.
        WriteCachedFile(R"({"_GameSetup":{"start_coins":7},"_Version":4})");
        int calls = 0;
        GameConfig::AddRemoteConfigUpdatedListener([&] { ++calls; });
        HttpRemoteConfigService* service = StartWith(c.path, c.timeoutSeconds);
        RunFramesUntilDone(*service);
        EXPECT_FALSE(GameConfig::RemoteConfigProcessed());
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(GameConfig::GameSetup().start_coins, 7);
        // The cached file must be untouched as well, or the next start would lose the values.
        EXPECT_EQ(Reload().GameSetup().start_coins, 7);
    }
}

TEST_F(RemoteFetchTest, AnAnswerPastTheSizeLimitIsAbortedAtOnce) {
    // The time-out is far away: the limit, not the clock, ends the download.
    const auto start = std::chrono::steady_clock::now();
    // Twenty seconds is also more than RunFramesUntilDone waits, so a download that only the clock
    // could end would fail there.
    HttpRemoteConfigService* service = StartWith("/endless", 20.0);
    RunFramesUntilDone(*service);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(GameConfig::RemoteConfigProcessed());
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 100);
}

TEST_F(RemoteFetchTest, APlainTextAnswerIsTakenInAnyCase) {
    HttpRemoteConfigService* service = StartWith("/plain");
    RunFramesUntilDone(*service);
    // The media type is compared without regard to case, and what follows the semicolon is
    // ignored.
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 321);
}

TEST(RemoteParameterSetType, OnlyJsonOrPlainTextIsTaken) {
    // Blanks around the type are dropped along with its parameters, but the rest must match in
    // full: a longer name such as application/jsonx is refused although it begins like an accepted
    // one.
    for (const char* good : {"application/json", "application/json; charset=utf-8", "TEXT/PLAIN",
                             " text/plain ;charset=us-ascii"})
        EXPECT_TRUE(IsParameterSetType(good)) << good;
    for (const char* bad :
         {"", "text/html", "application/jsonx", "application/octet-stream", "text/plain-ish"})
        EXPECT_FALSE(IsParameterSetType(bad)) << bad;
}

TEST_F(GameConfigTest, AParameterFilePastTheLimitOrNotAFileIsAFailure) {
    const fs::path big = m_Folder / "big.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. It is a valid set of 32 characters, twice the limit of 16 given below.
    std::ofstream(big) << R"({"game_setup":{"start_coins":9}})";
    // A file over the limit, a device that never reaches an end, and a folder. Reading the device
    // until its end would never return, so the limit has to apply while reading.
    for (const std::string& path : {big.string(), std::string("/dev/zero"), m_Folder.string()}) {
        SCOPED_TRACE(path);
        GameConfig::Reset();
        GameConfig::SetRemoteService(std::make_unique<FileRemoteConfigService>(path, 16));
        GameConfig::Instance();
        GameConfig::Update();
        EXPECT_FALSE(GameConfig::RemoteConfigProcessed());
        EXPECT_EQ(GameConfig::GameSetup().start_coins, 100);
    }
}

TEST_F(RemoteFetchTest, NoServerAtTheAddressIsAFailureToo) {
    // Our own server, stopped: its port on the loopback now refuses connections.
    m_Server.stop();
    // Joined here, so TearDown finds the thread no longer joinable and skips it.
    m_Thread.join();
    HttpRemoteConfigService* service = StartWith("/ok", 1.0);
    // A refused connection does not hold up or break the start: the defaults are readable before
    // the failure has been handed over.
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 100);
    RunFramesUntilDone(*service);
    EXPECT_FALSE(GameConfig::RemoteConfigProcessed());
    EXPECT_EQ(GameConfig::GameSetup().start_coins, 100);
}

TEST_F(GameConfigTest, AServiceGivenAfterTheStartFetchesOncePerRun) {
    fs::path file = m_Folder / "parameters.json";
    std::ofstream(file) << R"({"game_setup":{"coins_per_win":33}})";
    // This read starts the configuration, so the service below arrives after the start and has to
    // begin its fetch at once.
    EXPECT_EQ(GameConfig::GameSetup().coins_per_win, 25);
    auto service = std::make_unique<FileRemoteConfigService>(file.string());
    FileRemoteConfigService* raw = service.get();
    GameConfig::SetRemoteService(std::move(service));
    EXPECT_TRUE(raw->IsFetching());
    // Handed over at a frame, not from inside the call that started it.
    EXPECT_EQ(GameConfig::GameSetup().coins_per_win, 25);
    GameConfig::Update();
    EXPECT_EQ(GameConfig::GameSetup().coins_per_win, 33);

    std::ofstream(file) << R"({"game_setup":{"coins_per_win":44}})";
    // The run has already had its fetch, so this service is not asked: the 44 now in the file must
    // not show up, and the 33 stays.
    GameConfig::SetRemoteService(std::make_unique<FileRemoteConfigService>(file.string()));
    GameConfig::Update();
    EXPECT_EQ(GameConfig::GameSetup().coins_per_win, 33);
}

TEST_F(GameConfigTest, AMissingParameterFileIsAFailure) {
    auto service = std::make_unique<FileRemoteConfigService>((m_Folder / "missing.json").string());
    GameConfig::SetRemoteService(std::move(service));
    GameConfig::Instance();
    // Needed for the check to mean something: a result, good or bad, takes effect only at a frame.
    GameConfig::Update();
    EXPECT_FALSE(GameConfig::RemoteConfigProcessed());
    EXPECT_EQ(GameConfig::GameSetup(), RC_GameSetup::GetDefault());
}

}  // namespace
}  // namespace quillory::lindrel
