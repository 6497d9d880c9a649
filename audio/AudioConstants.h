#pragma once

#include <string_view>

namespace brackenkit::audio {

// The keys of the game's sounds.
struct AudioConstants {
    static constexpr std::string_view MusicBG = "bg_music";
    static constexpr std::string_view CardFoundation = "card_foundation";
    static constexpr std::string_view CardMove = "card_move";
    static constexpr std::string_view CardPickup = "card_pickup";
    static constexpr std::string_view CardWrong = "card_wrong";
    static constexpr std::string_view ClickButton = "click_button";
    static constexpr std::string_view CompleteBoard = "complete_board";
    static constexpr std::string_view DealCards = "deal_cards";
    static constexpr std::string_view Undo = "undo";
    static constexpr std::string_view Win = "win";
    static constexpr std::string_view Hint = "hint";
    static constexpr std::string_view WandUsed = "wand_used";
    static constexpr std::string_view Coins = "coins";
    static constexpr std::string_view Fireworks = "fireworks";
    static constexpr std::string_view ChargeBar = "charge_bar";
    static constexpr std::string_view CoinHit = "coin_hit";
};

// The asset bundle that holds every sound and the clip settings.
inline constexpr std::string_view kSoundsBundle = "sounds";
// The clip-settings asset in that bundle.
inline constexpr std::string_view kClipSettingsAsset = "AudioClipSettings";

}  // namespace brackenkit::audio
