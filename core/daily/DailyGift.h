#pragma once

#include <string>

#include "engine/core/TimeCode.h"

namespace quillory::lindrel {

class UserData;

// When the daily gift (the pick-three chest) can be taken: once per calendar day of the
// device's local time.
class DailyGift {
public:
    // Available when `now` is later than the last collected gift and falls on another
    // local calendar date. A clock moved back before the last gift keeps it unavailable.
    static bool IsAvailable(const UserData& user, engine::UtcTime now);
    // The same test against a time code of the last collection (0: never).
    static bool IsAvailableSince(std::int64_t lastGiftTimeCode, engine::UtcTime now);
    // Time from `now` to the next local midnight.
    static engine::Ticks TimeUntilNextMidnight(engine::UtcTime now);
    // That time as "HH:MM:SS", each part two digits ("07:05:09").
    static std::string TimeLeftText(engine::UtcTime now);
};

}  // namespace quillory::lindrel
