// Stored record texts: whatever a damaged or edited file holds, reading it and checking it
// never fails in any other way than saying no, and a record that passes its check writes back
// to a text that reads as the same record.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/daily/DailyChallengesData.h"
#include "core/goals/DailyGoalData.h"
#include "core/modes/ClassicGameData.h"
#include "core/records/StatisticsData.h"
#include "core/records/UserData.h"
#include "engine/json/Record.h"
#include "game/GameState.h"
#include "game/SavedGameCheck.h"

namespace {

namespace json = quillory::engine::json;
using namespace quillory::lindrel;

template <class T>
void ReadCheckAndWriteBack(std::string_view text) {
    T record;
    if (!json::FromJson(text, record)) return;
    if (record.CheckLoaded().Result != brackenkit::essentials::LoadCheck::Verdict::Whole) return;
    T again;
    if (!json::FromJson(json::ToJson(record), again)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0: {
            GameState game;
            if (json::FromJson(text, game) && GameStateProblem(game).empty()) {
                GameState again;
                if (!json::FromJson(json::ToJson(game), again) || !GameStateProblem(again).empty())
                    __builtin_trap();
            }
            break;
        }
        case 1:
            ReadCheckAndWriteBack<ClassicGameData>(text);
            break;
        case 2:
            ReadCheckAndWriteBack<UserData>(text);
            break;
        case 3:
            ReadCheckAndWriteBack<StatisticsData>(text);
            break;
        case 4:
            ReadCheckAndWriteBack<goals::DailyGoalData>(text);
            break;
        default:
            ReadCheckAndWriteBack<DailyChallengesData>(text);
            break;
    }
    return 0;
}
