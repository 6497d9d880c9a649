/*
 * Shows one message at a time and brings the player's answer back to whoever asked. OnPush checks
 * the message and starts RunMessage, which puts a callback into the message, pushes the windows
 * and waits. UIMessageContent picks a layout from the message type and button keys, and a click
 * there travels through that callback into m_Pending, which lets the task go on, close the screen
 * and call Result. OnClose is the other way out and answers Cancel. A set m_Data marks the message
 * as still unanswered. The remaining functions build the layouts and register the templates,
 * scripted presses and a sample message.
 */
#include "interface/messages/UIMessageScreen.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/ScreenTemplates.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIText.h"
#include "interface/manager/UIWindow.h"

namespace quillory::lindrel {

namespace {

// The message under "MSG_DATA"; raises when there is none.
const MessageData& MessageOf(const std::shared_ptr<ScreenData>& data) {
    const std::string missing =
        "[ScreenData] No object found for key '" + std::string(Constants::MessageDataKey) + "'";
    if (data == nullptr) throw ScreenDataError(missing);
    const auto& message = data->Get<std::shared_ptr<MessageData>>(Constants::MessageDataKey);
    // A null pointer stored under the key counts as no message and raises the same error as null
    // data.
    if (message == nullptr) throw ScreenDataError(missing);
    // The caller gets a plain reference, valid only while some shared pointer still holds the
    // message.
    return *message;
}

}  // namespace

std::string AMessageContent::Label(const std::string& key, bool literal) {
    return literal ? key : UIText::Get(key);
}

void AMessageContent::Show(const MessageData& data) {
    Root().SetActive(true);
    // An empty title skips Label, so the text source is not asked for an empty key.
    m_TitleText = data.TitleKey.empty() ? std::string() : Label(data.TitleKey, data.TitleLiteral);
    m_MessageText = Label(data.MessageKey, data.MessageLiteral);
    m_YesText = Label(data.YesKey, data.MessageLiteral);
    m_KingShown = data.ShowKing;
    // The layout is reused by every message of its screen: keep each callback once.
    if (data.CB) {
        // The shared pointers are compared, not the functions, which have no equality of their
        // own.
        std::erase(m_OnResponseGiven, data.CB);
        m_OnResponseGiven.push_back(data.CB);
    }
}

void AMessageContent::Answer(UIMessageResponse response) {
    // The loop runs over a copy, so a listener that leads to another Show cannot invalidate the
    // iteration by changing the list.
    const auto listeners = m_OnResponseGiven;
    for (const auto& listener : listeners)
        if (listener && *listener) (*listener)(response);
}

void AMessageContent::YesClick() {
    Answer(UIMessageResponse::Yes);
}

void UIOptionsMessageContent::Show(const MessageData& data) {
    AMessageContent::Show(data);
    // OnPush picks this layout when exactly one of the two keys is set, and the single second
    // button takes its label from that one. A message with only CancelKey "BT_CANCEL" gets the
    // cancel text in m_NoText.
    const std::string& key = !data.NoKey.empty() ? data.NoKey : data.CancelKey;
    if (!key.empty()) m_NoText = Label(key, data.MessageLiteral);
}

void UIMultiOptionsMessageContent::Show(const MessageData& data) {
    AMessageContent::Show(data);
    m_NoText = Label(data.NoKey, data.MessageLiteral);
    m_CancelText = Label(data.CancelKey, data.MessageLiteral);
}

void UIMessageContent::Bind(UIInfoMessageContent& info, UIInfoMessageContent& magicWand,
                            UIOptionsMessageContent& options, UIMultiOptionsMessageContent& multi) {
    m_InfoContent = &info;
    m_MagicWandContent = &magicWand;
    m_OptionsContent = &options;
    m_MultiContent = &multi;
}

void UIMessageContent::OnPush(const std::shared_ptr<ScreenData>& data) {
    const MessageData& message = MessageOf(data);
    const bool hasNo = !message.NoKey.empty();
    const bool hasCancel = !message.CancelKey.empty();
    AMessageContent* chosen = nullptr;
    // The type decides before the buttons do, so a wand message ignores its no and cancel keys
    // here. Otherwise the number of optional labels decides: none gives the info layout, one the
    // options layout, two the multi layout.
    if (message.Type == EMessageType::MagicWand)
        chosen = m_MagicWandContent;
    else if (!hasNo && !hasCancel)
        chosen = m_InfoContent;
    else if (hasNo != hasCancel)
        chosen = m_OptionsContent;
    else
        chosen = m_MultiContent;
    // The other layouts are switched off before the chosen one is shown, so a layout left from the
    // previous message does not stay visible. The casts give the list a single element type.
    for (AMessageContent* layout : {static_cast<AMessageContent*>(m_InfoContent),
                                    static_cast<AMessageContent*>(m_MagicWandContent),
                                    static_cast<AMessageContent*>(m_OptionsContent),
                                    static_cast<AMessageContent*>(m_MultiContent)})
        if (layout != chosen) layout->Root().SetActive(false);
    m_Active = chosen;
    chosen->Show(message);
    if (m_OnShown) m_OnShown(*chosen);
}

// Null when there is no window, when the window has no content yet, and when its content is of
// another type, so callers must check.
UIMessageContent* UIMessageScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIMessageContent*>(Window()->Content()) : nullptr;
}

void UIMessageScreen::OnPush(std::shared_ptr<ScreenData> data) {
    // A second push would replace m_Message under the waiting task, and the first caller would
    // lose its answer.
    if (m_MsgHandle.IsRunning()) throw std::logic_error("[UIMessageScreen] Already showing!");
    // Read before the task starts, so a push without a message fails here, at its caller.
    MessageOf(data);
    // Keeps the message alive for the task, and has to come before `data` is moved away on the
    // next line.
    m_Message = data->Get<std::shared_ptr<MessageData>>(Constants::MessageDataKey);
    m_Data = std::move(data);
    m_MsgHandle.Start(*this, RunMessage());
}

engine::Task UIMessageScreen::RunMessage() {
    // An answer left from the previous message would end the wait below at once.
    m_Pending.reset();
    // The click only stores the answer. Closing the screen and calling the caller wait until the
    // task resumes, outside the layout's loop over its listeners.
    m_MsgCallback = std::make_shared<UIMessageCallback>(
        [this](UIMessageResponse answer) { m_Pending = answer; });
    // Set before the windows are pushed, because the layout picks up CB in Show and a click would
    // otherwise find no listener for this message.
    m_Message->CB = m_MsgCallback;
    PushWindows(m_Data);
    PushFinished();

    co_await engine::WaitUntil([this] { return m_Pending.has_value(); });
    const UIMessageResponse answer = *m_Pending;
    // A local copy keeps the message and its Result alive even if the callback leads to a new push
    // that replaces m_Message.
    const std::shared_ptr<MessageData> message = m_Message;
    m_Data.reset();  // answered: a later close must not answer again
    if (IsTopScreen()) PopTop();
    if (message->Result) message->Result(answer);
}

void UIMessageScreen::OnClose() {
    // Taken before m_Data is reset, since m_Data is what tells an unanswered message from one
    // already answered.
    std::shared_ptr<MessageData> unanswered = m_Data ? m_Message : nullptr;
    m_MsgHandle.Stop();
    // Cleared before PopTop and Result, so a close that comes back in here finds nothing
    // unanswered and Cancel goes out once.
    m_Data.reset();
    // The close is requested before the answer goes out, as for an answer given on a button,
    // so that a screen the caller opens in reply queues behind this one's close.
    if (IsTopScreen()) PopTop();
    if (unanswered && unanswered->Result) unanswered->Result(UIMessageResponse::Cancel);
}

namespace {

// Gives each layout a child object of its own, so that UIMessageContent can switch it on and off
// separately.
template <class Layout>
Layout& AddLayout(engine::Engine& engine, engine::SceneObject& parent, const char* name) {
    return engine.CreateChild(name, parent).AddComponent<Layout>();
}

bool PressYes(UIMessageScreen& screen) {
    UIMessageContent* content = screen.Content();
    if (content == nullptr || content->ActiveLayout() == nullptr) return false;
    // A layout can still be the active one while its window is hidden; a press then counts as not
    // possible.
    if (!content->ActiveLayout()->Root().ActiveInHierarchy()) return false;
    content->ActiveLayout()->YesClick();
    return true;
}

bool PressNo(UIMessageScreen& screen) {
    UIMessageContent* content = screen.Content();
    if (content == nullptr || content->ActiveLayout() == nullptr) return false;
    AMessageContent* layout = content->ActiveLayout();
    if (!layout->Root().ActiveInHierarchy()) return false;
    // The no button exists on the options and multi layouts; with an info layout both casts fail
    // and the press returns false.
    if (auto* options = dynamic_cast<UIOptionsMessageContent*>(layout)) {
        options->NoClick();
        return true;
    }
    if (auto* multi = dynamic_cast<UIMultiOptionsMessageContent*>(layout)) {
        multi->NoClick();
        return true;
    }
    return false;
}

bool PressCancel(UIMessageScreen& screen) {
    UIMessageContent* content = screen.Content();
    if (content == nullptr) return false;
    // dynamic_cast passes null through, so a missing active layout and one of another type are
    // both caught by the check below.
    auto* multi = dynamic_cast<UIMultiOptionsMessageContent*>(content->ActiveLayout());
    if (multi == nullptr || !multi->Root().ActiveInHierarchy()) return false;
    multi->CancelClick();
    return true;
}

}  // namespace

UIMessageContent& BuildMessageContent(engine::Engine& engine, engine::SceneObject& object) {
    auto& info = AddLayout<UIInfoMessageContent>(engine, object, "InfoContent");
    auto& wand = AddLayout<UIInfoMessageContent>(engine, object, "MagicWandContent");
    auto& options = AddLayout<UIOptionsMessageContent>(engine, object, "OptionsContent");
    auto& multi = AddLayout<UIMultiOptionsMessageContent>(engine, object, "MultiContent");
    auto& content = object.AddComponent<UIMessageContent>();
    // Has to happen before the first OnPush, which uses the chosen layout without a null check.
    content.Bind(info, wand, options, multi);
    return content;
}

void RegisterMessageScreen(engine::Engine& engine) {
    RegisterWindowTemplate(engine);
    // The lambda holds `engine` by reference, so the template must not be used once the engine is
    // gone.
    engine.RegisterTemplate(UIMessageContent::TemplateName, [&engine](engine::SceneObject& object) {
        BuildMessageContent(engine, object);
    });
    engine.RegisterTemplate(std::string(Constants::MessageScreen), [](engine::SceneObject& object) {
        auto& screen = object.AddComponent<UIMessageScreen>();
        // Window and content are tied to the screen by name, so both names must match registered
        // templates.
        screen.Properties.Default.DefaultWindow = UIWindow::TemplateName;
        screen.Properties.Default.DefaultContent = UIMessageContent::TemplateName;
    });

    OperationRegistry& registry = OperationRegistry::Shared();
    registry.Register<UIMessageScreen>("UIMessageScreen.YesClick", PressYes);
    registry.Register<UIMessageScreen>("UIMessageScreen.NoClick", PressNo);
    registry.Register<UIMessageScreen>("UIMessageScreen.CancelClick", PressCancel);
    registry.RegisterWindowControls<UIMessageScreen>("UIMessageScreen");

    // In the sample "NO" fills the cancel slot and NoKey is empty, so it opens the options layout.
    // Its empty callback is fine, as Result is tested before each call.
    ScreenCatalogue::Shared().Add(
        {std::string(Constants::MessageScreen), ScreenIDs::MessageConfirmationID,
         [] {
             auto data = std::make_shared<ScreenData>();
             data->Add(Constants::MessageDataKey,
                       std::make_shared<MessageData>(EMessageType::Simple, "TITLE", "MESSAGE",
                                                     "YES", "NO", "", UIMessageCallback{}));
             return data;
         },
         "UIMessageScreen.Close"});
}

}  // namespace quillory::lindrel
