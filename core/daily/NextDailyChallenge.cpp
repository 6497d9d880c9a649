/*
 * Searches the calendar day by day for a daily challenge still to be solved, asking the solved-day
 * record about each date. With `from` on the 10th and today the 12th, it tries the 11th and 12th,
 * then the 9th, the 8th and so on.
 */
#include "core/daily/NextDailyChallenge.h"

#include "core/daily/DailyChallengesData.h"
#include "core/daily/DayKeys.h"

namespace quillory::lindrel {

namespace {

bool Unsolved(const DailyChallengesData& data, const engine::CivilDate& date) {
    return !data.IsDaySolved(daykeys::DayKey(date));
}

std::optional<engine::CivilDate> WalkBack(const DailyChallengesData& data, engine::CivilDate date) {
    // Starts one day earlier, so `from` itself is never returned; day 0 is the calendar's first
    // day.
    for (std::int64_t day = engine::DaysFromCivil(date) - 1; day >= 0; --day) {
        date = engine::CivilFromDays(day);
        if (Unsolved(data, date)) return date;
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::CivilDate> FindNextUnsolvedDay(const DailyChallengesData& data,
                                                     const engine::CivilDate& from,
                                                     const engine::CivilDate& today) {
    if (from == today) return WalkBack(data, from);
    for (engine::CivilDate date = engine::AddDays(from, 1); date <= today;
         date = engine::AddDays(date, 1)) {
        if (Unsolved(data, date)) return date;
    }
    return WalkBack(data, from);
}

}  // namespace quillory::lindrel
