#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "interface/manager/AUIScreen.h"
#include "interface/manager/AUIWindowContent.h"
#include "interface/messages/MessageData.h"

namespace quillory::engine {
class Engine;
class SceneObject;
}  // namespace quillory::engine

namespace quillory::lindrel {

class ScreenData;

// One of the four message layouts. Show fills its texts; its buttons answer through the
// callbacks registered by Show.
class AMessageContent : public engine::Component {
public:
    virtual void Show(const MessageData& data);
    void YesClick();

    engine::SceneObject& Root() const { return Object(); }
    const std::string& TitleText() const { return m_TitleText; }
    const std::string& MessageText() const { return m_MessageText; }
    const std::string& YesText() const { return m_YesText; }
    bool KingShown() const { return m_KingShown; }
    // The mascot's base drawing layer while shown beside a message.
    static constexpr int KingLayer = 1000;

protected:
    void Answer(UIMessageResponse response);
    // The label text: the key itself when literal, else its localized text.
    static std::string Label(const std::string& key, bool literal);

private:
    std::string m_TitleText;
    std::string m_MessageText;
    std::string m_YesText;
    bool m_KingShown = false;
    std::vector<std::shared_ptr<UIMessageCallback>> m_OnResponseGiven;
};

// One button.
class UIInfoMessageContent : public AMessageContent {};

// Two buttons; the second answers No, whichever key gave its label.
class UIOptionsMessageContent : public AMessageContent {
public:
    void Show(const MessageData& data) override;
    void NoClick() { Answer(UIMessageResponse::No); }
    const std::string& NoText() const { return m_NoText; }

private:
    std::string m_NoText;
};

// Three buttons.
class UIMultiOptionsMessageContent : public AMessageContent {
public:
    void Show(const MessageData& data) override;
    void NoClick() { Answer(UIMessageResponse::No); }
    void CancelClick() { Answer(UIMessageResponse::Cancel); }
    const std::string& NoText() const { return m_NoText; }
    const std::string& CancelText() const { return m_CancelText; }

private:
    std::string m_NoText;
    std::string m_CancelText;
};

// The message window's content: picks the layout the message needs and shows it.
class UIMessageContent : public AUIWindowContent {
public:
    static constexpr const char* TemplateName = "UIMessageContent";

    void OnPush(const std::shared_ptr<ScreenData>& data) override;
    void OnPop() override {}
    void OnFocus() override {}
    void OnFocusLost() override {}
    void OnRefresh() override {}
    void OnOrientationChanged(DeviceOrientation, bool) override {}

    // The layout shown by the latest push, or null.
    AMessageContent* ActiveLayout() const { return m_Active; }
    UIInfoMessageContent* InfoContent() const { return m_InfoContent; }
    UIInfoMessageContent* MagicWandContent() const { return m_MagicWandContent; }
    UIOptionsMessageContent* OptionsContent() const { return m_OptionsContent; }
    UIMultiOptionsMessageContent* MultiContent() const { return m_MultiContent; }

    // Called by the content template.
    void Bind(UIInfoMessageContent& info, UIInfoMessageContent& magicWand,
              UIOptionsMessageContent& options, UIMultiOptionsMessageContent& multi);
    // Called after each push with the layout just shown (its texts set): what draws the
    // layouts follows them from here.
    void SetShownListener(std::function<void(AMessageContent&)> listener) {
        m_OnShown = std::move(listener);
    }

private:
    std::function<void(AMessageContent&)> m_OnShown;
    UIInfoMessageContent* m_InfoContent = nullptr;
    UIInfoMessageContent* m_MagicWandContent = nullptr;
    UIOptionsMessageContent* m_OptionsContent = nullptr;
    UIMultiOptionsMessageContent* m_MultiContent = nullptr;
    AMessageContent* m_Active = nullptr;
};

// Shows one message from push to pop. The answer given on its buttons closes the screen and
// then reaches the message's Result, at the latest one frame after the click; closing it by
// its close control or backdrop answers Cancel at once.
class UIMessageScreen : public AUIScreen {
public:
    void OnPush(std::shared_ptr<ScreenData> data) override;
    void OnClose() override;

    // The message shown, or null once it has been answered.
    const MessageData* Message() const { return m_Data ? m_Message.get() : nullptr; }
    // The visible window's content (null before set-up).
    UIMessageContent* Content() const;

private:
    engine::Task RunMessage();

    std::shared_ptr<UIMessageCallback> m_MsgCallback;
    engine::TaskHandle m_MsgHandle;
    std::shared_ptr<ScreenData> m_Data;
    std::shared_ptr<MessageData> m_Message;
    std::optional<UIMessageResponse> m_Pending;
};

// Builds the message content on `object` as the content template does: the four layouts as
// children and the content itself.
UIMessageContent& BuildMessageContent(engine::Engine& engine, engine::SceneObject& object);

// Registers the message screen's asset ("UIMessageScreen"), its content template, the window
// template, its control operations ("UIMessageScreen.YesClick", ".NoClick", ".CancelClick",
// ".Close", ".Backdrop") and its catalogue entry.
void RegisterMessageScreen(engine::Engine& engine);

}  // namespace quillory::lindrel
