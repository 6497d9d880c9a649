/*
 * Shows the daily gift as a round glowing button while it can be opened and as a pill with a
 * countdown while it can't. Update compares the player record with the clock and sets the shape,
 * text, glow and button state, and UpdateDueIn says how long that result stays valid. m_GiftOn
 * carries the outcome of the last Update to the tap handler and to the next update. Live renderers
 * are also kept in a shared list, through which the scene operation finds the one on screen.
 */
#include "ui/daily/UIDailyGiftRenderer.h"

#include <algorithm>
#include <vector>

#include "core/daily/DailyGift.h"
#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/messages/UIMessageHelper.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;

namespace {

// Holds plain pointers without owning them: the constructor adds each renderer and the destructor
// must take it out, or the operation would follow a dangling pointer.
std::vector<UIDailyGiftRenderer*>& Live() {
    static std::vector<UIDailyGiftRenderer*> live;
    return live;
}

constexpr float PillWidth = 236.0f;
constexpr float PillHeight = 84.0f;

// A wrapped present: a gold box with a red ribbon across it.
ui::Element& AddPresent(ui::Element& parent) {
    auto& box = parent.Add<ui::Panel>("Present", Gold, 8.0f);
    box.SetBlocksPointer(false);
    auto& upright = box.Add<ui::Panel>("Ribbon", Danger, 0.0f);
    // The strips are 52 high and 56 wide, the size Shape gives the box, so the ribbon reaches from
    // edge to edge.
    upright.Rect().Place({0.5f, 0.5f}, {12.0f, 52.0f});
    upright.SetBlocksPointer(false);
    auto& across = box.Add<ui::Panel>("RibbonAcross", Danger, 0.0f);
    across.Rect().Place({0.5f, 0.5f}, {56.0f, 12.0f}, {0.0f, 8.0f});
    across.SetBlocksPointer(false);
    return box;
}

}  // namespace

UIDailyGiftRenderer::UIDailyGiftRenderer(ui::Element& parent, bool portrait,
                                         const ScreenEnvironment& environment)
    : engine::Component(UpdateMode::EveryFrame), m_Env(environment) {
    m_Root = &parent.Add<ui::Element>("DailyGift");
    // Portrait: at the right just above the game bar; landscape: in the left edge column, under
    // the navigation's plate (five buttons from the top, the calendar's the last).
    if (portrait) {
        m_Root->Rect().Place({1.0f, 0.0f}, {PillWidth, PillHeight}, {-SpaceS - 12.0f, 176.0f});
        m_Root->Rect().SetPivot({1.0f, 0.0f});
    } else {
        m_Root->Rect().Place({0.0f, 1.0f}, {PillWidth, PillHeight}, {60.0f, -554.0f});
        m_Root->Rect().SetPivot({0.5f, 1.0f});
    }
    auto& glow = m_Root->Add<ui::Panel>("Glow", Hex(0xFFE3A1, 0.55f), PillHeight / 2 + 8.0f);
    glow.Rect().Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    glow.SetBlocksPointer(false);
    m_Glow = &glow;
    ui::ButtonLook look = SecondaryButton();
    look.normal = Hex(0x5F6B68, 0.96f);
    look.pressed = Hex(0x4C5754);
    look.disabled = Hex(0x5F6B68, 0.9f);
    look.label = look.disabledLabel = OnAccent;
    look.cornerRadius = PillHeight / 2;
    look.outline = Hex(0xFFFFFF, 0.12f);
    m_Button = &screens::AddButton(*m_Root, "Button", Operation, look, CaptionSize);
    m_Button->Rect().Stretch({0, 0}, {1, 1});
    m_Button->onClick = [this] {
        OpenDailyGift();
    };
    m_Present = &AddPresent(*m_Button);
    m_TimeTxt = &screens::AddText(*m_Button, "TimeTxt", CounterSize * 0.85f, OnAccent,
                                  ui::HorizontalAlign::Center, true);
    // The left inset keeps the text clear of the present, which is 56 wide.
    m_TimeTxt->Rect().Stretch({0, 0}, {1, 1}, 56.0f + SpaceM, 0, SpaceM, 0);
    m_TimeTxt->SetWrap(false);
    m_TimeTxt->SetMirrorable(false);
    // Stays hidden until an Update finds a gift; the countdown branch never shows the root itself.
    m_Root->SetActive(false);
    Live().push_back(this);
}

UIDailyGiftRenderer::~UIDailyGiftRenderer() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void UIDailyGiftRenderer::Update() {
    const IStoreView* store = m_Env.Store;
    // Without a store or screens nothing is touched, so the button keeps its last state.
    if (store == nullptr || m_Env.Screens == nullptr) return;
    const engine::UtcTime now = m_Env.Now();
    if (DailyGift::IsAvailable(store->UserData(), now)) {
        m_Root->SetActive(true);
        Shape(true);
        if (m_Clip != ClipOn) m_Clip = ClipOn;
        m_Glow->SetActive(true);
        if (!m_TimeTxt->Text().empty()) m_TimeTxt->SetText("");
        // The button comes back on only when no screen is open, which keeps it off after a tap for
        // as long as the chest's screen is up.
        if (!m_Button->Enabled() && m_Env.TopScreen() == nullptr) m_Button->SetEnabled(true);
        m_GiftOn = true;
        return;
    }
    Shape(false);
    const std::string left = DailyGift::TimeLeftText(now);
    if (m_TimeTxt->Text() != left) m_TimeTxt->SetText(left);
    // The off clip is set just on the change from available to taken. If the gift was already
    // taken at the first update, the clip stays empty.
    if (m_GiftOn) m_Clip = ClipOff;
    m_Glow->SetActive(false);
    m_Button->SetEnabled(false);
    m_GiftOn = false;
}

void UIDailyGiftRenderer::Shape(bool available) {
    // Waiting, the present alone on a round button; counting down, a pill with the time beside
    // it.
    const float width = available ? PillHeight : PillWidth;
    // The current width tells which shape is in place: 84 for the round button, 236 for the pill.
    // The root is built 236 wide, so a countdown before any gift returns here with the present
    // still unplaced; that can't be seen, because the root is first shown together with
    // Shape(true).
    if (m_Root->Rect().SizeDelta().x == width) return;
    m_Root->Rect().SetSizeDelta({width, PillHeight});
    if (available) {
        m_Present->Rect().Place({0.5f, 0.5f}, {56.0f, 52.0f}, {0.0f, -2.0f});
        m_Present->Rect().SetPivot({0.5f, 0.5f});
    } else {
        m_Present->Rect().Place({0.0f, 0.5f}, {56.0f, 52.0f}, {SpaceS + 6.0f, -2.0f});
        m_Present->Rect().SetPivot({0.0f, 0.5f});
    }
}

double UIDailyGiftRenderer::UpdateDueIn() const {
    // The countdown changes once a second; an available gift waits for a tap.
    if (m_GiftOn) return NoUpdateDue;
    // A hidden countdown needs no redraw each second, so the next update waits until midnight,
    // converted from ticks to seconds.
    if (!m_Root->ActiveInHierarchy())
        return static_cast<double>(DailyGift::TimeUntilNextMidnight(m_Env.Now()).count()) /
               static_cast<double>(engine::TicksPerSecond);
    // Takes the part of the current second already gone and waits for the rest. A quarter of a
    // second past gives 0.75; exactly on a second gives 1, not 0, so the wait is never zero.
    const auto ticks = engine::TicksOf(m_Env.Now()) % engine::TicksPerSecond;
    return static_cast<double>(engine::TicksPerSecond - ticks) /
           static_cast<double>(engine::TicksPerSecond);
}

void UIDailyGiftRenderer::OpenDailyGift() {
    // Covers direct calls too, not just taps on the button.
    if (!m_GiftOn) return;
    // One chest per tap: the button rests until the chest's screen has closed again.
    m_Button->SetEnabled(false);
    m_Env.PlayClip("click_button");
    UIMessageHelper::ShowPick3Offer();
}

void UIDailyGiftRenderer::RegisterOperation() {
    // The list is searched when the operation runs, so renderers may be created after this
    // registration. The first one visible decides the result: if its button can't be pressed the
    // operation fails without trying another.
    OperationRegistry::Shared().RegisterSceneOperation(Operation, [] {
        for (UIDailyGiftRenderer* gift : Live()) {
            if (!gift->Root().ActiveInHierarchy()) continue;
            if (!gift->Button().CanPress()) return false;
            gift->Button().Click();
            return true;
        }
        return false;
    });
}

}  // namespace quillory::lindrel
