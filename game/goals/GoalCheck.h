#pragma once

#include <string>

namespace quillory::lindrel::goals {

struct GoalData;

// "" for a goal whose type and state are known, whose deal is one of 1, 2 or 4 suits at a
// difficulty of 0 (any) to 4, and whose counts are not negative (the "no limit" values of
// the move, time and undo limits are -1); otherwise what is wrong, naming the field.
std::string GoalDataProblem(const GoalData& goal);

}  // namespace quillory::lindrel::goals
