#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Task.h"
#include "essentials/scene/SceneSingleton.h"

namespace quillory::lindrel::ui {
class Canvas;
class Element;
class Label;
class Panel;
}  // namespace quillory::lindrel::ui

namespace quillory::lindrel::ui::tooltips {

// What a new message does to one already showing. Abort drops the new one.
enum class TooltipBehaviour : std::int32_t { Abort = 0, Overwrite = 1, Wait = 2 };

struct TooltipRequest {
    std::string Message;
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Drawing order of the channel's canvas while the message shows; 0 or less keeps its own.
    std::int32_t Layer = 0;
};

// How a channel looks and times its messages (seconds). The show clip holds the message for
// its whole length; its last third fades it out.
struct TooltipChannelLook {
    float ShowSeconds = 2.0f;
    float HideSeconds = 0.25f;  // 0: no hide clip
    float IntervalBetweenMessages = 0.3f;
    float FontSize = 46.0f;
    // Height of the channel's line above the screen's bottom, as a share of the screen.
    float Height = 0.62f;
    engine::Color Plate{0.04f, 0.10f, 0.08f, 0.78f};
};

// One line of short messages over the board: one message at a time, the others waiting in
// order. Its tasks and tweens belong to the component that holds it (the tooltip manager).
class TooltipChannel {
public:
    // `owner` runs the channel's tasks and must outlive it.
    TooltipChannel(engine::Component& owner, TooltipChannelLook look, int baseSortOrder);
    ~TooltipChannel();
    TooltipChannel(const TooltipChannel&) = delete;
    TooltipChannel& operator=(const TooltipChannel&) = delete;

    // Hides the root, empties the queue and the text.
    void Initialize(std::string id);

    void ShowTooltip(TooltipRequest request, TooltipBehaviour behaviour);
    void SkipToNext();
    void StopAll();
    bool IsShowing() const;
    void SetActive(bool active);

    const std::string& Id() const { return m_Id; }
    bool Active() const { return m_Active; }
    const std::vector<TooltipRequest>& WaitQueue() const { return m_WaitQueue; }
    // The message on screen now; empty between messages.
    const std::string& Text() const;
    engine::Color TextColor() const;
    // Whether the canvas draws at the request's own order now (a message is up).
    bool OverrideSorting() const { return m_OverrideSorting; }
    const TooltipChannelLook& Look() const { return m_Look; }

    // The channel's drawing surface (shared with the layer that draws it).
    const std::shared_ptr<Canvas>& CanvasPtr() const { return m_Canvas; }
    Element& Root() { return *m_Root; }

private:
    void Show(TooltipRequest request);
    engine::Task ShowTask(TooltipRequest request);
    void Hide(bool playHideClip);

    engine::Component& m_Owner;
    TooltipChannelLook m_Look;
    int m_BaseSortOrder;
    std::shared_ptr<Canvas> m_Canvas;
    Element* m_Root = nullptr;   // the whole channel
    Element* m_Group = nullptr;  // the plate and its text, faded together
    Panel* m_Plate = nullptr;
    Label* m_Text = nullptr;
    bool m_Active = true;
    bool m_OverrideSorting = false;
    std::string m_Id;
    std::vector<TooltipRequest> m_WaitQueue;
    engine::TaskHandle m_ShowHandle;
};

// The tooltip channels by name ("hints", "encouragement"). Every operation does nothing (or
// answers false) for an unknown channel.
class UITooltipManager final : public brackenkit::essentials::SceneSingleton<UITooltipManager> {
public:
    static constexpr std::string_view HintsChannel = "hints";
    static constexpr std::string_view EncouragementChannel = "encouragement";
    static constexpr std::int32_t DefaultLayer = 270;
    static constexpr int BaseSortOrder = 250;

    // Makes the two channels of the game.
    UITooltipManager();
    ~UITooltipManager() override;

    void ShowTooltip(std::string_view channelId, std::string message);
    void ShowTooltip(std::string_view channelId, std::string message, engine::Color color,
                     std::int32_t layer);
    void ShowTooltip(std::string_view channelId, std::string message, engine::Color color,
                     std::int32_t layer, TooltipBehaviour behaviour);
    void SkipToNext(std::string_view channelId);
    void StopAll(std::string_view channelId);
    void StopAllChannels();
    bool IsChannelShowing(std::string_view channelId) const;
    void SetChannelActive(std::string_view channelId, bool active);

    // The board's tooltip call: a localisation key, a colour name ("yellow", "white", ...) and a
    // drawing order; the text is looked up in the text source (the key itself without one, or
    // when it has no text for the key).
    void ShowBoardTooltip(std::string_view channelId, std::string_view textKey,
                          std::string_view colorName, std::int32_t layer);

    TooltipChannel* Channel(std::string_view channelId);
    const TooltipChannel* Channel(std::string_view channelId) const;
    std::vector<TooltipChannel*> Channels();

    // A colour by name for the board's requests; white for a name not known.
    static engine::Color ColorByName(std::string_view name);

    // The current language's text of a key, for the board's requests.
    void SetTextSource(std::function<std::string(std::string_view key)> source) {
        m_TextSource = std::move(source);
    }

protected:
    bool PersistOnLoad() const override { return false; }
    void Awake() override;

private:
    // In the order made; looked up by id.
    std::vector<std::pair<std::string, std::unique_ptr<TooltipChannel>>> m_Channels;
    std::function<std::string(std::string_view key)> m_TextSource;
};

}  // namespace quillory::lindrel::ui::tooltips
