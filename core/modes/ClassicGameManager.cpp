/*
 * Runs free deals from loading to win or loss. The constructor loads the record, lets the journal
 * update its game and adopts a copy as m_GameState, the working game that SaveState hands back to
 * m_Data. StartNewGame replaces both, and the two end handlers close the working game and store an
 * empty one, which Adopt turns into no game at the next load.
 */
#include "core/modes/ClassicGameManager.h"

#include <array>

#include "core/constants/CoreConstants.h"
#include "core/records/StatisticsData.h"
#include "core/records/UserData.h"

namespace quillory::lindrel {

namespace {

// The deals a new player's first, second and third one-suit games use.
constexpr std::array<int, 3> TutorialDeals = {Constants::TutorialDeal1, Constants::TutorialDeal2,
                                              Constants::TutorialDeal3};

}  // namespace

ClassicGameManager::ClassicGameManager(GameModeContext context)
    : GameManager(std::move(context)),
      m_Journal(brackenkit::essentials::datafiles::PathFor(Constants::ClassicGameData,
                                                           ClassicGameData::Extension())),
      m_Data(ClassicGameData::Load(Constants::ClassicGameData)) {
    // The replay has to precede Adopt, which would otherwise copy a game that lacks the journalled
    // changes.
    m_Data.AttachJournal(m_Journal);
    m_Data.Initialize();
    if (!m_Data.DroppedGame().empty()) ReportNonFatal(m_Data.DroppedGame());
    m_GameState = Adopt(m_Data.ActiveGameState());
}

void ClassicGameManager::StartNewGame(DealSuitType dealSuitType) {
    SeedFromClock();
    // Range excludes its upper bound, hence the + 1: for difficulties 1 to 4 the call is Range(1,
    // 5).
    const int difficulty =
        SharedRandom().Range(Constants::EasyDifficulty, Constants::MaxDifficulty + 1);
    int dealID = DrawDeal(dealSuitType, difficulty);

    const int gamesPlayed = Stats().TotalGamesPlayed();
    // The count of games played is itself the index: 0 picks the first tutorial deal and 2 the
    // third, while at 3 the drawn deal stands.
    if (dealSuitType == DealSuitType::One && gamesPlayed >= 0 &&
        gamesPlayed < static_cast<int>(TutorialDeals.size())) {
        dealID = TutorialDeals[static_cast<std::size_t>(gamesPlayed)];
        m_Data.SetLastDifficulty(Constants::EasyDifficulty);
    }

    // The drawn difficulty stays in the record even for a tutorial deal: deals are found by id.
    m_GameState = std::make_unique<GameState>(dealID, DealType::Normal, dealSuitType, difficulty);
    m_GameState->SetProgress(GameProgressState::Playing);
    m_Data.SetGameState(*m_GameState);

    LogAnalytics("StartGame", DealParameters(*m_GameState, "DealMode", true));
}

void ClassicGameManager::SaveState() {
    m_Data.SetGameState(m_GameState ? *m_GameState : GameState());
}

void ClassicGameManager::OnBoardCompleted() {
    if (!m_GameState) return;
    User().RegisterGameWonRecord(m_GameState->Difficulty(),
                                 static_cast<int>(m_GameState->GameTime()));
    CloseGame(GameProgressState::Solved);
    // Only the record is emptied. m_GameState keeps the solved game, which the next line still
    // reads.
    m_Data.SetGameState(GameState());
    LogAnalytics("GameWon", DealParameters(*m_GameState, "DealMode", true));
    LogSocialGameWon();
}

void ClassicGameManager::OnBoardFailed() {
    if (!m_GameState) return;
    CloseGame(GameProgressState::Failed);
    LogAnalytics("GameLost", DealParameters(*m_GameState, "DealMode", true));
    m_Data.SetGameState(GameState());
}

}  // namespace quillory::lindrel
