#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/config/RemoteConfigRecords.h"

namespace quillory::lindrel {

// What the reward screen hands out, passed under "RW_DATA" as a std::shared_ptr<RewardData>;
// the screen picks its view by the record's type (dynamic_pointer_cast).
struct RewardData {
    virtual ~RewardData() = default;
    // Set on every record; no view reads it.
    bool ShowKing = true;
};

// An amount of coins (calendar rewards, coin and wand offers) with the texts of its view.
struct CoinsRewardData final : RewardData {
    CoinsRewardData(std::int32_t amount, std::string title, std::string msg, std::string ok,
                    bool isLiteral, std::function<void()> onConfirm)
        : Amount(amount),
          Title(std::move(title)),
          Msg(std::move(msg)),
          Ok(std::move(ok)),
          IsLiteral(isLiteral),
          OnConfirm(std::move(onConfirm)) {}

    std::int32_t Amount = 0;
    std::string Title;
    std::string Msg;
    std::string Ok;
    // The three texts are final texts rather than localization keys.
    bool IsLiteral = false;
    // Runs when the reward is collected; may be empty.
    std::function<void()> OnConfirm;
};

// A theme given to the player.
struct ThemeRewardData final : RewardData {
    explicit ThemeRewardData(std::string themeID) : ThemeID(std::move(themeID)) {}
    std::string ThemeID;
};

// The pick-three chest: the three prizes behind its cards, in card order. A prize whose coins
// are not above 0 is a wand prize.
struct Pick3RewardData final : RewardData {
    explicit Pick3RewardData(std::array<RC_Pick3_Item, 3> items) : Items(items) {}
    std::array<RC_Pick3_Item, 3> Items;
};

}  // namespace quillory::lindrel
