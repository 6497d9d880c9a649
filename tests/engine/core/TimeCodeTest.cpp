/*
 * Pins the conversions between civil dates, UTC instants, tick counts and time codes to fixed
 * values, in both directions. Ticks run at 10,000,000 a second from 0001-01-01, and a time code is
 * such a count with an optional local mark. The zone-dependent tests share a fixture that swaps
 * the process-wide TZ variable and puts it back, so they must not run beside other threads that
 * read local time. The calendar and manual clock tests need no zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/TimeCode.h"

namespace quillory::engine {
namespace {

// The civil fields run year, month, day, hour, minute, second, then sub-second ticks from 0 to
// 9999999.
struct KnownInstant {
    CivilDateTime utc;
    std::int64_t ticks;
};

class TimeCodeKnownTest : public ::testing::TestWithParam<KnownInstant> {};

TEST_P(TimeCodeKnownTest, UtcInstantHasItsKnownTickCount) {
    const KnownInstant& c = GetParam();
    const UtcTime t = FromUtcCivil(c.utc);
    EXPECT_EQ(TimeCodeFromUtc(t), c.ticks);
    EXPECT_FALSE(IsLocalTimeCode(TimeCodeFromUtc(t)));
    EXPECT_EQ(UtcFromTimeCode(c.ticks), t);
    EXPECT_EQ(ToUtcCivil(UtcFromTimeCode(c.ticks)), c.utc);
}

// 1970-01-01 lies 719162 days after 0001-01-01, and 719162 * 864000000000 ticks a day gives
// 621355968000000000. The last case is one tick earlier: it fails if a time before 1970 is rounded
// toward zero instead of down to the previous second.
INSTANTIATE_TEST_SUITE_P(
    Instants, TimeCodeKnownTest,
    ::testing::Values(KnownInstant{{2024, 1, 1, 0, 0, 0, 0}, 638396640000000000},
                      KnownInstant{{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
                      KnownInstant{{1, 1, 1, 0, 0, 0, 0}, 0},
                      KnownInstant{{2000, 2, 29, 12, 34, 56, 0}, 630874244960000000},
                      KnownInstant{{1601, 1, 1, 0, 0, 0, 0}, 504911232000000000},
                      KnownInstant{{9999, 12, 31, 23, 59, 59, 9999999}, 3155378975999999999},
                      KnownInstant{{1969, 12, 31, 23, 59, 59, 9999999}, 621355967999999999}));

TEST(TimeCodeTest, SystemClockEpochMatchesTheTickEpoch) {
    EXPECT_EQ(TicksOf(UtcTime{}), UnixEpochTicks);
    // This reads the real clock, so the test fails on a machine whose date is set before 2024.
    const auto now = SystemClock().Now();
    EXPECT_GT(TicksOf(now), 638396640000000000);  // later than 2024-01-01
}

struct CalendarCase {
    CivilDate date;
    int dayOfYear;
    int dayOfWeek;  // 0 = Sunday
};

class CalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(CalendarTest, DayOfYearAndWeekday) {
    const CalendarCase& c = GetParam();
    EXPECT_EQ(DayOfYear(c.date), c.dayOfYear);
    EXPECT_EQ(DayOfWeek(c.date), c.dayOfWeek);
}

// The 1 March cases tell leap years apart: 31 + 29 + 1 = 61 in 2024 and 2000, but 31 + 28 + 1 = 60
// in 2023 and 1900, since a century year is leap only when 400 divides it.
INSTANTIATE_TEST_SUITE_P(
    Dates, CalendarTest,
    ::testing::Values(CalendarCase{{2024, 1, 1}, 1, 1}, CalendarCase{{2024, 12, 31}, 366, 2},
                      CalendarCase{{2023, 12, 31}, 365, 0}, CalendarCase{{2024, 3, 1}, 61, 5},
                      CalendarCase{{2023, 3, 1}, 60, 3}, CalendarCase{{1900, 3, 1}, 60, 4},
                      CalendarCase{{2000, 3, 1}, 61, 3}, CalendarCase{{1970, 1, 1}, 1, 4},
                      CalendarCase{{1, 1, 1}, 1, 1}));

TEST(CalendarTest, DaysRoundTripAcrossCenturiesAndMonthEnds) {
    // The expected date is stepped by hand with DaysInMonth alone, so a matching error in
    // CivilFromDays and DaysFromCivil cannot hide in the round trip. Day 0 is 0001-01-01.
    CivilDate expected{1, 1, 1};
    for (std::int64_t day = 0; day < 3'652'059; day += 1) {  // every day to 9999-12-31
        const CivilDate date = CivilFromDays(day);
        // ASSERT stops at the first wrong day; EXPECT could print millions of failures.
        ASSERT_EQ(date, expected) << day;
        ASSERT_EQ(DaysFromCivil(date), day);
        if (expected.Day < DaysInMonth(expected.Year, expected.Month)) {
            ++expected.Day;
        } else if (expected.Month < 12) {
            expected = {expected.Year, expected.Month + 1, 1};
        } else {
            expected = {expected.Year + 1, 1, 1};
        }
    }
}

TEST(CalendarTest, MonthLengthsAndDayArithmetic) {
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    // A month outside the year has length 0.
    EXPECT_EQ(DaysInMonth(2023, 13), 0);
    EXPECT_EQ(AddDays({2024, 2, 28}, 1), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(AddDays({2024, 3, 1}, -1), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(AddDays({2023, 12, 31}, 1), (CivilDate{2024, 1, 1}));
}

// Runs a test in a fixed time zone: one hour east of UTC, with summer time (two hours) from
// the last Sunday of March to the last Sunday of October. The rule is written out, so no zone
// database is needed.
class LocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied because setenv may invalidate the pointer that getenv returned. An
        // unset variable leaves m_Saved empty, which differs from one set to an empty string.
        if (const char* tz = std::getenv("TZ")) m_Saved = tz;
        // POSIX counts offsets westward, so -1 means one hour east. The March change falls at the
        // default 02:00, the October one at 03:00 summer time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (m_Saved) {
            setenv("TZ", m_Saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps its own zone state, so it must be told to read the restored variable
        // again.
        tzset();
    }

private:
    std::optional<std::string> m_Saved;
};

struct LocalCase {
    CivilDateTime local;
    std::int64_t utcTicks;
};

// Joining the fixture with WithParamInterface runs the zone setup and restore around each
// parameter.
class LocalTimeCaseTest : public LocalTimeTest, public ::testing::WithParamInterface<LocalCase> {};

TEST_P(LocalTimeCaseTest, LocalTimeCodeKeepsTheUtcInstantAndTheLocalMark) {
    const LocalCase& c = GetParam();
    const std::int64_t code = TimeCodeFromLocal(c.local);
    EXPECT_TRUE(IsLocalTimeCode(code));
    EXPECT_LT(code, 0);  // the mark is the sign bit
    EXPECT_EQ(TicksOf(UtcFromTimeCode(code)), c.utcTicks);
    EXPECT_EQ(LocalFromTimeCode(code), c.local);
    EXPECT_EQ(ToLocalCivil(UtcFromTicks(c.utcTicks)), c.local);
}

// The third case goes back one hour, 36,000,000,000 ticks, to 23:00 UTC on 31 December 2023, and
// keeps the 1234567 ticks of the fraction.
INSTANTIATE_TEST_SUITE_P(
    Seasons, LocalTimeCaseTest,
    ::testing::Values(
        // Winter: local = UTC + 1 h.
        LocalCase{{2024, 1, 1, 1, 0, 0, 0}, 638396640000000000},
        // Summer: local = UTC + 2 h.
        LocalCase{{2024, 7, 1, 2, 0, 0, 0}, 638553888000000000},
        // Local midnight of New Year is still the old year in UTC; sub-second ticks survive.
        LocalCase{{2024, 1, 1, 0, 0, 0, 1234567}, 638396640000000000 - 36'000'000'000 + 1234567}));

// A code without the local mark is still converted: midnight UTC in winter reads as 01:00.
TEST_F(LocalTimeTest, UtcTimeCodeReadsBackAsLocalTime) {
    EXPECT_EQ(LocalFromTimeCode(638396640000000000), (CivilDateTime{2024, 1, 1, 1, 0, 0, 0}));
}

TEST(ManualClockTest, StartsAtNewYear2024AndSteps) {
    ManualClock clock;
    EXPECT_EQ(TicksOf(clock.Now()), 638396640000000000);
    clock.Advance(std::chrono::hours(36));
    EXPECT_EQ(ToUtcCivil(clock.Now()), (CivilDateTime{2024, 1, 2, 12, 0, 0, 0}));
    // Set may move the clock backwards, here from 2024 to 1970.
    clock.Set(UtcFromTicks(UnixEpochTicks));
    EXPECT_EQ(TicksOf(clock.Now()), UnixEpochTicks);
}

}  // namespace
}  // namespace quillory::engine
