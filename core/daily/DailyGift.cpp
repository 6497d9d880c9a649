#include "core/daily/DailyGift.h"

#include <cstdio>

#include "core/records/UserData.h"

namespace quillory::lindrel {

bool DailyGift::IsAvailable(const UserData& user, engine::UtcTime now) {
    return IsAvailableSince(user.LastDailyRewardCode(), now);
}

bool DailyGift::IsAvailableSince(std::int64_t lastGiftTimeCode, engine::UtcTime now) {
    const engine::UtcTime last = engine::UtcFromTimeCode(lastGiftTimeCode);
    if (now <= last) return false;
    // The whole date is compared, not only the day of the year, so that a player who
    // comes back on the same day a year later still gets the gift.
    return engine::ToLocalCivil(now).Date() != engine::LocalFromTimeCode(lastGiftTimeCode).Date();
}

engine::Ticks DailyGift::TimeUntilNextMidnight(engine::UtcTime now) {
    const engine::CivilDate tomorrow = engine::AddDays(engine::ToLocalCivil(now).Date(), 1);
    engine::CivilDateTime midnight;
    midnight.Year = tomorrow.Year;
    midnight.Month = tomorrow.Month;
    midnight.Day = tomorrow.Day;
    const engine::Ticks left = engine::FromLocalCivil(midnight) - now;
    return left.count() < 0 ? engine::Ticks(0) : left;
}

std::string DailyGift::TimeLeftText(engine::UtcTime now) {
    const std::int64_t seconds = TimeUntilNextMidnight(now).count() / engine::TicksPerSecond;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

}  // namespace quillory::lindrel
