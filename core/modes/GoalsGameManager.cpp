/*
 * Plays deals chosen by a goal. StartGoal takes the suit count, difficulty and deal type from the
 * goal, then stores the new game and after it the goal's id. The id outlives the game, so
 * CurrentGoalID checks the stored game's progress before it answers. As games end, m_GameState
 * keeps the closed game while the record gets an empty one.
 */
#include "core/modes/GoalsGameManager.h"

#include "core/constants/CoreConstants.h"

namespace quillory::lindrel {

GoalsGameManager::GoalsGameManager(GameModeContext context)
    : GameManager(std::move(context)),
      m_Journal(brackenkit::essentials::datafiles::PathFor(Constants::GoalsGameData,
                                                           GoalsGameData::Extension())),
      m_Data(GoalsGameData::Load(Constants::GoalsGameData)) {
    m_Data.AttachJournal(m_Journal);
    m_Data.Initialize();
    if (!m_Data.DroppedGame().empty()) ReportNonFatal(m_Data.DroppedGame());
    m_GameState = Adopt(m_Data.ActiveGameState());
}

void GoalsGameManager::StartGoal(const goals::GoalData& goal) {
    // The enum's values are the suit counts themselves, so the cast needs NumSuits to be 1, 2 or
    // 4.
    const auto suitType = static_cast<DealSuitType>(goal.NumSuits());
    int dealID = 0;
    int difficulty = Constants::EasyDifficulty;
    // A goal of difficulty 3 draws among the deals of that difficulty and records 3; at 0 or less,
    // deal 0 and EasyDifficulty stand.
    if (goal.Difficulty() > 0) {
        // Drawn before seeding: the pick follows whatever the generator last did.
        dealID = DrawDeal(suitType, goal.Difficulty());
        difficulty = goal.Difficulty();
    }
    SeedFromClock();

    const DealType dealType =
        goal.Type() == goals::GoalType::WinDailyChallenge ? DealType::Daily : DealType::Normal;
    m_GameState = std::make_unique<GameState>(dealID, dealType, suitType, difficulty);
    m_GameState->SetProgress(GameProgressState::Playing);
    // The stamp is the local time of the start, even for a game of type Daily, where
    // DailyGameManager would store a day key.
    m_GameState->SetTimeStamp(engine::TimeCodeFromLocal(engine::ToLocalCivil(Now())));
    m_Data.SetGameState(*m_GameState);
    // This saves the record whole, so the new game and its goal's id are written together.
    m_Data.SetGoalID(goal.ID());

    LogAnalytics("StartGame", DealParameters(*m_GameState, "DealMode", true));
}

std::string GoalsGameManager::CurrentGoalID() const {
    return m_Data.ActiveGameState().Progress() == GameProgressState::Playing ? m_Data.GoalID()
                                                                             : std::string();
}

void GoalsGameManager::SaveState() {
    m_Data.SetGameState(m_GameState ? *m_GameState : GameState());
}

void GoalsGameManager::OnBoardCompleted() {
    if (!m_GameState) return;
    CloseGame(GameProgressState::Solved);
    m_Data.SetGameState(GameState());
    LogAnalytics("GameWon", DealParameters(*m_GameState, "DealMode", true));
    LogSocialGameWon();
    // Leaves the generator freshly seeded for the next draw, which matters to StartGoal because it
    // draws before it seeds.
    SeedFromClock();
}

void GoalsGameManager::OnBoardFailed() {
    if (!m_GameState) return;
    CloseGame(GameProgressState::Failed);
    LogAnalytics("GameLost", DealParameters(*m_GameState, "DealMode", true));
    m_Data.SetGameState(GameState());
}

}  // namespace quillory::lindrel
