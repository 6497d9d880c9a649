#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/records/SavedGameOnLoad.h"
#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "game/GameState.h"

namespace quillory::lindrel {

// The goal mode's record: which goal's deal is being played, and the game in progress.
class GoalsGameData : public brackenkit::essentials::PersistentDataHelper<GoalsGameData> {
public:
    static constexpr std::int32_t _CurrentVersion = 1;

    // After loading: a record of another version loses its game. Nothing is saved.
    void Initialize();

    std::int32_t StoredVersion() const { return m_Version; }
    // The last goal started; it stays after its game ends.
    const std::string& GoalID() const { return m_GoalID; }
    // Progress None when no goal game is in progress.
    const GameState& ActiveGameState() const { return m_ActiveGameState; }

    void SetGameState(const GameState& state);
    void SetGoalID(std::string_view id);

    // After reading: a game in progress that fails its checks is dropped (the rest is kept).
    brackenkit::essentials::LoadCheck CheckLoaded() {
        return DropUnusableGame(m_ActiveGameState, m_DroppedGame);
    }
    // Why the stored game was dropped when the record was read; "" when it was not.
    const std::string& DroppedGame() const { return m_DroppedGame; }

    friend constexpr auto RecordFields(std::type_identity<GoalsGameData>) {
        namespace json = engine::json;
        using G = GoalsGameData;
        return std::tuple{json::Field{"_Version", &G::m_Version},
                          json::Field{"_GoalID", &G::m_GoalID},
                          json::Field{"_ActiveGameState", &G::m_ActiveGameState}};
    }

private:
    std::int32_t m_Version = 0;
    std::string m_GoalID;
    GameState m_ActiveGameState;
    // Not stored.
    std::string m_DroppedGame;
};

}  // namespace quillory::lindrel
