/*
 * Ties each game to a calendar day. StartNewGame picks the deal by the day's number in the year
 * and stamps the game with the day's key. The stamp stays with the game, so a win credits the day
 * that was started, even if it is finished on a later one. Both end handlers close m_GameState
 * before they empty the record's game.
 */
#include "core/modes/DailyGameManager.h"

#include "core/constants/CoreConstants.h"
#include "core/daily/DayKeys.h"

namespace quillory::lindrel {

DailyGameManager::DailyGameManager(GameModeContext context)
    : GameManager(std::move(context)),
      m_Journal(brackenkit::essentials::datafiles::PathFor(Constants::DailyChallengesData,
                                                           DailyChallengesData::Extension())),
      m_Data(DailyChallengesData::Load(Constants::DailyChallengesData)) {
    m_Data.AttachJournal(m_Journal);
    m_Data.Initialize();
    if (!m_Data.DroppedGame().empty()) ReportNonFatal(m_Data.DroppedGame());
    m_GameState = Adopt(m_Data.ActiveGameState());
}

void DailyGameManager::StartNewGame(const engine::CivilDate& date) {
    // The adapter only refers to the shared generator, so a draw made through it advances that
    // generator. Unlike the other modes' start methods, this one does not seed from the clock.
    RandomAdapter random(SharedRandom());
    int dealID = Deals().GetDailyDeal(engine::DayOfYear(date), random);
    // A negative id means that no deal was found; 0 takes its place so that a game still starts.
    if (dealID < 0) {
        ReportNonFatal(
            "DealDB has no one-suit deals at difficulty 1 for the daily challenge: rebuild the "
            "deals bundle; dealt deal 0 instead");
        dealID = 0;
    }
    m_GameState = std::make_unique<GameState>(dealID, DealType::Daily, DealSuitType::One,
                                              Constants::EasyDifficulty);
    m_GameState->SetProgress(GameProgressState::Playing);
    m_GameState->SetTimeStamp(daykeys::DayKey(date));
    m_Data.SetGameState(*m_GameState);

    LogAnalytics("StartGame", DealParameters(*m_GameState, "DealMode", false));
}

void DailyGameManager::SaveState() {
    m_Data.SetGameState(m_GameState ? *m_GameState : GameState());
}

void DailyGameManager::OnBoardCompleted() {
    if (!m_GameState) return;
    CloseGame(GameProgressState::Solved);
    m_Data.RegisterChallengeCompleted(m_GameState->TimeStamp());
    m_Data.SetGameState(GameState());
    LogAnalytics("GameWon", DealParameters(*m_GameState, "DealType", false));
    LogSocialGameWon();
    LogAnalytics("DailyGameCompleted");
}

void DailyGameManager::OnBoardFailed() {
    if (!m_GameState) return;
    // A loss registers nothing for the day; only OnBoardCompleted does.
    CloseGame(GameProgressState::Failed);
    LogAnalytics("GameLost", DealParameters(*m_GameState, "DealMode", false));
    m_Data.SetGameState(GameState());
}

}  // namespace quillory::lindrel
