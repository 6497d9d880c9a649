#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/analytics/Parameter.h"
#include "core/modes/GameModeContext.h"
#include "game/GameState.h"
#include "game/IGameManager.h"

namespace quillory::lindrel {

class StatisticsData;
class UserData;

// Base of the three game modes: holds the mode's active game and what every mode shares —
// drawing deals, seeding the shared generator from the clock, closing a game and
// reporting it to analytics.
class GameManager : public IGameManager {
public:
    GameState* GetGameState() override { return m_GameState.get(); }
    const GameState* GetGameState() const { return m_GameState.get(); }
    void SetGameState(std::unique_ptr<GameState> state) { m_GameState = std::move(state); }

protected:
    // Throws std::invalid_argument when the context lacks the deal database or the records.
    explicit GameManager(GameModeContext context);

    // The stored active game as the manager's game: none for a zero-valued (never started)
    // record, whose deal and suit count mean nothing.
    static std::unique_ptr<GameState> Adopt(const GameState& stored);

    engine::Random& SharedRandom() const;
    engine::UtcTime Now() const;
    // Seeds the shared generator from the current date and time.
    void SeedFromClock() const;
    // A uniformly drawn deal id of the suit count and difficulty. A database that has none
    // there gives deal 0 and a non-fatal report, so that a game still starts.
    int DrawDeal(DealSuitType suitType, int difficulty) const;

    UserData& User() const;
    const StatisticsData& Stats() const;
    const deals::DealDB& Deals() const { return *m_Context.Deals; }

    // Ends the active game with `progress`, keeping the player's wand count in it.
    void CloseGame(GameProgressState progress);

    // "DealMode"/"DealType", "DealID", optionally "Difficulty", "DealSuit", all as text.
    static std::vector<Parameter> DealParameters(const GameState& state, std::string_view modeKey,
                                                 bool withDifficulty);
    static void LogAnalytics(std::string_view eventName, const std::vector<Parameter>& parameters);
    static void LogAnalytics(std::string_view eventName);
    // The social network's "Game_Won".
    static void LogSocialGameWon();
    static void ReportNonFatal(std::string_view message);

    std::unique_ptr<GameState> m_GameState;

private:
    GameModeContext m_Context;
};

}  // namespace quillory::lindrel
