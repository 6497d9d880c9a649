/*
 * Applies the points of scoring actions and the time-based finish bonus to the running score.
 */
#include "game/Scoring.h"

namespace quillory::lindrel {

void Scoring::ChangeScore(ScoreAction action) {
    switch (action) {
        case ScoreAction::ToFoundation:
            m_Score += ToFoundationPoints;
            break;
        case ScoreAction::UndoStock:
            m_Score += UndoStock;
            break;
        case ScoreAction::Undo:
            m_Score += UndoPoints;
            break;
        case ScoreAction::CardReveal:
            m_Score += CardReveal;
            break;
    }
    // A penalty can exceed the score: 3 points with an undo would be -2 and is stored as 0.
    if (m_Score < 0) m_Score = 0;
}

int Scoring::FinishBonus(DealSuitType suitType) {
    switch (suitType) {
        case DealSuitType::One:
            return FinishBonusOneSuit;
        case DealSuitType::Two:
            return FinishBonusTwoSuit;
        case DealSuitType::Four:
            return FinishBonusFourSuit;
    }
    return 0;
}

void Scoring::EndGame(int gameTimeSeconds) {
    const int divisor = gameTimeSeconds <= 0 ? 1 : gameTimeSeconds;
    // Integer division drops the fraction: a one-suit game of 300 seconds adds 1000000 / 300 =
    // 3333.
    m_Score += FinishBonus(m_SuitType) / divisor;
}

}  // namespace quillory::lindrel
