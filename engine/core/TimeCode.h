#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace quillory::engine {

// Time codes: how a point in time is kept in a stored record.
//
// A time code is a signed 64-bit integer holding the instant in universal time, counted in
// ticks of 100 nanoseconds since 0001-01-01T00:00:00 UTC (proleptic Gregorian calendar). The
// highest bit marks a code that was made from a local time, which makes such codes negative;
// reading one gives the local time back, through the system time zone. The instant itself is
// always the low 63 bits.

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A UTC instant with tick resolution; holds every date from year 1 to 9999.
using UtcTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

inline constexpr std::int64_t TicksPerSecond = 10'000'000;
inline constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
// Ticks from 0001-01-01 to 1970-01-01 (the system clock's epoch).
inline constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
inline constexpr std::uint64_t LocalTimeBit = std::uint64_t{1} << 63;

struct CivilDate {
    int Year = 1;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31

    friend constexpr auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// A calendar date and time of day, in UTC or in local time depending on where it came from.
struct CivilDateTime {
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;                     // 0..23
    int Minute = 0;                   // 0..59
    int Second = 0;                   // 0..59
    std::int64_t SubSecondTicks = 0;  // 0..9'999'999

    CivilDate Date() const { return {Year, Month, Day}; }
    friend constexpr auto operator<=>(const CivilDateTime&, const CivilDateTime&) = default;
};

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
int DaysInMonth(int year, int month);
// 1 for 1 January, up to 366 for 31 December of a leap year.
int DayOfYear(const CivilDate& date);
// 0 = Sunday ... 6 = Saturday.
int DayOfWeek(const CivilDate& date);
// Days since 0001-01-01 (which is day 0), and back.
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);
// Adds `days` (may be negative) to a date.
CivilDate AddDays(const CivilDate& date, std::int64_t days);

// Ticks since 0001-01-01 of an instant, and back.
constexpr std::int64_t TicksOf(UtcTime t) {
    return t.time_since_epoch().count() + UnixEpochTicks;
}
constexpr UtcTime UtcFromTicks(std::int64_t ticks) {
    return UtcTime(Ticks(ticks - UnixEpochTicks));
}

// UTC civil time of an instant, and back.
CivilDateTime ToUtcCivil(UtcTime t);
UtcTime FromUtcCivil(const CivilDateTime& utc);
// Local civil time of an instant (system time zone), and back. A local time that a clock change
// skips or repeats is taken as the system's mktime resolves it.
CivilDateTime ToLocalCivil(UtcTime t);
UtcTime FromLocalCivil(const CivilDateTime& local);

// The time code of a UTC instant (local bit clear).
constexpr std::int64_t TimeCodeFromUtc(UtcTime t) {
    return TicksOf(t);
}
// The time code of a local civil time: its instant in UTC, with the local bit set.
std::int64_t TimeCodeFromLocal(const CivilDateTime& local);
constexpr bool IsLocalTimeCode(std::int64_t code) {
    return (static_cast<std::uint64_t>(code) & LocalTimeBit) != 0;
}
// The instant of a time code, whichever way it was made.
constexpr UtcTime UtcFromTimeCode(std::int64_t code) {
    return UtcFromTicks(
        static_cast<std::int64_t>(static_cast<std::uint64_t>(code) & ~LocalTimeBit));
}
// The local civil time of a time code's instant.
CivilDateTime LocalFromTimeCode(std::int64_t code);

}  // namespace quillory::engine
