/*
 * Checks when the daily gift may be taken again, how the time left is written, and which unsolved
 * day the challenge search picks. The gift tests fix a time zone first, then build moments with
 * Local and turn them into stored codes with TakenAt, so both depend on the zone in force at the
 * call. The challenge tests register solved days and compare the date found with one worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/CoreConstants.h"
#include "core/daily/DailyChallengesData.h"
#include "core/daily/DailyGift.h"
#include "core/daily/DayKeys.h"
#include "core/daily/NextDailyChallenge.h"
#include "core/records/UserData.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel {
namespace {

using engine::CivilDate;
using engine::CivilDateTime;
using testing::DataFolder;

// Runs a test in a fixed time zone, so that "local" means the same on every machine.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The value is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (const char* old = std::getenv("TZ")) m_Old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (m_Old)
            ::setenv("TZ", m_Old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_Old;
};

// Uses the process time zone at the moment of the call, so a TimeZone must already be alive in the
// test.
engine::UtcTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return engine::FromLocalCivil(CivilDateTime{y, mo, d, h, mi, s, 0});
}

std::int64_t TakenAt(engine::UtcTime when) {
    return engine::TimeCodeFromLocal(engine::ToLocalCivil(when));
}

TEST(DailyGiftTest, TheGiftComesBackWithTheNextLocalCalendarDay) {
    // Eight hours behind UTC: local midnight is not UTC midnight.
    const TimeZone zone("PST8");
    // 23:59 on 10 March here is 07:59 UTC on 11 March, and the next local midnight is 08:00 UTC on
    // that same UTC date. Comparing UTC dates would refuse the gift in the "next midnight" case.
    const std::int64_t lastTaken = TakenAt(Local(2026, 3, 10, 23, 59));
    struct Case {
        const char* label;
        engine::UtcTime now;
        bool available;
    };
    // Whole dates have to be compared: 12 March 2025 has the higher day number but is earlier,
    // while 10 March 2027 has the same day and month but is later.
    const std::vector<Case> cases = {
        {"the same minute", Local(2026, 3, 10, 23, 59, 30), false},
        {"next midnight", Local(2026, 3, 11, 0, 0), true},
        {"the next evening", Local(2026, 3, 11, 21, 0), true},
        {"a second before midnight", Local(2026, 3, 10, 23, 59, 59), false},
        {"clock moved back a day", Local(2026, 3, 9, 12, 0), false},
        {"clock moved back a year", Local(2025, 3, 12, 12, 0), false},
        {"same date a year later", Local(2027, 3, 10, 9, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyGift::IsAvailableSince(lastTaken, c.now), c.available) << c.label;

    // 15:00 and 17:00 local fall on two UTC dates but one local date.
    EXPECT_FALSE(
        DailyGift::IsAvailableSince(TakenAt(Local(2026, 3, 10, 15, 0)), Local(2026, 3, 10, 17, 0)));
}

TEST(DailyGiftTest, AGiftNeverTakenIsAvailable) {
    const TimeZone zone("UTC0");
    EXPECT_TRUE(DailyGift::IsAvailableSince(0, Local(2026, 1, 1, 0, 0)));
}

TEST(DailyGiftTest, TakingTheGiftFromThePlayerRecordEndsItForTheDay) {
    const TimeZone zone("UTC0");
    DataFolder folder;
    UserData user = UserData::Load(Constants::UserData);
    const engine::UtcTime now = Local(2026, 7, 4, 8, 30);
    EXPECT_TRUE(DailyGift::IsAvailable(user, now));
    user.SetLastDailyGift(now);
    // The record is loaded again, so the refusal rests on what the setter stored, not on the
    // object in memory.
    EXPECT_FALSE(
        DailyGift::IsAvailable(UserData::Load(Constants::UserData), now + engine::Ticks(1)));
}

TEST(DailyGiftTest, TimeLeftIsShownUntilTheNextLocalMidnight) {
    const TimeZone zone("PST8");
    struct Case {
        engine::UtcTime now;
        const char* text;
    };
    // 16:54:51 plus 07:05:09 makes 24:00:00. Midnight itself has a whole day ahead, and a part of
    // a second is dropped: 11:59:59.5 left reads 11:59:59.
    const std::vector<Case> cases = {
        {Local(2026, 5, 1, 16, 54, 51), "07:05:09"},
        {Local(2026, 5, 1, 0, 0, 0), "24:00:00"},
        {Local(2026, 5, 1, 23, 59, 59), "00:00:01"},
        {Local(2026, 5, 1, 12, 0, 0) + engine::Ticks(engine::TicksPerSecond / 2), "11:59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyGift::TimeLeftText(c.now), c.text);
}

class NextDailyChallengeTest : public ::testing::Test {
protected:
    void Solve(std::initializer_list<CivilDate> days) {
        for (const CivilDate& d : days) data.RegisterChallengeCompleted(daykeys::DayKey(d));
    }
    DataFolder folder;
    DailyChallengesData data;
};

TEST_F(NextDailyChallengeTest, WalksForwardToTodayThenBackFromWhereItStarted) {
    const CivilDate today{2026, 3, 10};
    // This leaves 5 and 8 March open. The start is not itself an answer: from 5 the walk passes 6
    // and 7 and stops at 8; from 8 it finds 9 and 10 solved, turns back from 8 and stops at 5.
    Solve({{2026, 3, 6}, {2026, 3, 7}, {2026, 3, 9}, {2026, 3, 10}, {2026, 3, 4}});
    struct Case {
        const char* label;
        CivilDate from;
        CivilDate expected;
    };
    const std::vector<Case> cases = {
        {"next unsolved ahead", {2026, 3, 5}, {2026, 3, 8}},
        {"today and everything up to it solved: back from the start", {2026, 3, 8}, {2026, 3, 5}},
        {"from today the walk goes back", {2026, 3, 10}, {2026, 3, 8}},
        {"across a month boundary", {2026, 2, 27}, {2026, 2, 28}},
    };
    for (const Case& c : cases) {
        const std::optional<CivilDate> next = FindNextUnsolvedDay(data, c.from, today);
        ASSERT_TRUE(next.has_value()) << c.label;
        EXPECT_EQ(*next, c.expected) << c.label;
    }
}

TEST_F(NextDailyChallengeTest, TheBackwardWalkHasNoLowerLimitWithinTheCalendar) {
    const CivilDate today{2026, 1, 2};
    Solve({{2026, 1, 2}, {2026, 1, 1}, {2025, 12, 31}});
    EXPECT_EQ(FindNextUnsolvedDay(data, today, today), (CivilDate{2025, 12, 30}));
    // No day comes before this one, and with today on the same date none lies ahead, so the search
    // gives nothing.
    const CivilDate first{1, 1, 1};
    data.RegisterChallengeCompleted(daykeys::DayKey(first));
    EXPECT_EQ(FindNextUnsolvedDay(data, first, first), std::nullopt);
}

}  // namespace
}  // namespace quillory::lindrel
