#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interface/manager/ScreenID.h"
#include "interface/messages/MessageData.h"
#include "interface/messages/RewardData.h"

namespace quillory::engine {
class IClock;
class Random;
}  // namespace quillory::engine

namespace quillory::lindrel {

// Opens every question and notice of the game on the message screen. Each call builds the
// message from fixed localization keys and queues it with the screen manager (nothing happens
// while there is none); the callback receives the player's answer.
class UIMessageHelper {
public:
    static constexpr std::string_view StoreUnavailableKey = "STORE_UNAVAILABLE";
    static constexpr std::string_view NoAdKey = "NO_AD";
    static constexpr std::string_view TryLaterKey = "TRY_LATER";
    static constexpr std::string_view CloseKey = "BT_CLOSE";
    static constexpr std::string_view SettingChangedKey = "SETTING_CHANGED";
    static constexpr std::string_view SettingChangedMsgKey = "SETTING_CHANGED_MSG";
    static constexpr std::string_view YesKey = "YES";
    static constexpr std::string_view NoKey = "NO";
    static constexpr std::string_view OkKey = "OK";
    static constexpr std::string_view BuyThemeKey = "BUY_THEME";
    static constexpr std::string_view UnlockThemeMsgKey = "UNLOCK_THEME_MSG";
    static constexpr std::string_view BuyKey = "BUY";
    static constexpr std::string_view NotEnoughCoinsKey = "NOT_ENOUGH_COINS";
    static constexpr std::string_view NotEnoughCoinsMsgKey = "NOT_ENOUGH_COINS_MSG";
    static constexpr std::string_view ShopKey = "BT_SHOP";
    static constexpr std::string_view CancelKey = "BT_CANCEL";
    static constexpr std::string_view MagicWandKey = "MAGIC_WAND";
    static constexpr std::string_view SuggestMagicWandKey = "SUGGEST_MAGIC_WAND";
    static constexpr std::string_view ReplayKey = "BT_REPLAY";
    static constexpr std::string_view ResetGameMsgKey = "RESET_GAME_MSG";
    static constexpr std::string_view NewGameKey = "BT_NEWGAME";
    static constexpr std::string_view NewGameMsgKey = "NEW_GAME_MSG";
    static constexpr std::string_view ResetStatsKey = "RESET_STATS";
    static constexpr std::string_view ResetStatsMsgKey = "RESET_STATS_MSG";
    static constexpr std::string_view OfferCoinsKey = "OFFER_COINS";
    static constexpr std::string_view OfferCoinsMsgKey = "OFFER_COINS_MSG";
    static constexpr std::string_view OfferWandsMsgKey = "OFFER_WANDS_MSG";
    static constexpr std::string_view CollectKey = "COLLECT";
    static constexpr std::string_view DailyRewardKey = "DAILY_REWARD";
    static constexpr std::string_view DailyRewardReceivedMsgKey = "MSG_DAILY_REWARD_RECEIVED";

    // No rewarded ad to show; one button, the answer is ignored.
    static void ShowAdUnavailable();
    // A setting needs a new deal: Yes starts a classic game with the player's suit setting when
    // the game in progress is dirty, and replays the deal otherwise.
    static void ShowSettingChanged(bool dirtyGame);
    // Texts (not keys): "BUY_THEME", "UNLOCK_THEME_MSG" with `cost` as {0}, "BUY", "NO".
    static void ShowBuyThemeConfirmation(int cost, UIMessageCallback onAccept);
    static void ShowNotEnoughCoins(UIMessageCallback onConfirm);
    static void ShowNotEnoughCoinsInShop(UIMessageCallback onConfirm);
    // Refreshes the open screens first; the callback runs for any answer.
    static void ShowMagicWandInfo(UIMessageCallback onConfirm);
    // Refreshes the open screens first.
    static void ShowRestartGameConfirmation(UIMessageCallback onConfirm);
    static void ShowStartNewGameConfirmation(UIMessageCallback onConfirm);
    // Refreshes the open screens first.
    static void ShowRestartStatsConfirmation(UIMessageCallback onConfirm);

    // Reward offers: each opens the reward screen (RewardsID, "UIRewardScreen") with its record
    // under "RW_DATA" (a std::shared_ptr<RewardData>); nothing while there is no screen manager.
    //
    // `amount` coins; texts (not keys): "OFFER_COINS", "OFFER_COINS_MSG" with `amount` as {0},
    // "COLLECT".
    static void ShowCoinsOffer(int amount);
    // `amount` as a coin reward with the wand texts: "OFFER_COINS", "OFFER_WANDS_MSG" with
    // `amount` as {0}, "COLLECT".
    static void ShowWandsOffer(int amount);
    // A calendar reward of `amount` coins; keys "DAILY_REWARD", "MSG_DAILY_REWARD_RECEIVED",
    // "COLLECT"; `onConfirm` runs when it is collected.
    static void ShowDailyContentReward(int amount, std::function<void()> onConfirm);
    static void ShowThemeOffer(std::string themeID);
    // The daily gift's chest: three prizes of the configured list (pick3_gift.rewards), drawn
    // by a shuffle seeded from the current time. A configured list of fewer than three prizes
    // cannot fill the chest: the built-in list is used instead.
    static void ShowPick3Offer();
    // The three prizes of `prizes` a chest shows after shuffling their indexes with `random`:
    // for k from the last index down to 1, k swaps with an index drawn from [0, k - 1], so no
    // index keeps its place; the first three shuffled indexes give the prizes, in order.
    // `prizes` holds at least three.
    static std::array<RC_Pick3_Item, 3> DrawPick3(const std::vector<RC_Pick3_Item>& prizes,
                                                  engine::Random& random);
    // The clock whose time seeds the chest's shuffle; null (the default) reads the system's.
    // Must outlive its use.
    static void SetClock(const engine::IClock* clock);

    // What a confirmed setting change does; the application store installs these (a new
    // classic game with the player's suit setting, and a replay of the current deal).
    static void SetSettingChangedActions(std::function<void()> startClassicGame,
                                         std::function<void()> replayGame);

private:
    static void Open(const ScreenID& id, std::shared_ptr<MessageData> message);
    static void OpenReward(std::shared_ptr<RewardData> reward);
    static void RefreshScreens();
};

}  // namespace quillory::lindrel
