/*
 * Builds the game's message dialogs and queues them on the UI manager. The Show methods pack
 * texts, button labels and a result callback into a MessageData, and Open wraps that in a
 * ScreenData and pushes it under a screen ID. They return nothing, so a choice reaches the caller
 * only through the callback. The settings dialog takes no callback: it runs one of two actions
 * registered beforehand and shared by the whole program.
 */
#include "ui/messages/UIMessageHelper.h"

#include <string>

#include "ui/manager/ScreenData.h"
#include "ui/manager/UIConstants.h"
#include "ui/manager/UIManager.h"
#include "ui/manager/UIText.h"

namespace quillory::lindrel {

namespace {

struct SettingChangedActions {
    std::function<void()> startClassicGame;
    std::function<void()> replayGame;
};

// Built on first use, so registering works even while other static objects are still being
// initialised.
SettingChangedActions& Actions() {
    static SettingChangedActions actions;
    return actions;
}

std::string S(std::string_view text) {
    return std::string(text);
}

// Copies the views into strings the message owns, so the caller's buffers need not outlive the
// call. The sixth text stays empty and the three closing flags are fixed at false, false, true; a
// message that needs other flags has to build its MessageData itself.
std::shared_ptr<MessageData> Simple(std::string_view title, std::string_view message,
                                    std::string_view yes, std::string_view cancel,
                                    UIMessageCallback result) {
    return std::make_shared<MessageData>(EMessageType::Simple, S(title), S(message), S(yes),
                                         S(cancel), "", std::move(result), false, false, true);
}

}  // namespace

void UIMessageHelper::SetSettingChangedActions(std::function<void()> startClassicGame,
                                               std::function<void()> replayGame) {
    // Replaces both actions together; passing an empty function clears that one.
    Actions() = {std::move(startClassicGame), std::move(replayGame)};
}

void UIMessageHelper::Open(const ScreenID& id, std::shared_ptr<MessageData> message) {
    // Without a manager the message is dropped together with its callback, so the caller gets no
    // answer at all.
    if (!UIManager::HasInstance()) return;
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::MessageDataKey, std::move(message));
    UIManager::Instance()->QueuePush(id, std::move(data), std::string(Constants::MessageScreen));
}

void UIMessageHelper::RefreshScreens() {
    if (UIManager::HasInstance()) UIManager::Instance()->RefreshScreens();
}

void UIMessageHelper::ShowAdUnavailable() {
    // The callback does nothing because no choice here has a consequence.
    auto message = std::make_shared<MessageData>(EMessageType::Simple, S(NoAdKey), S(TryLaterKey),
                                                 S(CloseKey), "", "", [](UIMessageResponse) {});
    Open(ScreenIDs::MessageNoAdID, std::move(message));
}

void UIMessageHelper::ShowSettingChanged(bool dirtyGame) {
    Open(ScreenIDs::MessageNoAdID, Simple(SettingChangedKey, SettingChangedMsgKey, YesKey, NoKey,
                                          [dirtyGame](UIMessageResponse result) {
                                              // Any answer but Yes leaves the current game alone.
                                              if (result != UIMessageResponse::Yes) return;
                                              // The actions are looked up when the answer arrives,
                                              // not when the dialog opens, so a registration made
                                              // in between counts. With dirtyGame true, Yes runs
                                              // startClassicGame; with false, replayGame. An unset
                                              // action is skipped.
                                              const auto& action = dirtyGame
                                                                       ? Actions().startClassicGame
                                                                       : Actions().replayGame;
                                              if (action) action();
                                          }));
}

void UIMessageHelper::ShowBuyThemeConfirmation(int cost, UIMessageCallback onAccept) {
    // The cost has to be formatted into the message, so the texts are looked up here, where the
    // other dialogs hand over bare keys.
    auto message = std::make_shared<MessageData>(
        EMessageType::Simple, UIText::Get(BuyThemeKey),
        UIText::Format(UIText::Get(UnlockThemeMsgKey), std::to_string(cost)), UIText::Get(BuyKey),
        UIText::Get(NoKey), "", std::move(onAccept), true, true, true);
    Open(ScreenIDs::MessageBuyThemeID, std::move(message));
}

void UIMessageHelper::ShowNotEnoughCoins(UIMessageCallback onConfirm) {
    Open(ScreenIDs::MessageConfirmationID,
         Simple(NotEnoughCoinsKey, NotEnoughCoinsMsgKey, ShopKey, CancelKey, std::move(onConfirm)));
}

void UIMessageHelper::ShowNotEnoughCoinsInShop(UIMessageCallback onConfirm) {
    // The empty cancel label leaves OK as the only labelled choice, where the dialog above offers
    // the shop or cancel.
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
    // The refresh is requested before the message is queued; keep that order.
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

}  // namespace quillory::lindrel
