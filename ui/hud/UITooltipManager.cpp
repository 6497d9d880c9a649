/*
 * Shows short messages over the board on separate channels, each with its own canvas, queue and
 * display task. The manager finds a channel by its id and passes the call on; calls for an unknown
 * id do nothing. A channel runs at most one ShowTask, which shows a message and then works through
 * the queue, while SkipToNext and StopAll cut it short from outside. The task and the tweens are
 * stopped separately, and the tweens are registered under the channel's own address, so code that
 * ends a message early has to deal with both.
 */
#include "ui/hud/UITooltipManager.h"

#include <algorithm>

#include "engine/core/Tween.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizationTextExt.h"

namespace quillory::lindrel::ui::tooltips {

namespace {

// The plate pops in over this share of a second at the start of the show clip.
constexpr float PopSeconds = 0.18f;

}  // namespace

TooltipChannel::TooltipChannel(engine::Component& owner, TooltipChannelLook look, int baseSortOrder)
    : m_Owner(owner),
      m_Look(look),
      m_BaseSortOrder(baseSortOrder),
      m_Canvas(std::make_shared<Canvas>(baseSortOrder)) {
    Element& root = m_Canvas->Root().Add<Element>("Tooltip");
    root.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    // Messages lie over the board without taking its taps.
    root.SetBlocksPointer(false);
    m_Canvas->Root().SetBlocksPointer(false);
    m_Root = &root;

    Element& group = root.Add<Element>("Group");
    // Height is an anchor, a share of the screen's height, not a pixel offset. The box follows the
    // font size: at 44 it is 101.2 high, and the plate's corner radius of 50.6 is half of that,
    // which gives round ends.
    group.Rect().Place({0.5f, look.Height}, {880.0f, look.FontSize * 2.3f});
    group.SetBlocksPointer(false);
    m_Group = &group;

    Panel& plate = group.Add<Panel>("Plate", look.Plate, look.FontSize * 1.15f);
    plate.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f});
    plate.SetShadow({{0.0f, -6.0f}, 14.0f, style::Hex(0x0B1A15, 0.25f)});
    plate.SetBlocksPointer(false);
    m_Plate = &plate;

    Label& text = group.Add<Label>("Text");
    text.Rect().Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, style::SpaceL, style::SpaceXS, style::SpaceL,
                        style::SpaceXS);
    text.SetFontId(1);
    text.SetFontSize(look.FontSize);
    text.SetMinFontSize(look.FontSize * style::MinFitShare);
    text.SetBestFit(true);
    text.SetOverflow(VerticalOverflow::Truncate);
    text.SetBlocksPointer(false);
    m_Text = &text;
}

// Both the task and the tween callbacks hold a pointer to this channel, while the tweens belong to
// the owner, so neither may outlive the channel.
TooltipChannel::~TooltipChannel() {
    m_ShowHandle.Stop();
    m_Owner.Tweens().KillOwner(this);
}

// Resets the content and the queue but doesn't stop a running task, so call it while no message is
// showing.
void TooltipChannel::Initialize(std::string id) {
    m_WaitQueue.clear();
    m_Id = std::move(id);
    m_Root->SetActive(false);
    m_Text->SetText({});
    m_Group->SetAlpha(0.0f);
}

const std::string& TooltipChannel::Text() const {
    return m_Text->Text();
}

engine::Color TooltipChannel::TextColor() const {
    return m_Text->Color();
}

// An inactive channel drops the message instead of queueing it for later.
void TooltipChannel::ShowTooltip(TooltipRequest request, TooltipBehaviour behaviour) {
    if (!m_Active) return;
    const bool showing = IsShowing();
    switch (behaviour) {
        case TooltipBehaviour::Wait:
            if (showing)
                m_WaitQueue.push_back(std::move(request));
            else
                Show(std::move(request));
            break;
        case TooltipBehaviour::Overwrite:
            if (showing) {
                // The new message goes to the front, and SkipToNext takes it from there at once.
                // With A showing and B, C waiting, overwriting with D ends A and shows D, then B
                // and C; the waiting messages are kept.
                m_WaitQueue.insert(m_WaitQueue.begin(), std::move(request));
                SkipToNext();
            } else {
                Show(std::move(request));
            }
            break;
        case TooltipBehaviour::Abort:
            // The message showing keeps the line; the new one is dropped.
            if (!showing) Show(std::move(request));
            break;
    }
}

void TooltipChannel::Show(TooltipRequest request) {
    m_ShowHandle.Start(m_Owner, ShowTask(std::move(request)));
}

// The request is taken by value because the coroutine outlives the call that started it; the same
// variable then carries each following message.
engine::Task TooltipChannel::ShowTask(TooltipRequest request) {
    // The queue is worked through inside one task: each message shows, then the next one waits
    // out the interval, until the queue is empty.
    for (;;) {
        // Initialize and StopAll switch the root off, so the first message after them has to
        // switch it on again.
        if (!m_Root->ActiveSelf()) m_Root->SetActive(true);
        // The message is already in the player's language; this gives it the language's
        // bold face and reading direction.
        brackenkit::localization::LocalizationTextExt::SetLocalizedTextLiteral(
            m_Text, brackenkit::localization::kBoldFontID, request.Message);
        m_Text->SetColor(request.Color);
        m_OverrideSorting = true;
        // Only a positive layer overrides the sort order; zero or less keeps the channel's own.
        m_Canvas->SetSortOrder(request.Layer > 0 ? request.Layer : m_BaseSortOrder);

        engine::TweenManager& tweens = m_Owner.Tweens();
        // Clears leftover tweens first, since two fades on the same group would fight over its
        // alpha.
        tweens.KillOwner(this);
        m_Group->SetAlpha(0.0f);
        m_Group->Rect().SetLocalScale({0.9f, 0.9f});
        tweens
            .Float(this, 0.0f, 1.0f, PopSeconds,
                   [this](float t) {
                       m_Group->SetAlpha(t);
                       const float s = 0.9f + 0.1f * t;
                       m_Group->Rect().SetLocalScale({s, s});
                   })
            .SetEase(engine::Ease::OutCubic);
        // The last third of the show time is the fade. At 2 seconds the plate pops in by 0.18,
        // stays until about 1.33 and is gone at 2. The pop and the fade both write the alpha, so
        // two thirds of ShowSeconds must stay longer than PopSeconds.
        const float show = m_Look.ShowSeconds;
        tweens.Float(this, 1.0f, 0.0f, show / 3.0f, [this](float a) { m_Group->SetAlpha(a); })
            .SetDelay(show * 2.0f / 3.0f);
        co_await engine::WaitSeconds(show);

        if (m_Look.HideSeconds > 0.0f) co_await engine::WaitSeconds(m_Look.HideSeconds);

        m_Text->SetText({});
        m_OverrideSorting = false;
        m_Canvas->SetSortOrder(m_BaseSortOrder);

        // An empty queue ends the task without the interval, so the next message can start
        // immediately.
        if (m_WaitQueue.empty()) co_return;
        co_await engine::WaitSeconds(m_Look.IntervalBetweenMessages);
        // Checked again because Initialize can clear the queue during the wait, and front() on an
        // empty vector is undefined.
        if (m_WaitQueue.empty()) co_return;
        request = std::move(m_WaitQueue.front());
        m_WaitQueue.erase(m_WaitQueue.begin());
    }
}

// Resets only what is on screen. The callers stop the task first, as a running one would carry on
// with its remaining steps.
void TooltipChannel::Hide(bool playHideClip) {
    (void)playHideClip;
    m_Owner.Tweens().KillOwner(this);
    m_Group->SetAlpha(0.0f);
    m_Text->SetText({});
    m_OverrideSorting = false;
    m_Canvas->SetSortOrder(m_BaseSortOrder);
}

// The next message starts without the interval between messages. With nothing waiting, the line is
// simply left blank.
void TooltipChannel::SkipToNext() {
    if (!m_Active) return;
    m_ShowHandle.Stop();
    Hide(m_Look.HideSeconds > 0.0f);
    if (m_WaitQueue.empty()) return;
    TooltipRequest next = std::move(m_WaitQueue.front());
    m_WaitQueue.erase(m_WaitQueue.begin());
    Show(std::move(next));
}

// The channel stays active, so a later ShowTooltip works as usual.
void TooltipChannel::StopAll() {
    m_ShowHandle.Stop();
    Hide(false);
    m_WaitQueue.clear();
    m_Root->SetActive(false);
}

// Also true during the hide time and the interval between messages, because the task is still
// running then. A Wait message arriving in those pauses is queued and an Abort message is dropped.
bool TooltipChannel::IsShowing() const {
    return m_ShowHandle.IsRunning() && m_Active;
}

// Switching on shows nothing by itself, since the text is empty and the group transparent until
// the next message.
void TooltipChannel::SetActive(bool active) {
    if (m_Active && !active) StopAll();
    m_Active = active;
    m_Root->SetActive(active);
}

UITooltipManager::UITooltipManager() {
    TooltipChannelLook hints;
    hints.ShowSeconds = 2.0f;
    hints.FontSize = 44.0f;
    hints.Height = 0.60f;
    // Each channel is allocated on its own so that its address stays fixed when the list grows;
    // its task, callbacks and tween key depend on that address.
    m_Channels.emplace_back(std::string(HintsChannel),
                            std::make_unique<TooltipChannel>(*this, hints, BaseSortOrder));

    TooltipChannelLook encouragement;
    encouragement.ShowSeconds = 1.4f;
    encouragement.HideSeconds = 0.2f;
    encouragement.FontSize = 64.0f;
    encouragement.Height = 0.52f;
    encouragement.Plate = style::Hex(0x0B1A15, 0.55f);
    m_Channels.emplace_back(std::string(EncouragementChannel),
                            std::make_unique<TooltipChannel>(*this, encouragement, BaseSortOrder));
    for (auto& [id, channel] : m_Channels) channel->Initialize(id);
}

// The channels are members, so they are destroyed before the component base whose tweens their
// destructors still use.
UITooltipManager::~UITooltipManager() = default;

void UITooltipManager::Awake() {
    SceneSingleton::Awake();
    for (auto& [id, channel] : m_Channels) channel->Initialize(id);
}

TooltipChannel* UITooltipManager::Channel(std::string_view channelId) {
    for (auto& [id, channel] : m_Channels)
        if (id == channelId) return channel.get();
    return nullptr;
}

const TooltipChannel* UITooltipManager::Channel(std::string_view channelId) const {
    for (const auto& [id, channel] : m_Channels)
        if (id == channelId) return channel.get();
    return nullptr;
}

// The pointers are borrowed; the manager keeps ownership of the channels.
std::vector<TooltipChannel*> UITooltipManager::Channels() {
    std::vector<TooltipChannel*> all;
    for (auto& entry : m_Channels) all.push_back(entry.second.get());
    return all;
}

void UITooltipManager::ShowTooltip(std::string_view channelId, std::string message) {
    ShowTooltip(channelId, std::move(message), {1.0f, 1.0f, 1.0f, 1.0f}, DefaultLayer,
                TooltipBehaviour::Wait);
}

void UITooltipManager::ShowTooltip(std::string_view channelId, std::string message,
                                   engine::Color color, std::int32_t layer) {
    ShowTooltip(channelId, std::move(message), color, layer, TooltipBehaviour::Wait);
}

void UITooltipManager::ShowTooltip(std::string_view channelId, std::string message,
                                   engine::Color color, std::int32_t layer,
                                   TooltipBehaviour behaviour) {
    if (TooltipChannel* channel = Channel(channelId))
        channel->ShowTooltip({std::move(message), color, layer}, behaviour);
}

void UITooltipManager::SkipToNext(std::string_view channelId) {
    if (TooltipChannel* channel = Channel(channelId)) channel->SkipToNext();
}

void UITooltipManager::StopAll(std::string_view channelId) {
    if (TooltipChannel* channel = Channel(channelId)) channel->StopAll();
}

void UITooltipManager::StopAllChannels() {
    for (auto& entry : m_Channels) entry.second->StopAll();
}

bool UITooltipManager::IsChannelShowing(std::string_view channelId) const {
    const TooltipChannel* channel = Channel(channelId);
    return channel != nullptr && channel->IsShowing();
}

void UITooltipManager::SetChannelActive(std::string_view channelId, bool active) {
    if (TooltipChannel* channel = Channel(channelId)) channel->SetActive(active);
}

void UITooltipManager::ShowBoardTooltip(std::string_view channelId, std::string_view textKey,
                                        std::string_view colorName, std::int32_t layer) {
    std::string text = m_TextSource ? m_TextSource(textKey) : std::string();
    // Without a text source, or when it returns nothing for the key, the key itself is shown, so
    // the message is never lost.
    if (text.empty()) text = std::string(textKey);
    ShowTooltip(channelId, std::move(text), ColorByName(colorName), layer);
}

// Names are matched exactly, case included: "gold" gives the gold colour, while "Gold", an empty
// name or an unknown one gives white.
engine::Color UITooltipManager::ColorByName(std::string_view name) {
    if (name == "yellow") return style::Hex(0xFFD84A);
    if (name == "gold") return style::Gold;
    if (name == "green") return style::Hex(0x7FD6A4);
    if (name == "red") return style::Hex(0xFF8A73);
    if (name == "black") return style::Ink;
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace quillory::lindrel::ui::tooltips
