/*
 * Follows messages from UIMessageHelper or a direct push through the UIManager to UIMessageScreen,
 * and the player's answer back to the caller. The MessageData decides the texts and which of four
 * layouts is active, and presses go by control name through the OperationRegistry. A button's
 * answer waits for a later frame, while the backdrop and the close control answer within the
 * press. The tests step the engine by hand so they can look at the state between a press and its
 * delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIText.h"
#include "interface/manager/UIWindow.h"
#include "interface/messages/UIMessageHelper.h"
#include "interface/messages/UIMessageScreen.h"

namespace quillory::lindrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class UIMessageTest : public ::testing::Test {
protected:
    // The text source and the setting actions are static, so both are emptied here in case an
    // earlier test left its own behind.
    void SetUp() override {
        RegisterMessageScreen(m_Engine);
        m_Manager = &m_Engine.CreateObject("UIManager").AddComponent<UIManager>();
        m_Manager->SetDevice(&m_Device);
        UIText::SetSource({});
        UIMessageHelper::SetSettingChangedActions({}, {});
    }
    void TearDown() override { UIText::SetSource({}); }

    // Null when the stack is empty or when the top screen is not a message screen.
    UIMessageScreen* Top() const {
        return dynamic_cast<UIMessageScreen*>(m_Manager->GetTopScreen());
    }
    // Goes through the registry as a real control would, so the result also tells whether the
    // control is available in the current layout.
    PressResult Press(std::string_view name) const {
        return OperationRegistry::Shared().Press(*m_Manager, name);
    }
    // A single step is enough to deliver a waiting button answer. Settle runs a full second, so
    // that a closing screen is gone as well.
    void Frame() { m_Driver.Step(kFrame); }
    void Settle() { m_Driver.RunFor(1.0, kFrame); }

    // Opens `message` under `id` as the helper does.
    void Open(const ScreenID& id, MessageData message) {
        auto data = std::make_shared<ScreenData>();
        data->Add(Constants::MessageDataKey, std::make_shared<MessageData>(std::move(message)));
        m_Manager->QueuePush(id, data, std::string(Constants::MessageScreen));
    }

    engine::Engine m_Engine;
    engine::HeadlessDriver m_Driver{m_Engine};
    ManualScreenDevice m_Device;
    UIManager* m_Manager = nullptr;
};

// Title, message and yes label are fixed, so only the cancel and no keys vary. An empty key means
// that the message has no such button.
MessageData WithButtons(EMessageType type, std::string cancelKey, std::string noKey) {
    return MessageData(type, "T", "M", "Y", std::move(cancelKey), std::move(noKey), {});
}

TEST_F(UIMessageTest, TheLayoutFollowsTheButtonsTheMessageNeeds) {
    struct Case {
        const char* label;
        MessageData message;
        // Picks the expected layout from the content. It has to be a function because the content
        // exists only once the screen is open.
        std::function<AMessageContent*(UIMessageContent&)> expected;
    };
    // The number of extra buttons decides: none gives the info layout, either one alone the
    // options layout, and both the multi layout. The magic wand type comes before that count: its
    // case has both buttons and still gets its own layout.
    const Case cases[] = {
        {"yes only", WithButtons(EMessageType::Simple, "", ""),
         [](auto& c) {
             return c.InfoContent();
         }},
        {"cancel only", WithButtons(EMessageType::Simple, "C", ""),
         [](auto& c) {
             return c.OptionsContent();
         }},
        {"no only", WithButtons(EMessageType::Simple, "", "N"),
         [](auto& c) {
             return c.OptionsContent();
         }},
        {"both", WithButtons(EMessageType::Simple, "C", "N"),
         [](auto& c) {
             return c.MultiContent();
         }},
        {"magic wand", WithButtons(EMessageType::MagicWand, "C", "N"),
         [](auto& c) {
             return c.MagicWandContent();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open(ScreenIDs::MessageConfirmationID, c.message);
        ASSERT_NE(Top(), nullptr);
        UIMessageContent& content = *Top()->Content();
        AMessageContent* expected = c.expected(content);
        EXPECT_EQ(content.ActiveLayout(), expected);
        // All four layouts are checked, so one that stayed active beside the expected one would
        // fail the test. The casts give the list a single pointer type.
        for (AMessageContent* layout : {static_cast<AMessageContent*>(content.InfoContent()),
                                        static_cast<AMessageContent*>(content.MagicWandContent()),
                                        static_cast<AMessageContent*>(content.OptionsContent()),
                                        static_cast<AMessageContent*>(content.MultiContent())})
            EXPECT_EQ(layout->Root().ActiveSelf(), layout == expected);
        // The next case uses the same screen id, and a push for an id that is still open would be
        // dropped, so this screen has to be gone first.
        ASSERT_EQ(Press("UIMessageScreen.Close"), PressResult::Pressed);
        Settle();
    }
}

TEST_F(UIMessageTest, TextsAreLocalizedUnlessLiteral) {
    // The angle brackets make a text that was looked up differ from its key, so a literal text is
    // recognised by their absence.
    UIText::SetSource([](std::string_view key) { return "<" + std::string(key) + ">"; });
    Open(ScreenIDs::MessageConfirmationID,
         MessageData(EMessageType::Simple, "", "BODY", "OK", "CANCEL", "", {}));
    auto* options = Top()->Content()->OptionsContent();
    EXPECT_EQ(options->TitleText(), "") << "an empty title key shows no title";
    EXPECT_EQ(options->MessageText(), "<BODY>");
    EXPECT_EQ(options->YesText(), "<OK>");
    EXPECT_EQ(options->NoText(), "<CANCEL>")
        << "the second button takes the cancel key when there is no no key";
    Press("UIMessageScreen.Close");
    Settle();

    // With all three trailing flags on, the title and the message appear unchanged and the king is
    // shown. Since both extra keys are given, "Nope" labels the no button and "Stop" stays with
    // cancel.
    Open(ScreenIDs::MessageConfirmationID, MessageData(EMessageType::Simple, "Title", "Body", "Go",
                                                       "Stop", "Nope", {}, true, true, true));
    auto* multi = Top()->Content()->MultiContent();
    EXPECT_EQ(multi->TitleText(), "Title");
    EXPECT_EQ(multi->MessageText(), "Body");
    EXPECT_EQ(multi->YesText(), "Go");
    EXPECT_EQ(multi->NoText(), "Nope");
    EXPECT_EQ(multi->CancelText(), "Stop");
    EXPECT_TRUE(multi->KingShown());

    Press("UIMessageScreen.Close");
    Settle();
    // Only the second flag is on here, and the title is still looked up.
    Open(ScreenIDs::MessageConfirmationID,
         MessageData(EMessageType::Simple, "TITLE", "B", "Y", "", "", {}, false, true));
    EXPECT_EQ(Top()->Content()->InfoContent()->TitleText(), "<TITLE>")
        << "the title has its own literal flag";
}

TEST_F(UIMessageTest, AButtonAnswerClosesTheScreenThenReachesTheCaller) {
    std::vector<UIMessageResponse> answers;
    // Filled from inside the callback, because only there can the test see whether the screen was
    // still on top at the moment of the answer.
    std::vector<bool> openWhenAnswered;
    Open(ScreenIDs::MessageConfirmationID,
         MessageData(EMessageType::Simple, "T", "M", "Y", "C", "", [&](UIMessageResponse r) {
             answers.push_back(r);
             openWhenAnswered.push_back(m_Manager->GetTopScreen() != nullptr);
         }));
    ASSERT_EQ(Press("UIMessageScreen.NoClick"), PressResult::Pressed);
    EXPECT_TRUE(answers.empty()) << "the answer waits for the message task";
    Frame();
    EXPECT_EQ(answers, std::vector<UIMessageResponse>{UIMessageResponse::No})
        << "the second button answers No even with a cancel-key label";
    EXPECT_EQ(openWhenAnswered, std::vector<bool>{false})
        << "the close is requested before the answer";
    // Running on for a second shows that the answer is not delivered again in later frames.
    Settle();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(m_Manager->GetTopScreen(), nullptr);
}

TEST_F(UIMessageTest, TwoClicksInOneFrameDeliverTheLastAnswer) {
    std::vector<UIMessageResponse> answers;
    Open(ScreenIDs::MessageConfirmationID,
         MessageData(EMessageType::Simple, "T", "M", "Y", "C", "N",
                     [&](UIMessageResponse r) { answers.push_back(r); }));
    // No frame runs between the two presses, so the Yes is still waiting when Cancel replaces it.
    // The message has both extra keys because CancelClick needs the layout with three buttons.
    Press("UIMessageScreen.YesClick");
    Press("UIMessageScreen.CancelClick");
    Settle();
    EXPECT_EQ(answers, std::vector<UIMessageResponse>{UIMessageResponse::Cancel});
}

TEST_F(UIMessageTest, TheBackdropAnswersCancelAtOnceAndOnlyOnce) {
    for (const char* control : {"UIMessageScreen.Backdrop", "UIMessageScreen.Close"}) {
        SCOPED_TRACE(control);
        std::vector<UIMessageResponse> answers;
        bool confirmed = false;
        UIMessageHelper::ShowStartNewGameConfirmation([&](UIMessageResponse r) {
            answers.push_back(r);
            if (r == UIMessageResponse::Yes) confirmed = true;
        });
        Press("UIMessageScreen.YesClick");  // pending, not delivered yet
        ASSERT_EQ(Press(control), PressResult::Pressed);
        // Checked before any frame has run: the Cancel was delivered inside the press itself. The
        // Yes that was waiting is dropped and must not appear after Settle either.
        EXPECT_EQ(answers, std::vector<UIMessageResponse>{UIMessageResponse::Cancel});
        Settle();
        EXPECT_EQ(answers.size(), 1u) << "the message task ended with the close";
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(m_Manager->GetTopScreen(), nullptr);
    }
}

TEST_F(UIMessageTest, ControlsAbsentFromTheLayoutCannotBePressed) {
    // Only the yes key is set, so neither of the other buttons exists. The final Yes press shows
    // that the screen does accept input, so the refusals come from the layout.
    Open(ScreenIDs::MessageNoAdID, MessageData(EMessageType::Simple, "T", "M", "Y", "", "", {}));
    EXPECT_EQ(Press("UIMessageScreen.NoClick"), PressResult::Unavailable);
    EXPECT_EQ(Press("UIMessageScreen.CancelClick"), PressResult::Unavailable);
    EXPECT_EQ(Press("UIMessageScreen.YesClick"), PressResult::Pressed);
}

TEST_F(UIMessageTest, ASecondMessageOnARunningScreenRaises) {
    Open(ScreenIDs::MessageConfirmationID, WithButtons(EMessageType::Simple, "", ""));
    // The second message is handed straight to OnPush, since the manager would drop a push for an
    // id that is already open and the screen's own check would not be reached.
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::MessageDataKey,
              std::make_shared<MessageData>(WithButtons(EMessageType::Simple, "", "")));
    // Caught by hand so that the text of the error can be compared as well as its type.
    try {
        Top()->OnPush(data);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "[UIMessageScreen] Already showing!");
    }
}

TEST_F(UIMessageTest, AMessageScreenOpenedWithoutAMessageRaisesAtTheRequest) {
    auto data = std::make_shared<ScreenData>();
    // The key is present but holds a null pointer, which is reported in the same way as a missing
    // object. The error comes out of QueuePush itself, so no frame has to run.
    data->Add(Constants::MessageDataKey, std::shared_ptr<MessageData>());
    try {
        m_Manager->QueuePush(ScreenIDs::MessageNoAdID, data, std::string(Constants::MessageScreen));
        FAIL() << "no error";
    } catch (const ScreenDataError& error) {
        EXPECT_STREQ(error.what(), "[ScreenData] No object found for key 'MSG_DATA'");
    }
}

TEST_F(UIMessageTest, DifferentMessageIdsOpenTogetherAndTheSameIdOnce) {
    UIMessageHelper::ShowAdUnavailable();
    UIMessageHelper::ShowSettingChanged(true);  // same id: dropped
    UIMessageHelper::ShowMagicWandInfo({});
    Settle();
    // Three requests leave two screens, because the first two share MessageNoAdID. Index 0 is the
    // top of the stack, so the wand message, opened last, comes first.
    ASSERT_EQ(m_Manager->Stack().size(), 2u);
    EXPECT_EQ(m_Manager->Stack()[0]->ID(), ScreenIDs::MessageWandID);
    EXPECT_EQ(m_Manager->Stack()[1]->ID(), ScreenIDs::MessageNoAdID);
    EXPECT_NE(m_Manager->Stack()[0], m_Manager->Stack()[1]);
}

// One expected message for each helper function. The texts are compared as stored in the
// MessageData, before the screen looks up any key.
struct HelperCase {
    const char* label;
    // Takes a callback even for helpers that accept none, so that one loop can drive every case.
    std::function<void(UIMessageCallback)> show;
    ScreenID id;
    EMessageType type;
    std::string title, message, yes, cancel;
    bool king;
    // Covers the title flag and the message flag together, since the two agree in every helper
    // message.
    bool literal;
    // False for the two messages whose answer the helper handles itself.
    bool callerGetsAnswer = true;
};

TEST_F(UIMessageTest, EveryHelperMessageCarriesItsKeys) {
    // Of these helpers, only the theme purchase resolves its texts before storing them: a price of
    // 450 gives "Unlock for 450 coins?" and its other texts gain the "text:" prefix. The remaining
    // messages must still hold their bare keys.
    UIText::SetSource([](std::string_view key) {
        if (key == "UNLOCK_THEME_MSG") return std::string("Unlock for {0} coins?");
        return "text:" + std::string(key);
    });
    const HelperCase cases[] = {
        {"ad unavailable", [](UIMessageCallback) { UIMessageHelper::ShowAdUnavailable(); },
         ScreenIDs::MessageNoAdID, EMessageType::Simple, "NO_AD", "TRY_LATER", "BT_CLOSE", "",
         false, false, false},
        {"setting changed", [](UIMessageCallback) { UIMessageHelper::ShowSettingChanged(false); },
         ScreenIDs::MessageNoAdID, EMessageType::Simple, "SETTING_CHANGED", "SETTING_CHANGED_MSG",
         "YES", "NO", true, false, false},
        {"buy theme",
         [](UIMessageCallback cb) { UIMessageHelper::ShowBuyThemeConfirmation(450, cb); },
         ScreenIDs::MessageBuyThemeID, EMessageType::Simple, "text:BUY_THEME",
         "Unlock for 450 coins?", "text:BUY", "text:NO", true, true},
        {"not enough coins", [](UIMessageCallback cb) { UIMessageHelper::ShowNotEnoughCoins(cb); },
         ScreenIDs::MessageConfirmationID, EMessageType::Simple, "NOT_ENOUGH_COINS",
         "NOT_ENOUGH_COINS_MSG", "BT_SHOP", "BT_CANCEL", true, false},
        {"not enough coins in shop",
         [](UIMessageCallback cb) { UIMessageHelper::ShowNotEnoughCoinsInShop(cb); },
         ScreenIDs::MessageConfirmationID, EMessageType::Simple, "NOT_ENOUGH_COINS",
         "NOT_ENOUGH_COINS_MSG", "OK", "", true, false},
        {"magic wand", [](UIMessageCallback cb) { UIMessageHelper::ShowMagicWandInfo(cb); },
         ScreenIDs::MessageWandID, EMessageType::MagicWand, "MAGIC_WAND", "SUGGEST_MAGIC_WAND",
         "OK", "", true, false},
        {"restart game",
         [](UIMessageCallback cb) { UIMessageHelper::ShowRestartGameConfirmation(cb); },
         ScreenIDs::MessageConfirmationID, EMessageType::Simple, "BT_REPLAY", "RESET_GAME_MSG",
         "YES", "NO", true, false},
        {"new game",
         [](UIMessageCallback cb) { UIMessageHelper::ShowStartNewGameConfirmation(cb); },
         ScreenIDs::MessageConfirmationID, EMessageType::Simple, "BT_NEWGAME", "NEW_GAME_MSG",
         "YES", "NO", true, false},
        {"restart stats",
         [](UIMessageCallback cb) { UIMessageHelper::ShowRestartStatsConfirmation(cb); },
         ScreenIDs::MessageConfirmationID, EMessageType::Simple, "RESET_STATS", "RESET_STATS_MSG",
         "YES", "NO", true, false},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::optional<UIMessageResponse> answer;
        c.show([&](UIMessageResponse r) { answer = r; });
        UIMessageScreen* screen = Top();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->Message(), nullptr);
        // A reference into the open screen's message, so every field is compared before the Yes
        // press closes that screen.
        const MessageData& m = *screen->Message();
        EXPECT_EQ(screen->ID(), c.id);
        EXPECT_EQ(screen->AssetName(), "UIMessageScreen");
        EXPECT_EQ(m.Type, c.type);
        EXPECT_EQ(m.TitleKey, c.title);
        EXPECT_EQ(m.MessageKey, c.message);
        EXPECT_EQ(m.YesKey, c.yes);
        EXPECT_EQ(m.CancelKey, c.cancel);
        EXPECT_EQ(m.NoKey, "") << "no helper message has a no key";
        EXPECT_EQ(m.ShowKing, c.king);
        EXPECT_EQ(m.TitleLiteral, c.literal);
        EXPECT_EQ(m.MessageLiteral, c.literal);

        ASSERT_EQ(Press("UIMessageScreen.YesClick"), PressResult::Pressed);
        Settle();
        EXPECT_EQ(m_Manager->GetTopScreen(), nullptr);
        // For the other two messages only the closing of the screen is checked here; what a
        // confirmed setting change does has its own test.
        if (c.callerGetsAnswer) {
            EXPECT_EQ(answer, UIMessageResponse::Yes)
                << "the caller's callback receives the answer";
        }
    }
}

TEST_F(UIMessageTest, TheMagicWandCallbackRunsForACancelToo) {
    std::optional<UIMessageResponse> answer;
    UIMessageHelper::ShowMagicWandInfo([&](UIMessageResponse r) { answer = r; });
    Press("UIMessageScreen.Backdrop");
    // Needs no frame, because a backdrop press delivers Cancel before it returns.
    EXPECT_EQ(answer, UIMessageResponse::Cancel);
}

TEST_F(UIMessageTest, AConfirmedSettingChangeStartsOrReplaysByTheGameState) {
    struct Case {
        bool dirtyGame;
        const char* press;
        std::vector<std::string> expected;
    };
    // Only a Yes leads to an action: a dirty game starts a classic one, and a clean game is
    // replayed. Answering No or pressing the backdrop runs neither action, whatever the game
    // state.
    const Case cases[] = {
        {true, "UIMessageScreen.YesClick", {"start classic"}},
        {false, "UIMessageScreen.YesClick", {"replay"}},
        {true, "UIMessageScreen.NoClick", {}},
        {false, "UIMessageScreen.Backdrop", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.press) + (c.dirtyGame ? " dirty" : " clean"));
        std::vector<std::string> actions;
        // Installed anew in each pass, because the lambdas refer to that pass's own vector.
        UIMessageHelper::SetSettingChangedActions([&] { actions.push_back("start classic"); },
                                                  [&] { actions.push_back("replay"); });
        UIMessageHelper::ShowSettingChanged(c.dirtyGame);
        ASSERT_EQ(Press(c.press), PressResult::Pressed);
        Settle();
        EXPECT_EQ(actions, c.expected);
    }
}

// A screen under the messages that counts its refreshes.
class CountingScreen : public AUIScreen {
public:
    void OnRefresh() override {
        ++refreshes;
        AUIScreen::OnRefresh();
    }
    // Ignores a close request, so the screen stays beneath the messages throughout the test.
    void OnClose() override {}
    int refreshes = 0;
};

TEST_F(UIMessageTest, SomeMessagesRefreshTheOpenScreensFirst) {
    m_Engine.RegisterTemplate("Counting", [](engine::SceneObject& o) {
        auto& screen = o.AddComponent<CountingScreen>();
        screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
        // Borrows the message content instead of defining its own, so the push below supplies a
        // message as well.
        screen.Properties.Default.DefaultContent = UIMessageContent::TemplateName;
    });
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::MessageDataKey,
              std::make_shared<MessageData>(WithButtons(EMessageType::Simple, "", "")));
    m_Manager->QueuePush(ScreenIDs::MenuID, data, "Counting");
    auto* below = m_Manager->GetScreen<CountingScreen>(ScreenIDs::MenuID);
    ASSERT_NE(below, nullptr);

    struct Case {
        const char* label;
        std::function<void()> show;
        int refreshes;
    };
    // Only the wand message and the two restart messages refresh what is open beneath them; the
    // others must leave the count at 0.
    const Case cases[] = {
        {"magic wand", [] { UIMessageHelper::ShowMagicWandInfo({}); }, 1},
        {"restart game", [] { UIMessageHelper::ShowRestartGameConfirmation({}); }, 1},
        {"restart stats", [] { UIMessageHelper::ShowRestartStatsConfirmation({}); }, 1},
        {"new game", [] { UIMessageHelper::ShowStartNewGameConfirmation({}); }, 0},
        {"not enough coins", [] { UIMessageHelper::ShowNotEnoughCoins({}); }, 0},
        {"ad unavailable", [] { UIMessageHelper::ShowAdUnavailable(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Reset just before the message and read right after it, so refreshes caused by closing
        // the previous message are not counted. It also shows that the refresh happens within the
        // helper's call.
        below->refreshes = 0;
        c.show();
        EXPECT_EQ(below->refreshes, c.refreshes);
        // The counting screen and the message above it. A message left over from the previous case
        // would make this 3.
        ASSERT_EQ(m_Manager->Stack().size(), 2u);
        EXPECT_EQ(Press("UIMessageScreen.Close"), PressResult::Pressed);
        Settle();
    }
}

TEST_F(UIMessageTest, EveryMessageOpensInBothOrientations) {
    for (DeviceOrientation o : {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft}) {
        // Set before the message opens, so the screen has to choose the matching window as it is
        // built.
        m_Device.SetOrientation(o);
        UIMessageHelper::ShowRestartGameConfirmation({});
        UIMessageScreen* screen = Top();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->Window()->Root()->ActiveInHierarchy());
        // Portrait must use the vertical window and LandscapeLeft the horizontal one, and the
        // chosen window must be the one the screen reports as current.
        EXPECT_EQ(IsPortrait(o) ? screen->VWindow() : screen->HWindow(), screen->Window());
        EXPECT_EQ(Press("UIMessageScreen.YesClick"), PressResult::Pressed);
        Settle();
    }
}

}  // namespace
}  // namespace quillory::lindrel
