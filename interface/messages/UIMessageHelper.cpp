/*
 * Builds the records for the game's questions, notices and reward offers and queues them on the
 * screen manager. The message calls fill a MessageData, often through Simple, and hand it to Open;
 * the offers fill a record derived from RewardData and hand it to OpenReward. Without a screen
 * manager both return quietly and drop the record, so the caller's callback does not run. The
 * setting-change actions and the offer clock live in function-local statics, shared by all
 * callers, and are read at the moment they are needed.
 */
#include "interface/messages/UIMessageHelper.h"

#include <numeric>
#include <string>

#include "core/config/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/TimeCode.h"
#include "essentials/collections/ListExtensions.h"
#include "essentials/log/Log.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIText.h"

namespace quillory::lindrel {

namespace {

// What a Yes in ShowSettingChanged runs. Either may be empty, and Yes then does nothing more.
struct SettingChangedActions {
    std::function<void()> startClassicGame;
    std::function<void()> replayGame;
};

SettingChangedActions& Actions() {
    static SettingChangedActions actions;
    return actions;
}

// Returns the pointer itself by reference, which is how SetClock replaces it and TimeSeed reads it
// through the same function.
const engine::IClock*& OfferClock() {
    static const engine::IClock* clock = nullptr;
    return clock;
}

// A seed that differs from one offer to the next: the current time folded to 32 bits.
std::int32_t TimeSeed() {
    static const engine::SystemClock system;
    const engine::IClock* clock = OfferClock() != nullptr ? OfferClock() : &system;
    const auto ticks = static_cast<std::uint64_t>(engine::TicksOf(clock->Now()));
    // The shift brings the upper half down so that both halves affect the seed, and the cast drops
    // the rest: ticks 0x0000000100000005 give 5 ^ 1 = 4.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

std::string S(std::string_view text) {
    return std::string(text);
}

// Takes keys, not texts, and shows the mascot. The second label goes into CancelKey and NoKey
// stays empty, so an empty `cancel` leads to the layout with one button and any other to the one
// with two.
std::shared_ptr<MessageData> Simple(std::string_view title, std::string_view message,
                                    std::string_view yes, std::string_view cancel,
                                    UIMessageCallback result) {
    return std::make_shared<MessageData>(EMessageType::Simple, S(title), S(message), S(yes),
                                         S(cancel), "", std::move(result), false, false, true);
}

}  // namespace

void UIMessageHelper::SetSettingChangedActions(std::function<void()> startClassicGame,
                                               std::function<void()> replayGame) {
    Actions() = {std::move(startClassicGame), std::move(replayGame)};
}

void UIMessageHelper::Open(const ScreenID& id, std::shared_ptr<MessageData> message) {
    if (!UIManager::HasInstance()) return;
    auto data = std::make_shared<ScreenData>();
    // The value is stored as std::shared_ptr<MessageData>, the type the message screen asks for
    // under this key.
    data->Add(Constants::MessageDataKey, std::move(message));
    UIManager::Instance()->QueuePush(id, std::move(data), std::string(Constants::MessageScreen));
}

void UIMessageHelper::RefreshScreens() {
    if (UIManager::HasInstance()) UIManager::Instance()->RefreshScreens();
}

void UIMessageHelper::ShowAdUnavailable() {
    // Built without Simple, which would turn the mascot on. Both optional labels are empty, so
    // only the yes button, labelled as close, remains.
    auto message = std::make_shared<MessageData>(EMessageType::Simple, S(NoAdKey), S(TryLaterKey),
                                                 S(CloseKey), "", "", [](UIMessageResponse) {});
    Open(ScreenIDs::MessageNoAdID, std::move(message));
}

void UIMessageHelper::ShowSettingChanged(bool dirtyGame) {
    Open(ScreenIDs::MessageNoAdID, Simple(SettingChangedKey, SettingChangedMsgKey, YesKey, NoKey,
                                          [dirtyGame](UIMessageResponse result) {
                                              // Every other answer, including the Cancel sent when
                                              // the screen is closed unanswered, leaves the game
                                              // as it is.
                                              if (result != UIMessageResponse::Yes) return;
                                              // `dirtyGame` is fixed when the question opens, but
                                              // the action is looked up when the answer arrives,
                                              // so one installed in between is the one that runs.
                                              const auto& action = dirtyGame
                                                                       ? Actions().startClassicGame
                                                                       : Actions().replayGame;
                                              if (action) action();
                                          }));
}

void UIMessageHelper::ShowBuyThemeConfirmation(int cost, UIMessageCallback onAccept) {
    // The cost has to be put into the pattern here, so the message is already final text.
    // MessageLiteral covers the button labels as well, which is why they are looked up too. With a
    // cost of 500, "Unlock for {0}?" would become "Unlock for 500?".
    auto message = std::make_shared<MessageData>(
        EMessageType::Simple, UIText::Get(BuyThemeKey),
        UIText::Format(UIText::Get(UnlockThemeMsgKey), std::to_string(cost)), UIText::Get(BuyKey),
        UIText::Get(NoKey), "", std::move(onAccept), true, true, true);
    Open(ScreenIDs::MessageBuyThemeID, std::move(message));
}

void UIMessageHelper::ShowNotEnoughCoins(UIMessageCallback onConfirm) {
    // The shop label sits on the yes button. `onConfirm` receives the other answers as well, so it
    // must check for Yes before acting.
    Open(ScreenIDs::MessageConfirmationID,
         Simple(NotEnoughCoinsKey, NotEnoughCoinsMsgKey, ShopKey, CancelKey, std::move(onConfirm)));
}

void UIMessageHelper::ShowNotEnoughCoinsInShop(UIMessageCallback onConfirm) {
    // Even with a single button `onConfirm` can receive Cancel, when the screen is closed without
    // an answer.
    Open(ScreenIDs::MessageConfirmationID,
         Simple(NotEnoughCoinsKey, NotEnoughCoinsMsgKey, OkKey, "", std::move(onConfirm)));
}

void UIMessageHelper::ShowMagicWandInfo(UIMessageCallback onConfirm) {
    RefreshScreens();
    auto message = std::make_shared<MessageData>(EMessageType::MagicWand, S(MagicWandKey),
                                                 S(SuggestMagicWandKey), S(OkKey), "", "",
                                                 std::move(onConfirm), false, false, true);
    Open(ScreenIDs::MessageWandID, std::move(message));
}

void UIMessageHelper::ShowRestartGameConfirmation(UIMessageCallback onConfirm) {
    RefreshScreens();
    Open(ScreenIDs::MessageConfirmationID,
         Simple(ReplayKey, ResetGameMsgKey, YesKey, NoKey, std::move(onConfirm)));
}

void UIMessageHelper::ShowStartNewGameConfirmation(UIMessageCallback onConfirm) {
    Open(ScreenIDs::MessageConfirmationID,
         Simple(NewGameKey, NewGameMsgKey, YesKey, NoKey, std::move(onConfirm)));
}

void UIMessageHelper::ShowRestartStatsConfirmation(UIMessageCallback onConfirm) {
    RefreshScreens();
    Open(ScreenIDs::MessageConfirmationID,
         Simple(ResetStatsKey, ResetStatsMsgKey, YesKey, NoKey, std::move(onConfirm)));
}

void UIMessageHelper::OpenReward(std::shared_ptr<RewardData> reward) {
    if (!UIManager::HasInstance()) return;
    auto data = std::make_shared<ScreenData>();
    // The parameter type has already converted the record to its base pointer, so the box holds
    // std::shared_ptr<RewardData> whichever kind of reward is passed.
    data->Add(Constants::RewardDataKey, std::move(reward));
    UIManager::Instance()->QueuePush(ScreenIDs::RewardsID, std::move(data),
                                     std::string(Constants::RewardScreen));
}

void UIMessageHelper::ShowCoinsOffer(int amount) {
    // The amount is filled in here, so all three are final texts and IsLiteral is true. The null
    // callback means collecting runs nothing further for the caller.
    OpenReward(std::make_shared<CoinsRewardData>(
        amount, UIText::Get(OfferCoinsKey),
        UIText::Format(UIText::Get(OfferCoinsMsgKey), std::to_string(amount)),
        UIText::Get(CollectKey), true, nullptr));
}

void UIMessageHelper::ShowWandsOffer(int amount) {
    OpenReward(std::make_shared<CoinsRewardData>(
        amount, UIText::Get(OfferCoinsKey),
        UIText::Format(UIText::Get(OfferWandsMsgKey), std::to_string(amount)),
        UIText::Get(CollectKey), true, nullptr));
}

void UIMessageHelper::ShowDailyContentReward(int amount, std::function<void()> onConfirm) {
    // No number goes into these texts, so the keys are passed on as they are, with IsLiteral
    // false.
    OpenReward(std::make_shared<CoinsRewardData>(amount, S(DailyRewardKey),
                                                 S(DailyRewardReceivedMsgKey), S(CollectKey), false,
                                                 std::move(onConfirm)));
}

void UIMessageHelper::ShowThemeOffer(std::string themeID) {
    OpenReward(std::make_shared<ThemeRewardData>(std::move(themeID)));
}

std::array<RC_Pick3_Item, 3> UIMessageHelper::DrawPick3(const std::vector<RC_Pick3_Item>& prizes,
                                                        engine::Random& random) {
    // Indexes are shuffled instead of prizes, which leaves the list untouched and draws no entry
    // twice. An order of 2, 0, 1 puts prizes[2], prizes[0] and prizes[1] behind the cards.
    std::vector<std::size_t> order(prizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    brackenkit::essentials::ListExtensions::Shuffle(order, random);
    // The checked at() throws std::out_of_range when the list has fewer than three entries.
    return {prizes.at(order.at(0)), prizes.at(order.at(1)), prizes.at(order.at(2))};
}

void UIMessageHelper::ShowPick3Offer() {
    const std::vector<RC_Pick3_Item>* prizes = &GameConfig::Gifts().pick3_gift.rewards;
    // Static, so the pointer that may be set to it below stays valid and the defaults are fetched
    // once.
    static const std::vector<RC_Pick3_Item> builtIn = RC_Gifts::GetDefault().pick3_gift.rewards;
    if (prizes->size() < 3) {
        brackenkit::essentials::LogWarning(
            "[UIMessageHelper] pick3_gift.rewards holds " + std::to_string(prizes->size()) +
            " prizes, a chest needs three: using the built-in prizes");
        prizes = &builtIn;
    }
    engine::Random& random = engine::Random::Shared();
    // This reseeds the shared generator, so later draws from it by other code continue from this
    // seed too.
    random.InitState(TimeSeed());
    OpenReward(std::make_shared<Pick3RewardData>(DrawPick3(*prizes, random)));
}

void UIMessageHelper::SetClock(const engine::IClock* clock) {
    OfferClock() = clock;
}

}  // namespace quillory::lindrel
