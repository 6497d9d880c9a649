#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/records/SavedGameJournal.h"
#include "core/records/SavedGameOnLoad.h"
#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "game/Enums.h"
#include "game/GameState.h"

namespace quillory::lindrel {

// The classic mode's record: the last difficulty and suit count, and the game in progress.
class ClassicGameData : public brackenkit::essentials::PersistentDataHelper<ClassicGameData> {
public:
    static constexpr std::int32_t _CurrentVersion = 1;

    ClassicGameData() = default;
    ClassicGameData(const ClassicGameData&) = default;
    ClassicGameData(ClassicGameData&&) noexcept = default;
    ClassicGameData& operator=(const ClassicGameData&) = default;
    ClassicGameData& operator=(ClassicGameData&&) noexcept = default;
    // A record with a journal folds what it journalled into its file.
    ~ClassicGameData() override;

    // From here on the game in play is saved through `journal` (owned by the caller, and
    // outliving the record): its journalled changes are replayed onto the game now, later
    // saves of the game append to it, and whole saves of the record go through it.
    void AttachJournal(SavedGameJournal& journal);
    // A whole save, through the journal when there is one.
    void Save(bool debugMode) override;

    // After loading: a record of another version loses its game and goes back to one suit;
    // a difficulty of 0 or less becomes 1. Nothing is saved.
    void Initialize();

    std::int32_t StoredVersion() const { return m_Version; }
    // 1 to 4; an out-of-range stored value is clamped, and the clamped value kept.
    int LastDifficulty() const;
    DealSuitType LastSuitType() const { return m_LastSuitType; }
    // Progress None when no classic game is in progress.
    const GameState& ActiveGameState() const { return m_ActiveGameState; }

    void SetGameState(const GameState& state);
    void SetLastDifficulty(int difficulty);
    void SetLastSuitType(DealSuitType suitType);

    // After reading: a game in progress that fails its checks is dropped (the rest is kept).
    brackenkit::essentials::LoadCheck CheckLoaded() {
        return DropUnusableGame(m_ActiveGameState, m_DroppedGame);
    }
    // Why the stored game was dropped when the record was read; "" when it was not.
    const std::string& DroppedGame() const { return m_DroppedGame; }

    friend constexpr auto RecordFields(std::type_identity<ClassicGameData>) {
        namespace json = engine::json;
        using C = ClassicGameData;
        return std::tuple{json::Field{"_Version", &C::m_Version},
                          json::Field{"_LastDifficulty", &C::m_LastDifficulty},
                          json::Field{"_LastSuitType", &C::m_LastSuitType},
                          json::Field{"_ActiveGameState", &C::m_ActiveGameState}};
    }

private:
    std::int32_t m_Version = 0;
    mutable std::int32_t m_LastDifficulty = 0;
    DealSuitType m_LastSuitType = DealSuitType::One;
    GameState m_ActiveGameState;
    SavedGameJournal* m_Journal = nullptr;
    // Not stored.
    std::string m_DroppedGame;
};

}  // namespace quillory::lindrel
