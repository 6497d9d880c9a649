#pragma once

#include "core/modes/ClassicGameData.h"
#include "core/modes/GameManager.h"

namespace quillory::lindrel {

// Free deals of a chosen suit count. The first three one-suit games of a player are the
// tutorial deals.
class ClassicGameManager : public GameManager {
public:
    // Loads and initialises "ln_ClassicData" and continues from its game.
    explicit ClassicGameManager(GameModeContext context);

    // Seeds the shared generator from the clock, draws a difficulty (1 to 4) and a deal of
    // it, makes that the active game, saves and logs "StartGame".
    void StartNewGame(DealSuitType dealSuitType);

    int LastDifficulty() const { return m_Data.LastDifficulty(); }
    DealSuitType LastSuitType() const { return m_Data.LastSuitType(); }
    ClassicGameData& Data() { return m_Data; }
    const ClassicGameData& Data() const { return m_Data; }

    void SaveState() override;
    // Records the win for the player, closes the game as solved, logs "GameWon".
    void OnBoardCompleted() override;
    // Closes the game as failed and logs "GameLost".
    void OnBoardFailed() override;

private:
    // Declared before the record, which folds its journal into its file when it goes.
    SavedGameJournal m_Journal;
    ClassicGameData m_Data;
};

}  // namespace quillory::lindrel
