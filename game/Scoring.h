#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "game/Enums.h"

namespace quillory::lindrel {

// The score of one game and its rules. The board never calls ChangeScore
// itself: it dispatches the action and the store calls GameBoard::ChangeScore back.
class Scoring {
public:
    static constexpr int ToFoundationPoints = 130;
    static constexpr int UndoPoints = -5;
    static constexpr int UndoStock = -100;
    static constexpr int CardReveal = 10;
    static constexpr int FinishBonusOneSuit = 1000000;
    static constexpr int FinishBonusTwoSuit = 2000000;
    static constexpr int FinishBonusFourSuit = 4000000;

    Scoring() = default;
    explicit Scoring(DealSuitType suitType) : m_SuitType(suitType) {}
    // A holder rebuilt from a snapshot's score. It is given the game's suit
    // count so that a game with an undo, or a continued game, still earns its
    // finish bonus; a holder without a suit count would earn none.
    Scoring(int score, DealSuitType suitType) : m_Score(score), m_SuitType(suitType) {}

    // Adds the action's points; the score never goes below 0.
    void ChangeScore(ScoreAction action);
    // Adds the finish bonus of the suit count divided by the game time in whole
    // seconds (0 counts as 1). A holder without a valid suit count adds nothing.
    void EndGame(int gameTimeSeconds);
    void Reset() { m_Score = 0; }
    std::string ToString() const { return std::to_string(m_Score); }

    static int FinishBonus(DealSuitType suitType);

    int Score() const { return m_Score; }
    DealSuitType SuitType() const { return m_SuitType; }

    bool operator==(const Scoring&) const = default;

    friend constexpr auto RecordFields(std::type_identity<Scoring>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"_Score", &Scoring::m_Score},
                          json::Field{"_SuitType", &Scoring::m_SuitType}};
    }

private:
    std::int32_t m_Score = 0;
    // 0 (no suit count) until a constructor sets it.
    DealSuitType m_SuitType = static_cast<DealSuitType>(0);
};

}  // namespace quillory::lindrel
