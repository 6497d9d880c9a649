#pragma once

#include <cstdint>

#include "core/records/UserData.h"

namespace quillory::lindrel {

// A counter's run from one balance to another, as a screen shows coins arriving.
struct CoinCount {
    std::int32_t From = 0;
    std::int32_t To = 0;

    friend bool operator==(const CoinCount&, const CoinCount&) = default;
};

// Everything a won game paid, worked out once by the game flow as it credits the coins: the
// victory screen and the win celebration show these numbers and never compute them again.
struct WinPayout {
    std::int32_t WinCoins = 0;       // the remote coins_per_win
    std::int32_t RecordCoins = 0;    // coins_per_record for each record the game set
    std::int32_t LevelUpCoins = 0;   // zero unless the win raised the level
    XPState LevelBefore;             // the level state before this win
    XPState LevelAfter;              // the level state with this win
    std::int32_t BalanceBefore = 0;  // before any coin of this win
    std::int32_t BalanceAfter = 0;   // with every coin of this win
    // What the victory screen counts: every coin of this win (the win's, the records' and the
    // new level's) arriving, from BalanceBefore to BalanceAfter.
    CoinCount VictoryCount;
    // The level-up coins' part of it: from the balance with the win's and the records' coins
    // to BalanceAfter. The celebration announces the level and leaves the counting to the
    // victory screen.
    CoinCount LevelUpCount;

    bool LevelledUp() const { return LevelAfter.Lvl > LevelBefore.Lvl; }

    friend bool operator==(const WinPayout&, const WinPayout&) = default;
};

}  // namespace quillory::lindrel
