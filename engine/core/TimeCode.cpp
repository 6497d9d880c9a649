/*
 * Converts between instants counted in 100 ns ticks and calendar fields, in UTC or local time. Day
 * arithmetic runs through one pair of functions that count from 1970, and the public day functions
 * shift the count so that 0001-01-01 is day 0. UTC conversions rest on that arithmetic alone,
 * while local ones go through the C library's time zone rules. Time codes sit on top: the
 * instant's ticks, with the top bit set for a local origin.
 */
#include "engine/core/TimeCode.h"

#include <ctime>

#include "engine/core/Clock.h"

namespace quillory::engine {
namespace {

// Rounds towards negative infinity where `/` rounds towards zero: -1 / 10 gives -1 here, so
// remainders taken from it stay non-negative before the epoch.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t UnixEpochDays = UnixEpochTicks / TicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date, by counting whole 400-year eras from
// 0000-03-01 (years start in March so that the leap day is the last day of a year).
std::int64_t DaysFromCivilUnix(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year that began the March before.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days. For 1970-01-01, 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate CivilFromDaysUnix(std::int64_t z) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing, so the era's last day, 146096, gives 145999 / 365 =
    // 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula above: day 306 gives month 10 counted from March, which is January.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

CivilDateTime SplitTicks(std::int64_t ticks) {
    // Floored so that the time of day is non-negative even for ticks below zero.
    const std::int64_t days = FloorDiv(ticks, TicksPerDay);
    std::int64_t rest = ticks - days * TicksPerDay;
    const CivilDate date = CivilFromDays(days);
    CivilDateTime out{date.Year, date.Month, date.Day};
    out.Hour = static_cast<int>(rest / (3600 * TicksPerSecond));
    rest %= 3600 * TicksPerSecond;
    out.Minute = static_cast<int>(rest / (60 * TicksPerSecond));
    rest %= 60 * TicksPerSecond;
    out.Second = static_cast<int>(rest / TicksPerSecond);
    out.SubSecondTicks = rest % TicksPerSecond;
    return out;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DayOfYear(const CivilDate& date) {
    return static_cast<int>(DaysFromCivil(date) - DaysFromCivil({date.Year, 1, 1})) + 1;
}

int DayOfWeek(const CivilDate& date) {
    // 0001-01-01 was a Monday.
    const std::int64_t days = DaysFromCivil(date);
    // The 1 makes day 0 a Monday; the second `% 7` keeps earlier days in 0..6, so day -2 gives 6.
    return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

std::int64_t DaysFromCivil(const CivilDate& date) {
    return DaysFromCivilUnix(date.Year, static_cast<unsigned>(date.Month),
                             static_cast<unsigned>(date.Day)) +
           UnixEpochDays;
}

CivilDate CivilFromDays(std::int64_t days) {
    return CivilFromDaysUnix(days - UnixEpochDays);
}

CivilDate AddDays(const CivilDate& date, std::int64_t days) {
    return CivilFromDays(DaysFromCivil(date) + days);
}

CivilDateTime ToUtcCivil(UtcTime t) {
    return SplitTicks(TicksOf(t));
}

UtcTime FromUtcCivil(const CivilDateTime& utc) {
    // Fields are summed without range checks, so hour 24 becomes midnight of the next day.
    const std::int64_t ticks =
        DaysFromCivil(utc.Date()) * TicksPerDay +
        ((utc.Hour * 60LL + utc.Minute) * 60LL + utc.Second) * TicksPerSecond + utc.SubSecondTicks;
    return UtcFromTicks(ticks);
}

CivilDateTime ToLocalCivil(UtcTime t) {
    const std::int64_t sinceEpoch = TicksOf(t) - UnixEpochTicks;
    // Rounding down keeps the sub-second part in range: one tick before 1970 is second -1 plus
    // 9'999'999 ticks.
    const std::int64_t seconds = FloorDiv(sinceEpoch, TicksPerSecond);
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // When the system cannot convert the instant, the UTC fields are returned instead.
    if (!localtime_r(&time, &local)) return ToUtcCivil(t);
    CivilDateTime out;
    out.Year = local.tm_year + 1900;
    out.Month = local.tm_mon + 1;
    out.Day = local.tm_mday;
    out.Hour = local.tm_hour;
    out.Minute = local.tm_min;
    out.Second = local.tm_sec;
    out.SubSecondTicks = sinceEpoch - seconds * TicksPerSecond;
    return out;
}

UtcTime FromLocalCivil(const CivilDateTime& local) {
    std::tm fields{};
    fields.tm_year = local.Year - 1900;
    fields.tm_mon = local.Month - 1;
    fields.tm_mday = local.Day;
    fields.tm_hour = local.Hour;
    fields.tm_min = local.Minute;
    fields.tm_sec = local.Second;
    fields.tm_isdst = -1;  // let the zone rules decide whether summer time applies
    const std::time_t seconds = std::mktime(&fields);
    // `std::tm` has no fraction of a second, so the ticks below one second are added back here.
    return UtcFromTicks(static_cast<std::int64_t>(seconds) * TicksPerSecond + UnixEpochTicks +
                        local.SubSecondTicks);
}

std::int64_t TimeCodeFromLocal(const CivilDateTime& local) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(TicksOf(FromLocalCivil(local))) |
                                     LocalTimeBit);
}

CivilDateTime LocalFromTimeCode(std::int64_t code) {
    return ToLocalCivil(UtcFromTimeCode(code));
}

UtcTime SystemClock::Now() const {
    // The system clock may count finer than a tick; the excess is rounded down.
    return std::chrono::floor<Ticks>(std::chrono::system_clock::now());
}

}  // namespace quillory::engine
