#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/records/SavedGameJournal.h"
#include "core/records/SavedGameOnLoad.h"
#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "game/GameState.h"

namespace quillory::lindrel {

// The goal mode's record: which goal's deal is being played, and the game in progress.
class GoalsGameData : public brackenkit::essentials::PersistentDataHelper<GoalsGameData> {
public:
    static constexpr std::int32_t _CurrentVersion = 1;

    GoalsGameData() = default;
    GoalsGameData(const GoalsGameData&) = default;
    GoalsGameData(GoalsGameData&&) noexcept = default;
    GoalsGameData& operator=(const GoalsGameData&) = default;
    GoalsGameData& operator=(GoalsGameData&&) noexcept = default;
    // A record with a journal folds what it journalled into its file.
    ~GoalsGameData() override;

    // From here on the game in play is saved through `journal` (owned by the caller, and
    // outliving the record): its journalled changes are replayed onto the game now, later
    // saves of the game append to it, and whole saves of the record go through it.
    void AttachJournal(SavedGameJournal& journal);
    // A whole save, through the journal when there is one.
    void Save(bool debugMode) override;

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
    SavedGameJournal* m_Journal = nullptr;
    // Not stored.
    std::string m_DroppedGame;
};

}  // namespace quillory::lindrel
