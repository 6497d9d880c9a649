/*
 * Supplies the steps the game modes share: checking what they depend on, seeding and drawing,
 * closing a game and reporting it. The instance methods reach the database, records, clock and
 * generator through m_Context, which the constructor checks first. The logging helpers are static
 * and skip a service that has no instance, so play does not depend on analytics being there.
 */
#include "core/modes/GameManager.h"

#include <stdexcept>
#include <string>

#include "core/analytics/FacebookManager.h"
#include "core/analytics/FirebaseManager.h"
#include "core/constants/CoreConstants.h"
#include "core/records/IPlayerRecords.h"
#include "core/records/StatisticsData.h"
#include "core/records/UserData.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/log/Log.h"

namespace quillory::lindrel {

std::shared_ptr<const deals::DealDB> LoadDealDatabase() {
    auto* bundles = brackenkit::essentials::AssetBundleManager::Instance();
    if (bundles == nullptr)
        throw std::runtime_error(
            "No asset-bundle manager to load DealDB from: create the engine before the game "
            "modes");
    const std::string bundle(Constants::DealsBundle);
    auto db = bundles->LoadRecord<deals::DealDB>(bundle, Constants::DealDBAssetName);
    if (!db)
        throw std::runtime_error(
            "The bundle \"deals\" lacks a readable DealDB: rebuild the deals bundle");
    // The record is moved into shared ownership, so several contexts can hold the same database
    // without copying it.
    return std::make_shared<const deals::DealDB>(std::move(*db));
}

GameManager::GameManager(GameModeContext context) : m_Context(std::move(context)) {
    // Both are tested once here because Deals(), User() and Stats() dereference them unchecked.
    // Clock and Random may stay null: Now() and SharedRandom() have fallbacks.
    if (!m_Context.Deals)
        throw std::invalid_argument("A game mode needs the deal database: pass LoadDealDatabase()");
    if (m_Context.Records == nullptr)
        throw std::invalid_argument("A game mode needs the player records: pass the store");
}

// The result is a separate copy, so later changes to it reach the record only when a mode passes
// it to SetGameState.
std::unique_ptr<GameState> GameManager::Adopt(const GameState& stored) {
    if (stored.Progress() == GameProgressState::None) return nullptr;
    // The history's text is not kept beside it: a move journals a few piles, and the record
    // is written whole only on the journal's thread.
    return std::make_unique<GameState>(stored);
}

// This can be const because the context only points to the generator. Modes that share one also
// share its sequence: a draw or a seed in one changes what the next draws.
engine::Random& GameManager::SharedRandom() const {
    return m_Context.Random ? *m_Context.Random : engine::Random::Shared();
}

engine::UtcTime GameManager::Now() const {
    if (m_Context.Clock) return m_Context.Clock->Now();
    return engine::SystemClock().Now();
}

void GameManager::SeedFromClock() const {
    // The low 32 bits of the tick count change with every instant the clock can tell apart.
    const auto ticks = static_cast<std::uint64_t>(engine::TicksOf(Now()));
    // The unsigned cast keeps the low 32 bits and the signed one reads them as a seed: ticks of
    // 0x100000005 give 5, and ticks ending in 0xFFFFFFFF give -1.
    SharedRandom().InitState(static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks)));
}

int GameManager::DrawDeal(DealSuitType suitType, int difficulty) const {
    const deals::DealCollection* set = Deals().GetDealSet(suitType, difficulty);
    // A missing set and an empty one are treated alike, so the Range call below has at least one
    // index to choose from.
    if (set == nullptr || set->Count() == 0) {
        ReportNonFatal("DealDB has no deals with " + std::string(ToString(suitType)) +
                       " suit(s) at difficulty " + std::to_string(difficulty) +
                       ": rebuild the deals bundle; dealt deal 0 instead");
        return 0;
    }
    // With 10 deals the index runs from 0 to 9, the positions KeyAt is asked for; the key found
    // there is the deal id.
    const int index = SharedRandom().Range(0, static_cast<int>(set->Count()));
    return set->KeyAt(static_cast<std::size_t>(index));
}

UserData& GameManager::User() const {
    return m_Context.Records->GetUserData();
}

const StatisticsData& GameManager::Stats() const {
    return m_Context.Records->GetStatsData();
}

void GameManager::CloseGame(GameProgressState progress) {
    if (!m_GameState) return;
    // The wand count is the player's at this moment. The game itself stays in m_GameState, since
    // the end handlers still read it for their analytics parameters.
    m_GameState->SetMagicWandsRemaining(User().MagicWands());
    m_GameState->SetProgress(progress);
}

// modeKey changes only the name of the first parameter; its value is the deal type either way.
// Deal 12 at difficulty 3 adds "DealID" 12 and, if asked for, "Difficulty" 3.
std::vector<Parameter> GameManager::DealParameters(const GameState& state, std::string_view modeKey,
                                                   bool withDifficulty) {
    std::vector<Parameter> parameters;
    parameters.emplace_back(std::string(modeKey), ToString(state.GetDealType()));
    parameters.emplace_back("DealID", std::to_string(state.DealID()));
    if (withDifficulty) parameters.emplace_back("Difficulty", std::to_string(state.Difficulty()));
    parameters.emplace_back("DealSuit", ToString(state.GetDealSuitType()));
    return parameters;
}

void GameManager::LogAnalytics(std::string_view eventName,
                               const std::vector<Parameter>& parameters) {
    if (!FirebaseManager::HasInstance()) return;
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->LogEvent(eventName, parameters);
}

void GameManager::LogAnalytics(std::string_view eventName) {
    if (!FirebaseManager::HasInstance()) return;
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->LogEvent(eventName);
}

void GameManager::LogSocialGameWon() {
    if (!FacebookManager::HasInstance()) return;
    if (FacebookManager* social = FacebookManager::Instance()) social->LogEvent("Game_Won");
}

void GameManager::ReportNonFatal(std::string_view message) {
    // Logged locally first, so the message is kept even when there is no analytics instance and
    // the method returns early.
    brackenkit::essentials::LogError(message);
    if (!FirebaseManager::HasInstance()) return;
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->LogException(message);
}

}  // namespace quillory::lindrel
