#pragma once

namespace quillory::lindrel {

class GameState;

// The current game mode as the store sees it. The board never calls it
// directly: it asks its host to save, and the store's host forwards that here.
class IGameManager {
public:
    virtual ~IGameManager() = default;
    // The mode's active game record, or null when it has none.
    virtual GameState* GetGameState() = 0;
    // Stores the active record in the mode's file.
    virtual void SaveState() = 0;
    virtual void OnBoardCompleted() = 0;
    virtual void OnBoardFailed() = 0;
};

}  // namespace quillory::lindrel
