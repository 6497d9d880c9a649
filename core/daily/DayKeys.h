#pragma once

#include <cstdint>

#include "engine/core/TimeCode.h"

namespace quillory::lindrel::daykeys {

// A calendar day is keyed by the tick count (100 ns since 1 January of year 1) of that date
// at midnight, counted on the calendar itself: the same date gives the same key in every
// time zone. A month is keyed by its first day.
inline std::int64_t DayKey(const engine::CivilDate& date) {
    return engine::DaysFromCivil(date) * engine::TicksPerDay;
}
inline std::int64_t MonthKey(int year, int month) {
    return DayKey({year, month, 1});
}
// The date a tick count falls on; a local-time mark, if the value carries one, is ignored.
inline engine::CivilDate DateOfTicks(std::int64_t ticks) {
    const auto instant =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) & ~engine::LocalTimeBit);
    return engine::CivilFromDays(instant / engine::TicksPerDay);
}
// The key of the day a tick count falls on.
inline std::int64_t DayKeyOfTicks(std::int64_t ticks) {
    return DayKey(DateOfTicks(ticks));
}

}  // namespace quillory::lindrel::daykeys
