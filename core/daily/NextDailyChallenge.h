#pragma once

#include <optional>

#include "engine/core/TimeCode.h"

namespace quillory::lindrel {

class DailyChallengesData;

// The day the "next daily challenge" action plays after `from`: walking one day at a time,
// forward unless `from` is today (then back), the first unsolved day. Walking forward never
// goes past today; when every day from `from` to today is solved, the walk starts again from
// `from` going back. Null only when every day back to the first day of the calendar is solved.
std::optional<engine::CivilDate> FindNextUnsolvedDay(const DailyChallengesData& data,
                                                     const engine::CivilDate& from,
                                                     const engine::CivilDate& today);

}  // namespace quillory::lindrel
