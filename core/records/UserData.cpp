/*
 * Holds the player's balances, themes, gift history, flags and level, and saves each change as it
 * is made. Init runs at every start and has to come before any balance change on a new record,
 * because its first run overwrites coins and wands with the starting values. The lists are
 * optional, and an absent one is treated as empty or created on first use. The level is not
 * counted up but recalculated from the total of won games. CheckLoaded rejects a record whose
 * counts, stars or times are out of range.
 */
#include "core/records/UserData.h"

#include <algorithm>
#include <cmath>

#include "core/constants/CoreConstants.h"
#include "core/records/IStartValues.h"
#include "engine/core/Saturating.h"
#include "engine/core/TimeCode.h"

namespace quillory::lindrel {

// Rounding the root makes each requirement n last for n levels: levels 1 to 6 need 1, 2, 2, 3, 3
// and 3 wins.
int XPState::WinsForLevel(int level) {
    return static_cast<int>(std::lround(std::sqrt(2.0 * level)));
}

// Pays for one level after another out of the total. With 4 wins, level 1 takes 1 and level 2
// takes 2, which leaves 1 of the 2 wins level 3 needs: Lvl is 3, CurrentLvlGames 1 and
// GamesNeededForNextLvl 1. The loop ends because every level costs at least one win.
XPState XPState::Calculate(int totalWonGames) {
    int level = 1;
    int remaining = totalWonGames;
    while (remaining >= WinsForLevel(level)) {
        remaining -= WinsForLevel(level);
        ++level;
    }
    XPState xp;
    xp.Lvl = level;
    xp.TotalGamesForNextLvl = WinsForLevel(level);
    xp.CurrentLvlGames = remaining;
    xp.GamesNeededForNextLvl = xp.TotalGamesForNextLvl - remaining;
    xp.TotalGamesWon = totalWonGames;
    return xp;
}

int XPState::GetCurrentXP() const {
    return engine::SaturatingMultiply(TotalGamesWon, Constants::XpForGameWon);
}

int XPState::GetTotalXPForNextLevel() const {
    // Counted from zero, not from the start of the level, so it compares directly with
    // GetCurrentXP: 4 wins with 1 more needed gives the XP of 5 wins.
    return engine::SaturatingMultiply(engine::SaturatingAdd(GamesNeededForNextLvl, TotalGamesWon),
                                      Constants::XpForGameWon);
}

void UserData::Init(const IStartValues& startValues) {
    // Each call counts as a session, not just the first one.
    m_Sessions = engine::SaturatingAdd(m_Sessions, 1, 0);
    // The flag is stored with the record, so the starting balances are given once and later
    // changes to them do not reach this player.
    if (!m_Initialized) {
        m_Coins = std::max(0, startValues.StartCoins());
        m_MagicWands = std::max(0, startValues.StartWands());
        m_UnlockedThemes.emplace();
        m_Initialized = true;
    }
    // Runs at every start so that a theme made free remotely is granted at the next one.
    if (!m_UnlockedThemes) m_UnlockedThemes.emplace();
    for (const StartTheme& theme : startValues.Themes()) {
        // The test sees ids added earlier in this loop, so an id listed twice is stored once.
        // Nothing here takes a theme away when its cost rises again.
        if (theme.Cost <= 0 && !IsThemeUnlocked(theme.ID)) m_UnlockedThemes->push_back(theme.ID);
    }
    SaveNow();
}

const std::vector<std::string>& UserData::UnlockedThemes() const {
    static const std::vector<std::string> none;
    return m_UnlockedThemes ? *m_UnlockedThemes : none;
}

engine::CivilDateTime UserData::LastDailyGift() const {
    return engine::LocalFromTimeCode(m_LastDailyReward);
}

engine::CivilDateTime UserData::LastGiftShowTime() const {
    return engine::LocalFromTimeCode(m_LastDailyGiftShowTime);
}

void UserData::AddCoins(int amount) {
    // Added in 64 bits so that the sum cannot overflow before it is clamped. A negative amount
    // spends, but never below 0: 10 coins and -25 give 0, so a caller that must refuse an
    // unaffordable purchase has to compare the balance first.
    const std::int64_t sum = std::int64_t{m_Coins} + amount;
    m_Coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
    SaveNow();
}

void UserData::AddWands(int amount) {
    const std::int64_t sum = std::int64_t{m_MagicWands} + amount;
    m_MagicWands = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
    SaveNow();
}

void UserData::UnlockTheme(std::string_view themeID) {
    // A theme already owned costs no save. No coins are taken here either; payment is up to the
    // caller.
    if (IsThemeUnlocked(themeID)) return;
    if (!m_UnlockedThemes) m_UnlockedThemes.emplace();
    m_UnlockedThemes->emplace_back(themeID);
    SaveNow();
}

bool UserData::IsThemeUnlocked(std::string_view themeID) const {
    const std::vector<std::string>& themes = UnlockedThemes();
    return std::find(themes.begin(), themes.end(), themeID) != themes.end();
}

void UserData::SetOnBoardingComplete() {
    m_OnboardingCompleted = true;
    SaveNow();
}

void UserData::SetSeenPush() {
    m_SeenPush = true;
    SaveNow();
}

void UserData::SetUsedWand() {
    m_UsedWand = true;
    SaveNow();
}

void UserData::SetMissionTut() {
    m_MissionTut = true;
    SaveNow();
}

void UserData::SetRateStars(int stars) {
    // The app rater gives 1 to 5 stars; the record keeps no value it would not load again.
    m_RateStars = std::clamp(stars, 0, 5);
    SaveNow();
}

void UserData::SetDance(int dance) {
    // Stored as given; CheckLoaded sets no limit on it.
    m_Dance = dance;
    SaveNow();
}

void UserData::SetWinAnim(int win) {
    m_WinAnim = win;
    SaveNow();
}

void UserData::RegisterWatchedWinAd() {
    m_WatchedWinAds = engine::SaturatingAdd(m_WatchedWinAds, 1, 0);
    SaveNow();
}

void UserData::IncrementSession() {
    m_Sessions = engine::SaturatingAdd(m_Sessions, 1, 0);
    SaveNow();
}

// Keeps each value once, in order of first arrival, and tells whether it was added. The gift
// methods ignore the answer and save either way.
bool UserData::AppendUnlessPresent(std::optional<std::vector<std::int32_t>>& list, int value) {
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), value) != list->end()) return false;
    list->push_back(value);
    return true;
}

void UserData::RegisterGift(int sessionGift) {
    AppendUnlessPresent(m_CoinsGifts, sessionGift);
    SaveNow();
}

void UserData::RegisterPick3Gift(int sessionGift) {
    AppendUnlessPresent(m_Pick3Gift, sessionGift);
    SaveNow();
}

bool UserData::HasReceivedCoinGift(int sessionGift) {
    // Creating the absent list is why this query is not const; the change stays in memory until
    // something else saves.
    if (!m_CoinsGifts) m_CoinsGifts.emplace();
    return std::find(m_CoinsGifts->begin(), m_CoinsGifts->end(), sessionGift) !=
           m_CoinsGifts->end();
}

bool UserData::HasReceivedPick3Gift(int sessionGift) {
    if (!m_Pick3Gift) m_Pick3Gift.emplace();
    return std::find(m_Pick3Gift->begin(), m_Pick3Gift->end(), sessionGift) != m_Pick3Gift->end();
}

const std::vector<GameWonRecord>& UserData::GetLastGamesWonRecords() {
    if (!m_LastGamesWonRecords) m_LastGamesWonRecords.emplace();
    // This is the live list, not a copy: ClearGameWonRecords empties it under the caller, and
    // RegisterGameWonRecord can invalidate references to its elements.
    return *m_LastGamesWonRecords;
}

void UserData::RegisterGameWonRecord(int difficulty, int seconds) {
    if (!m_LastGamesWonRecords) m_LastGamesWonRecords.emplace();
    m_LastGamesWonRecords->push_back({difficulty, seconds});
    SaveNow();
}

void UserData::ClearGameWonRecords() {
    if (!m_LastGamesWonRecords) m_LastGamesWonRecords.emplace();
    m_LastGamesWonRecords->clear();
    SaveNow();
}

void UserData::SetLastDailyGift(engine::UtcTime when) {
    // Stored as local civil time, which is how LastDailyGift reads it back; both sides must change
    // together.
    m_LastDailyReward = engine::TimeCodeFromLocal(engine::ToLocalCivil(when));
    SaveNow();
}

void UserData::SetLastDailyGiftShowTime(engine::UtcTime when) {
    m_LastDailyGiftShowTime = engine::TimeCodeFromLocal(engine::ToLocalCivil(when));
    SaveNow();
}

// Takes the total of won games, not an increase: passing 1 after each win would put the player
// back at level 2 every time.
void UserData::UpdateXP(int gamesWon) {
    m_XP = XPState::Calculate(gamesWon);
    SaveNow();
}

namespace {

// A stored time code names an instant between the years 1 and 9999.
bool IsTimeCode(std::int64_t code) {
    // The local-time flag shares the number with the ticks and has to be cleared before the
    // comparison. The unsigned cast keeps the masking free of sign effects.
    const auto ticks =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(code) & ~engine::LocalTimeBit);
    constexpr std::int64_t lastTick = 3'155'378'975'999'999'999;  // end of 9999-12-31
    return ticks <= lastTick;
}

}  // namespace

brackenkit::essentials::LoadCheck UserData::CheckLoaded() {
    using Check = brackenkit::essentials::LoadCheck;
    // Pairs each value with its stored name, so that one loop covers them all and the message
    // names the culprit, such as "_Coins -5 is negative".
    const struct {
        const char* name;
        std::int32_t value;
    } counts[] = {{"_Sessions", m_Sessions},
                  {"_RateStars", m_RateStars},
                  {"_Coins", m_Coins},
                  {"_MagicWands", m_MagicWands},
                  {"_WatchedWinAds", m_WatchedWinAds},
                  {"_XP.Lvl", m_XP.Lvl},
                  {"_XP.TotalGamesForNextLvl", m_XP.TotalGamesForNextLvl},
                  {"_XP.CurrentLvlGames", m_XP.CurrentLvlGames},
                  {"_XP.GamesNeededForNextLvl", m_XP.GamesNeededForNextLvl},
                  {"_XP.TotalGamesWon", m_XP.TotalGamesWon}};
    for (const auto& count : counts)
        if (count.value < 0)
            return Check::Unusable(std::string(count.name) + " " + std::to_string(count.value) +
                                   " is negative");
    if (m_RateStars > 5) return Check::Unusable("_RateStars is not 0-5");
    if (!IsTimeCode(m_LastDailyReward)) return Check::Unusable("_LastDailyReward is not a time");
    if (!IsTimeCode(m_LastDailyGiftShowTime))
        return Check::Unusable("_LastDailyGiftShowTime is not a time");
    if (m_LastGamesWonRecords)
        for (const GameWonRecord& won : *m_LastGamesWonRecords)
            if (won.Difficulty < 0 || won.Seconds < 0)
                return Check::Unusable("_LastGamesWonRecords holds a negative value");
    return Check::Whole();
}

}  // namespace quillory::lindrel
