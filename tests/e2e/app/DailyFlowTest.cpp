// The daily challenges' calendar and the daily gift, played through the script protocol of the
// application run in this process with its wall clock set to chosen local times (and time
// zones): the player opens the calendar from the HUD, picks a day, wins it, and finds it marked;
// the month's first reward is paid once; the gift's chest gives its free card and refuses the
// others without an ad. The calendar's cells are read from the open screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/config/GameConfig.h"
#include "core/constants/CoreConstants.h"
#include "core/daily/DailyChallengesData.h"
#include "core/daily/DayKeys.h"
#include "core/store/LindrelStore.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/ScreenID.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/messages/RewardData.h"
#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"
#include "ui/daily/UIDailyScreen.h"
#include "ui/hud/UIItems.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

const json kOk = json::parse(R"({"ok":true})");

// The process's time zone for one test, restored after it.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_Old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (m_Old)
            setenv("TZ", m_Old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_Old;
};

engine::CivilDateTime At(int year, int month, int day, int hour, int minute) {
    engine::CivilDateTime local;
    local.Year = year;
    local.Month = month;
    local.Day = day;
    local.Hour = hour;
    local.Minute = minute;
    return local;
}

class DailyCalendar : public ::testing::Test {
protected:
    // Starts the application at local time `now` with `solved` days already solved, and
    // closes the tutorial a new player meets.
    void Start(const engine::CivilDateTime& now,
               const std::vector<engine::CivilDate>& solved = {}) {
        if (!solved.empty()) {
            brackenkit::essentials::SetPersistentDataPath(m_Data.Path().string());
            DailyChallengesData data = DailyChallengesData::Load(Constants::DailyChallengesData);
            data.Initialize();
            for (const engine::CivilDate& day : solved)
                data.RegisterChallengeCompleted(daykeys::DayKey(day));
            brackenkit::essentials::datafiles::Flush();
        }
        app::LindrelApp::Options options;
        options.DataDir = m_Data.Path().string();
        options.AssetsDir = LINDREL_APP_ASSETS;
        options.DealDBPath = LINDREL_DEALDB_PATH;
        options.ClockStart = engine::FromLocalCivil(now);
        m_App = std::make_unique<app::LindrelApp>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_App->Start(&error)) << error;
        m_Session = std::make_unique<app::AppScript>(*m_App);
        Answer("run 3");
        Answer("press UITutorialScreen.Close");
        Answer("run 1");
        Answer("events");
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
    bool Press(const std::string& operation) { return Answer("press " + operation) == kOk; }

    json Stack() { return Answer("screens")["stack"]; }
    std::string Top() {
        const json stack = Stack();
        return stack.empty() ? "" : stack[0].get<std::string>();
    }
    int Coins() { return Answer("records")["user"]["_Coins"].get<int>(); }
    int Wands() { return Answer("records")["user"]["_MagicWands"].get<int>(); }

    UIDailyContent* Calendar() const {
        auto* screen = UIManager::Instance()->GetScreen<UIDailyScreen>(ScreenIDs::DailyID);
        return screen != nullptr ? screen->Content() : nullptr;
    }
    UIDailyCell::Look CellLook(int day) const {
        UIDailyCell* cell = Calendar()->DailyManager().CellOfDay(day);
        return cell != nullptr ? cell->Shown() : UIDailyCell::Look::Empty;
    }
    bool IsSolved(const engine::CivilDate& day) const {
        return LindrelStore::Instance()->DailyCalendar().IsDaySolved(daykeys::DayKey(day));
    }

    // From the open calendar: plays the selected day after the confirmation, wins it with the
    // solver's moves, and closes the celebration and the victory screen. The day's deal.
    void PlaySelectedDayToTheWin(const engine::CivilDate& day) {
        ASSERT_TRUE(Press("UIDailyScreen.Play"));
        Answer("run 1");
        ASSERT_EQ(Top(), "MessageConfirmation");
        ASSERT_TRUE(Press("UIMessageScreen.YesClick"));
        Answer("run 4");
        const json game = Answer("game");
        ASSERT_EQ(game["mode"], "daily");
        ASSERT_EQ(game["dealID"], DailyDealOf(day)) << DateText(day);
        const std::vector<Move> moves = SolvedMoves(game["dealID"].get<int>());
        ASSERT_FALSE(moves.empty()) << "the solver found no win for deal " << game["dealID"];
        for (std::size_t i = 0; i < moves.size(); ++i) {
            ASSERT_EQ(Answer(MoveLine(moves[i])), kOk) << "move " << i + 1;
            Answer("run 1.1");
        }
        Answer("run 3");
        ASSERT_EQ(Answer("game")["summary"]["progress"], "Solved");
        Answer("press WinAnimationRenderer.Hide");
        Answer("run 2");
        ASSERT_EQ(Top(), "UIVictoryScreen");
        ASSERT_TRUE(Press("UIVictoryScreen.Close"));
        Answer("run 1");
    }

    // Through the HUD's menu; the HUD's own calendar button shows during a daily game only.
    void OpenCalendar() {
        ASSERT_TRUE(Press("UIGame.OpenMenu"));
        Answer("run 1");
        ASSERT_TRUE(Press("UIMenuScreen.OpenDailyChallenges"));
        Answer("run 1");
        ASSERT_NE(Calendar(), nullptr);
    }

    TempFolder m_Data;
    std::unique_ptr<app::LindrelApp> m_App;
    std::unique_ptr<app::AppScript> m_Session;
};

TEST_F(DailyCalendar, AnEarlierDayWonIsMarkedCountedAndItsMonthsFirstRewardIsPaidOnce) {
    TimeZone zone("UTC");
    // Nine days of January solved: the tenth earns the month's first reward.
    std::vector<engine::CivilDate> solved;
    for (int day = 1; day <= 9; ++day) solved.push_back({2027, 1, day});
    Start(At(2027, 1, 20, 10, 0), solved);
    ASSERT_NO_FATAL_FAILURE(OpenCalendar());
    UIDailyContent* calendar = Calendar();
    EXPECT_EQ(calendar->Month().Text(), "January 2027");
    EXPECT_EQ(calendar->TotalDaysCompletedTxt().Text(), "9 / 31");
    EXPECT_EQ(CellLook(5), UIDailyCell::Look::Completed);
    EXPECT_EQ(CellLook(20), UIDailyCell::Look::Selected);
    EXPECT_EQ(CellLook(12), UIDailyCell::Look::Unlocked);

    // Days after today cannot be picked, nor is a later month offered.
    EXPECT_EQ(CellLook(21), UIDailyCell::Look::Locked);
    EXPECT_FALSE(Press("UIDailyScreen.Day21"));
    EXPECT_FALSE(Press("UIDailyScreen.NextMonth"));

    // The previous month and back: the first day of the month shown is selected each time.
    ASSERT_TRUE(Press("UIDailyScreen.PrevMonth"));
    EXPECT_EQ(calendar->Month().Text(), "December 2026");
    EXPECT_EQ(calendar->TotalDaysCompletedTxt().Text(), "0 / 31");
    EXPECT_EQ(CellLook(1), UIDailyCell::Look::Selected);
    EXPECT_EQ(CellLook(31), UIDailyCell::Look::Unlocked);
    ASSERT_TRUE(Press("UIDailyScreen.NextMonth"));
    EXPECT_EQ(calendar->Month().Text(), "January 2027");
    EXPECT_EQ(CellLook(1), UIDailyCell::Look::Completed);

    // An earlier unsolved day, played and won.
    ASSERT_TRUE(Press("UIDailyScreen.Day12"));
    EXPECT_EQ(calendar->SelectedText().Text(), "January 12");
    EXPECT_EQ(CellLook(12), UIDailyCell::Look::Selected);
    Answer("events");
    ASSERT_NO_FATAL_FAILURE(PlaySelectedDayToTheWin({2027, 1, 12}));
    EXPECT_TRUE(IsSolved({2027, 1, 12}));
    EXPECT_EQ(Stack(), json::array());
    const json playEvents = Answer("events");
    EXPECT_EQ(EventsNamed(playEvents, "PlayDaily_Clicked").size(), 1u);
    EXPECT_EQ(EventsNamed(playEvents, "ClickedYesResetGame").size(), 1u);
    EXPECT_EQ(EventsNamed(playEvents, "ClosedDailyCalendar").size(), 1u);

    // The calendar again: the day is marked, the count has grown, and the reward screen shows
    // the first reward over it.
    const int before = Coins();
    ASSERT_NO_FATAL_FAILURE(OpenCalendar());
    calendar = Calendar();
    EXPECT_EQ(CellLook(12), UIDailyCell::Look::Completed);
    EXPECT_EQ(calendar->TotalDaysCompletedTxt().Text(), "10 / 31");
    EXPECT_FLOAT_EQ(calendar->Progress(), 10.0f / 31.0f);
    ASSERT_EQ(Top(), "UIRewardScreen");
    EXPECT_FALSE(calendar->Reward(0).ActiveSelf());
    ASSERT_TRUE(Press("UIRewardScreen.Collect"));
    EXPECT_FALSE(Press("UIRewardScreen.Collect"));
    Answer("run 1");
    const int reward = GameConfig::GameSetup().coins_per_daily_1;
    ASSERT_GT(reward, 0);
    EXPECT_EQ(Coins(), before + reward);
    EXPECT_TRUE(calendar->Reward(0).ActiveSelf());
    EXPECT_FALSE(calendar->Reward(1).ActiveSelf());
    // The won daily challenge completed one of the day's goals, whose balloon may follow.
    if (Top() == "UIBalloonScreen") {
        ASSERT_TRUE(Press("UIBalloonScreen.Close"));
        Answer("run 1");
    }
    EXPECT_EQ(Top(), "UIDailyScreen");
    EXPECT_EQ(EventsNamed(Answer("events"), "CompletedCalendarGift1").size(), 1u);

    // Closed and opened again, the calendar pays nothing more.
    ASSERT_TRUE(Press("UIDailyScreen.Close"));
    Answer("run 1");
    ASSERT_NO_FATAL_FAILURE(OpenCalendar());
    EXPECT_EQ(Top(), "UIDailyScreen");
    EXPECT_EQ(Coins(), before + reward);
    EXPECT_TRUE(EventsNamed(Answer("events"), "CompletedCalendarGift1").empty());
}

struct MidnightCase {
    const char* zone;
    engine::CivilDateTime now;
};

class AroundMidnight : public DailyCalendar, public ::testing::WithParamInterface<MidnightCase> {};

// The day a game is won on is the local calendar day the player picked, east and west of
// UTC, just before and just after local midnight (when the UTC date is another day).
TEST_P(AroundMidnight, TodaysChallengeIsMarkedOnTheLocalDay) {
    const MidnightCase& c = GetParam();
    TimeZone zone(c.zone);
    Start(c.now);
    ASSERT_NO_FATAL_FAILURE(OpenCalendar());
    const engine::CivilDate today = c.now.Date();
    EXPECT_EQ(Calendar()->DailyManager().SelectedDate(), today);
    EXPECT_EQ(CellLook(today.Day), UIDailyCell::Look::Selected);
    EXPECT_EQ(CellLook(today.Day + 1), UIDailyCell::Look::Locked);
    ASSERT_NO_FATAL_FAILURE(PlaySelectedDayToTheWin(today));
    EXPECT_TRUE(IsSolved(today));
    EXPECT_FALSE(IsSolved(engine::AddDays(today, -1)));
    EXPECT_FALSE(IsSolved(engine::AddDays(today, 1)));
    // Won a little after midnight or not, the calendar marks the day that was played.
    ASSERT_NO_FATAL_FAILURE(OpenCalendar());
    EXPECT_EQ(CellLook(today.Day), UIDailyCell::Look::Completed);
    EXPECT_EQ(Calendar()->TotalDaysCompletedTxt().Text(), "1 / 31");
}

INSTANTIATE_TEST_SUITE_P(
    EastAndWestOfUtc, AroundMidnight,
    ::testing::Values(MidnightCase{"Asia/Tokyo", At(2027, 3, 15, 23, 59)},
                      MidnightCase{"Asia/Tokyo", At(2027, 3, 16, 0, 1)},
                      MidnightCase{"America/Los_Angeles", At(2027, 3, 15, 23, 59)},
                      MidnightCase{"America/Los_Angeles", At(2027, 3, 16, 0, 1)}));

TEST_F(DailyCalendar, TheDailyGiftsFreeCardPaysAndTheOthersWantAnAdThatIsNotThere) {
    TimeZone zone("UTC");
    Start(At(2027, 5, 4, 18, 30));
    ASSERT_EQ(Answer("control UIDailyGiftRenderer.OpenDailyGift")["pressable"], true);
    ASSERT_TRUE(Press("UIDailyGiftRenderer.OpenDailyGift"));
    Answer("run 0.5");
    ASSERT_EQ(Top(), "UIRewardScreen");
    // The chest is still opening: its cards take no taps yet.
    EXPECT_FALSE(Press("UIRewardScreen.Card0"));
    Answer("run 4");

    const int coins = Coins();
    const int wands = Wands();
    ASSERT_TRUE(Press("UIRewardScreen.Card1"));
    Answer("run 1");
    const int gainedCoins = Coins() - coins;
    const int gainedWands = Wands() - wands;
    EXPECT_TRUE((gainedCoins > 0) != (gainedWands > 0))
        << "coins +" << gainedCoins << ", wands +" << gainedWands;
    EXPECT_EQ(EventsNamed(Answer("events"), "ReiceivedPick3Reward").size(), 1u);
    EXPECT_FALSE(Press("UIRewardScreen.Card1"));

    // Each other card asks for an ad; with none ready the player is told, and nothing is paid.
    for (const char* card : {"UIRewardScreen.Card0", "UIRewardScreen.Card2"}) {
        ASSERT_TRUE(Press(card));
        Answer("run 1");
        EXPECT_EQ(Top(), "MessageNoAd") << card;
        const json events = Answer("events");
        EXPECT_EQ(EventsNamed(events, "ADS_REWARDED_SHOW_FAILED").size(), 1u) << card;
        EXPECT_TRUE(EventsNamed(events, "ReiceivedPick3Reward").empty()) << card;
        ASSERT_TRUE(Press("UIMessageScreen.YesClick")) << card;
        Answer("run 1");
        EXPECT_EQ(Top(), "UIRewardScreen");
    }
    EXPECT_EQ(Coins(), coins + gainedCoins);
    EXPECT_EQ(Wands(), wands + gainedWands);

    // Closed, the chest keeps what it gave; the gift is gone until tomorrow and its button
    // counts down to local midnight instead.
    ASSERT_TRUE(Press("UIRewardScreen.Close"));
    Answer("run 1");
    EXPECT_EQ(Stack(), json::array());
    EXPECT_EQ(Coins(), coins + gainedCoins);
    const json user = Answer("records")["user"];
    EXPECT_NE(user["_LastDailyReward"], 0);
    EXPECT_NE(user["_LastDailyGiftShowTime"], 0);
    const json control = Answer("control UIDailyGiftRenderer.OpenDailyGift");
    EXPECT_EQ(control["pressable"], false) << control;
    EXPECT_FALSE(Press("UIDailyGiftRenderer.OpenDailyGift"));
}

// A card's prize counts the HUD's counter of its kind up, frame by frame, from the balance before
// it to the store's balance after it, which the card pays once.
TEST_F(DailyCalendar, AChestCardsPrizeCountsItsHudCounterUpToTheNewBalance) {
    TimeZone zone("UTC");
    Start(At(2027, 5, 4, 18, 30));
    auto coins = [] {
        RC_Pick3_Item prize;
        prize.coins = 150;
        return prize;
    };
    auto wands = [] {
        RC_Pick3_Item prize;
        prize.wands = 4;
        return prize;
    };
    const struct {
        const char* prize;
        RC_Pick3_Item item;
        const char* record;
        int amount;
    } cases[] = {{"coins", coins(), "_Coins", 150}, {"wands", wands(), "_MagicWands", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prize);
        auto data = std::make_shared<ScreenData>();
        data->Add(Constants::RewardDataKey,
                  std::static_pointer_cast<RewardData>(
                      std::make_shared<Pick3RewardData>(std::array{c.item, c.item, c.item})));
        UIManager::Instance()->QueuePush(ScreenIDs::RewardsID, std::move(data),
                                         std::string(Constants::RewardScreen));
        Answer("run 5");
        ASSERT_EQ(Top(), "UIRewardScreen");
        const int before = Answer("records")["user"][c.record].get<int>();
        ASSERT_TRUE(Press("UIRewardScreen.Card1"));
        const int after = before + c.amount;
        EXPECT_EQ(Answer("records")["user"][c.record], after);

        ui::UIItems* items = ui::UIItems::Instance();
        ASSERT_NE(items, nullptr);
        auto shown = [&] {
            return std::stoi(
                std::string(c.item.wands > 0 ? items->WandsText() : items->CoinsText()));
        };
        std::vector<int> counted;
        for (int frame = 0; frame < 150; ++frame) {
            Answer("run 0.034");
            if (counted.empty() || counted.back() != shown()) counted.push_back(shown());
        }
        ASSERT_GE(counted.size(), 3u)
            << "the number jumps instead of counting: " << ::testing::PrintToString(counted);
        EXPECT_EQ(counted.front(), before);
        EXPECT_EQ(counted.back(), after);
        EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()))
            << ::testing::PrintToString(counted);
        EXPECT_FALSE(c.item.wands > 0 ? items->IsCountingWands() : items->IsCountingCoins());
        EXPECT_EQ(Answer("records")["user"][c.record], after) << "paid once";
        ASSERT_TRUE(Press("UIRewardScreen.Close"));
        Answer("run 1");
        EXPECT_EQ(Answer("records")["user"][c.record], after) << "paid once";
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
