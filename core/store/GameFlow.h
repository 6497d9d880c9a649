#pragma once

#include <cstdint>
#include <memory>

#include "core/store/VictoryData.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/TimeCode.h"

namespace quillory::lindrel {

class GameManager;
class GameState;
class LindrelStore;
struct IOpenParams;

// The store's game flow: the frame tasks that take the player from one game to the next
// (loading the first game, starting, continuing, the next daily challenge, the win with its
// payout, the checks after it, open parameters, the new-user report). Each kind runs under its
// own handle, so starting one stops the one of its kind still running. Lives on the store's
// object and changes state only as the store's own part, through the store.
class GameFlow final : public engine::Component {
public:
    explicit GameFlow(LindrelStore& store);

    // Runs the first-game load; the game scene has loaded.
    void LoadFirstGame();
    // Whether the game scene has its first game.
    bool IsReady() const { return m_IsReady; }

    void StartNewGame(bool coldStart);
    void ContinueGame(bool coldStart);
    void StartNextDailyGame(engine::CivilDate from);
    // Runs the win sequence (ShowWinAnimation) under its handle.
    void StartWin();
    void ReceiveOpenParams(std::shared_ptr<IOpenParams> params, float delay);
    // Ends the current manager's game in progress: lost record, failed score report.
    void OnCurrentBoardFailed();

    static bool CanContinue(const GameState* state);

protected:
    void Awake() override;

private:
    engine::Task LoadLindrel();
    engine::Task DoStartNewGame(bool coldStart);
    engine::Task DoContinueGame(bool coldStart);
    engine::Task DoStartNextDailyGame(engine::CivilDate from);
    // The win: plays the win sound, records the game, pays the win (PayWin), plays the win
    // animation and, when it ends, opens the victory screen.
    engine::Task ShowWinAnimation();
    engine::Task CheckWinConditions();
    engine::Task OnAppMessageReceived(std::shared_ptr<IOpenParams> openParams, float delay);
    engine::Task NewUserTask();
    // The board exists (made on first use, one frame passing) or has released its objects.
    engine::Task EnsureBoard();
    // The interstitial and banner steps at the start of a game.
    engine::Task StartOfGameAds(bool coldStart);
    VictoryData GetRecords() const;
    // Decides and credits everything a won game pays (the records' and the win's coins, the
    // level it reaches with the game just recorded, that level's coins) and returns it.
    WinPayout PayWin(int recordCoins);
    void RegisterGameRecord(const GameState& gameState, bool won);
    void LogGameScore(const GameState& gameState, bool success);
    void OnWinAnimationFinished(VictoryData records);

    LindrelStore& m_Store;
    bool m_IsReady = false;
    engine::TaskHandle m_LoadHandle;
    engine::TaskHandle m_RegisterUserHandle;
    engine::TaskHandle m_AppRcvHandle;
    engine::TaskHandle m_NextDailyHandle;
    engine::TaskHandle m_WinHandle;
    engine::TaskHandle m_StartGameHandle;
    engine::TaskHandle m_ContinueGameHandle;
    engine::TaskHandle m_CheckEndGameHandle;
};

}  // namespace quillory::lindrel
