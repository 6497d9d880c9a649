/*
 * Checks a score report's JSON body, its declared request settings and its time conversion, and
 * then the static tracker that queues such reports. The report tests build a finished game and
 * read the request object directly, without sending it. The tracker tests share one process-wide
 * instance, so their fixture shuts it down after each test, and Initialize has to run before
 * GetService for a request to be queued. No service address is set here, so queued requests stay
 * waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameState.h"
#include "services/GameServicesTracker.h"
#include "services/ReportScoreService.h"
#include "tests/essentials/support/LogCapture.h"

namespace quillory::lindrel {
namespace {

using brackenkit::gameservices::GameServicesTracker;
using brackenkit::gameservices::IServiceRequest;
using brackenkit::gameservices::ServiceState;

GameState FinishedGame(int dealID, DealType type, DealSuitType suits, float seconds, int score,
                       int moves) {
    GameState state(dealID, type, suits, 2);
    state.SetGameTime(seconds);
    state.SetScoring(Scoring(score, suits));
    state.SetMoves(moves);
    return state;
}

TEST(ReportScoreServiceTest, BodyListsTheFieldsInOrder) {
    // 125.9 s is cut to 125 whole seconds before scaling, so the body says 125000 and not 125900.
    const ReportScoreService won(
        FinishedGame(343, DealType::Normal, DealSuitType::Two, 125.9f, 1480, 211), true);
    EXPECT_EQ(
        won.GetJson(),
        R"({"deck_id":343,"deck_type_id":1,"time":125000,"points":1480,"number_suits":2,"moves":211,)"
        R"("platform":"0","success":true,"is_debug":false})");

    const ReportScoreService lost(FinishedGame(7, DealType::Daily, DealSuitType::Four, 3.0f, 0, 4),
                                  false);
    EXPECT_EQ(lost.GetJson(),
              R"({"deck_id":7,"deck_type_id":2,"time":3000,"points":0,"number_suits":4,"moves":4,)"
              R"("platform":"0","success":false,"is_debug":false})");
}

TEST(ReportScoreServiceTest, DeclaresASessionPostWithoutRetries) {
    const ReportScoreService report(
        FinishedGame(1, DealType::Normal, DealSuitType::One, 1.0f, 0, 0), true);
    EXPECT_EQ(report.URL(), "game/solitairelindrel/log/score");
    EXPECT_EQ(report.Timeout(), 5000);
    EXPECT_EQ(report.MaximumTimeoutRetries(), 0);
    EXPECT_EQ(report.GetTokenType(), brackenkit::gameservices::TokenType::SESSION);
    EXPECT_EQ(report.GetHttpMethod(), brackenkit::gameservices::HttpMethod::POST);
    EXPECT_EQ(report.GetServiceState(), ServiceState::Waiting);
}

TEST(ReportScoreServiceTest, TimeIsWholeSecondsInMillisecondsWithAFloor) {
    struct Case {
        float seconds;
        int expected;
    };
    // The floor of 1000 replaces zero and negative times only: 0.4 s is above zero, is cut to 0
    // whole seconds and stays 0. 3.0e9 s would overflow a 32-bit count of milliseconds, so it ends
    // at 2147483000, the last whole second below 2147483647.
    for (const Case c : {Case{0.0f, 1000}, Case{-4.0f, 1000}, Case{0.4f, 0}, Case{1.0f, 1000},
                         Case{59.999f, 59000}, Case{3.0e9f, 2147483000}}) {
        EXPECT_EQ(ReportScoreService::TimeMilliseconds(c.seconds), c.expected) << c.seconds << " s";
    }
}

class TrackerTest : public ::testing::Test {
protected:
    // The instance is static and would outlive the test. Without this, the next test's Initialize
    // would change nothing and its queue would start with old requests.
    void TearDown() override { GameServicesTracker::Shutdown(); }
};

TEST_F(TrackerTest, RequestsBeforeInitializeAreDropped) {
    auto report = std::make_shared<ReportScoreService>(
        FinishedGame(1, DealType::Normal, DealSuitType::One, 1, 0, 0), true);
    // The null callback is accepted, and the call must not create the instance as a side effect.
    GameServicesTracker::GetService(report, nullptr);
    EXPECT_EQ(GameServicesTracker::Instance(), nullptr);
}

TEST_F(TrackerTest, InitializeOnceThenQueueInOrderWithoutSending) {
    GameServicesTracker::Initialize("en", "device-1", "SolitaireLindrel", "1.0");
    GameServicesTracker::Initialize("pt", "device-2", "Other", "2.0");
    ASSERT_NE(GameServicesTracker::Instance(), nullptr);
    auto& network = GameServicesTracker::Instance()->Network();
    EXPECT_EQ(network.Locale(), "en") << "a second Initialize changes nothing";
    EXPECT_EQ(network.DeviceID(), "device-1");

    int completed = 0;
    auto first = std::make_shared<ReportScoreService>(
        FinishedGame(1, DealType::Normal, DealSuitType::One, 1, 0, 0), true);
    auto second = std::make_shared<ReportScoreService>(
        FinishedGame(2, DealType::Daily, DealSuitType::Two, 1, 0, 0), false);
    // The callbacks capture a local by reference. They are not run here, which the count of 0
    // below confirms.
    GameServicesTracker::GetService(first, [&](IServiceRequest&) { ++completed; });
    GameServicesTracker::GetService(second, [&](IServiceRequest&) { ++completed; });

    ASSERT_EQ(network.Queue().size(), 2u);
    // Compares pointers, so the queue must hold the very objects passed in, in call order.
    EXPECT_EQ(network.Queue()[0].Request, first);
    EXPECT_EQ(network.Queue()[1].Request, second);
    EXPECT_EQ(first->GetServiceState(), ServiceState::Waiting);
    EXPECT_EQ(completed, 0);
}

TEST_F(TrackerTest, WithoutAnAddressTheClientSaysOnceThatItIsOff) {
    brackenkit::essentials::testing::LogCapture log;
    GameServicesTracker::Initialize("en", "device-1", "SolitaireLindrel", "1.0");
    // The repeated call is what gives the counts below their meaning: each line must still appear
    // exactly once.
    GameServicesTracker::Initialize("en", "device-1", "SolitaireLindrel", "1.0");
    const std::string off =
        "[GameServices] No game-services address is set: scores are not reported (see "
        "--services-url)";
    EXPECT_EQ(log.Count(brackenkit::essentials::LogLevel::Info, off), 1);
    EXPECT_EQ(log.Count(brackenkit::essentials::LogLevel::Info,
                        "[GameServicesTracker] Started Successfully."),
              1);
    EXPECT_FALSE(GameServicesTracker::Instance()->Network().LoopRunning());
}

}  // namespace
}  // namespace quillory::lindrel
