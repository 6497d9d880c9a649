#include "ui/screens/MessageScreenView.h"

#include <string>

#include "effects/mascot/KingMascot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Panel.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/UIConstants.h"
#include "interface/messages/UIMessageScreen.h"
#include "ui/hud/HudIcon.h"
#include "ui/screens/MascotSlot.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;
using ui::Vec2;

namespace {

constexpr float kWidth = 880.0f;
constexpr float kPad = SpaceXL;
// Two lines of a long title at its smallest size.
constexpr float kTitleHeight = 104.0f;
constexpr float kBodyHeight = 200.0f;
constexpr float kBadge = 168.0f;
constexpr float kMascot = 300.0f;

// Places `e` across the panel, `top` reference pixels below its top edge, `height` tall.
void PlaceRow(ui::Element& e, float top, float height, float inset = kPad) {
    // Both anchors lie on the parent's top edge, so the width follows the parent less the insets.
    // Only y of the size difference is replaced below, because x holds the insets set here.
    e.Rect().Stretch({0, 1}, {1, 1}, inset, 0, inset, 0);
    e.Rect().SetPivot({0.5f, 1.0f});
    e.Rect().SetSizeDelta({e.Rect().SizeDelta().x, height});
    e.Rect().SetAnchoredPosition({0.0f, -top});
}

// A button `width` wide whose centre sits `x` from the panel's centre, its bottom `bottom`
// above the panel's bottom edge.
ui::Button& PlaceButton(ui::Element& parent, const char* name, const char* operation,
                        const ui::ButtonLook& look, float x, float bottom, float width) {
    ui::Button& b = screens::AddButton(parent, name, operation, look, ButtonSize);
    b.Rect().Place({0.5f, 0.0f}, {width, ButtonHeight}, {x, bottom});
    // With the pivot on the bottom edge, y counts from the panel's bottom to the button's bottom,
    // so a button keeps its distance from that edge when the window's height changes.
    b.Rect().SetPivot({0.5f, 0.0f});
    return b;
}

// The magic wand's badge: the wand itself on the face of the HUD's wand button, so the player
// meets the picture they will press. Gold stays for coins: a gold disc here reads as a coin.
ui::Element& AddWandBadge(ui::Element& parent, float top) {
    auto& badge = parent.Add<ui::Panel>("WandBadge", Accent, kBadge * 0.5f);
    badge.Rect().Place({0.5f, 1.0f}, {kBadge, kBadge}, {0.0f, -top});
    badge.Rect().SetPivot({0.5f, 1.0f});
    badge.SetShadow(ButtonShadow);
    auto& ring = badge.Add<ui::Panel>("Ring", Hex(0x3E8A6F), kBadge * 0.5f - 6.0f);
    ring.Rect().Stretch({0, 0}, {1, 1}, 6, 6, 6, 6);
    auto& face = ring.Add<ui::Panel>("Face", Accent, kBadge * 0.5f - 12.0f);
    face.Rect().Stretch({0, 0}, {1, 1}, 6, 6, 6, 6);
    const float inset = 14.0f;
    auto& wand = face.Add<ui::HudIcon>("Wand", ui::HudGlyph::Wand, OnAccent, Accent);
    wand.Rect().Stretch({0, 0}, {1, 1}, inset, inset, inset, inset);
    return badge;
}

}  // namespace

void MessageScreenView::Build(WindowView& view, UIMessageContent& content, ScreenMascot* mascot) {
    m_View = &view;
    m_Mascot = mascot;
    view.BindControls("UIMessageScreen");
    ui::Element& container = view.Container();

    // The mascot leans over the window's top edge, outside the panel, so the window's
    // own layout is the same with and without it.
    m_Slot = &container.Add<MascotSlot>("Mascot");
    // Anchored to the top edge with the pivot at the feet: the figure starts SpaceL below the edge
    // and rises 300 - SpaceL above it.
    m_Slot->Rect().Place({0.5f, 1.0f}, {kMascot, kMascot}, {0.0f, -SpaceL});
    m_Slot->Rect().SetPivot({0.5f, 0.0f});
    m_Slot->Bind(mascot);
    m_Slot->SetActive(false);

    // Same order as the Layout enum, since one index picks the name, the LayoutView and the case
    // below.
    const char* names[LayoutCount] = {"Info", "MagicWand", "Options", "Multi"};
    for (int i = 0; i < LayoutCount; ++i) {
        LayoutView& l = m_Layouts[static_cast<std::size_t>(i)];
        l.root = &container.Add<ui::Element>(names[i]);
        l.root->Rect().Stretch({0, 0}, {1, 1});
        l.root->SetActive(false);

        // Running distance from the top edge; each row adds its height and the gap after it, and
        // the final value goes into the layout's height.
        float top = kPad;
        if (i == MagicWand) {
            l.badge = &AddWandBadge(*l.root, top);
            top += kBadge + SpaceM;
        }
        // The title leaves room for the round close control on both sides, so it stays centred.
        l.title =
            &screens::AddText(*l.root, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
        PlaceRow(*l.title, top, kTitleHeight, kPad + 96.0f);
        top += kTitleHeight + SpaceS;
        l.body = &screens::AddText(*l.root, "Body", BodySize, InkMuted);
        l.body->SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
        l.body->SetLineSpacing(1.1f);
        PlaceRow(*l.body, top, kBodyHeight);
        top += kBodyHeight + SpaceL;

        const float inner = kWidth - 2 * kPad;
        // Two half-width buttons sit with their centres half + SpaceM apart, which leaves a gap of
        // exactly SpaceM between them and fills the inner width.
        const float half = (inner - SpaceM) * 0.5f;
        float buttons = ButtonHeight;
        switch (i) {
            case Info:
            case MagicWand:
                l.yes = &PlaceButton(*l.root, "Yes", "UIMessageScreen.YesClick", PrimaryButton(),
                                     0.0f, kPad, 520.0f);
                break;
            case Options:
                // The choice that goes ahead on the right, where the thumb rests.
                l.no = &PlaceButton(*l.root, "No", "UIMessageScreen.NoClick", SecondaryButton(),
                                    -(half + SpaceM) * 0.5f, kPad, half);
                l.yes = &PlaceButton(*l.root, "Yes", "UIMessageScreen.YesClick", PrimaryButton(),
                                     (half + SpaceM) * 0.5f, kPad, half);
                break;
            case Multi:
                // Yes takes a full-width row above the other two, hence its raised bottom here and
                // the second row added to the button height below.
                l.yes = &PlaceButton(*l.root, "Yes", "UIMessageScreen.YesClick", PrimaryButton(),
                                     0.0f, kPad + ButtonHeight + SpaceM, inner);
                l.no = &PlaceButton(*l.root, "No", "UIMessageScreen.NoClick", SecondaryButton(),
                                    -(half + SpaceM) * 0.5f, kPad, half);
                l.cancel = &PlaceButton(*l.root, "Cancel", "UIMessageScreen.CancelClick",
                                        SecondaryButton(), (half + SpaceM) * 0.5f, kPad, half);
                buttons += ButtonHeight + SpaceM;
                break;
            default:
                break;
        }
        l.height = top + buttons + kPad;
    }
    // The listener keeps references to this view and the content, so both must be alive whenever
    // the content is pushed.
    content.SetShownListener([this, &content](AMessageContent& layout) { Shown(content, layout); });
}

void MessageScreenView::Shown(UIMessageContent& content, AMessageContent& layout) {
    // Must follow the Layout enum too: the index of the matching entry becomes m_Current.
    AMessageContent* layouts[LayoutCount] = {content.InfoContent(), content.MagicWandContent(),
                                             content.OptionsContent(), content.MultiContent()};
    m_Current = LayoutCount;
    for (int i = 0; i < LayoutCount; ++i) {
        const bool chosen = layouts[i] == &layout;
        m_Layouts[static_cast<std::size_t>(i)].root->SetActive(chosen);
        if (chosen) m_Current = static_cast<Layout>(i);
    }
    // A layout that is none of the four leaves every group hidden, and the window size and mascot
    // stay as they were.
    if (m_Current == LayoutCount) return;
    LayoutView& l = m_Layouts[m_Current];
    // The texts are final already (localized or literal): only fonts and direction are added.
    screens::SetLiteralText(*l.title, layout.TitleText());
    screens::SetLiteralText(*l.body, layout.MessageText());
    screens::SetLiteralText(l.yes->Caption(), layout.YesText());
    // The two types tested here are siblings, so at most one cast succeeds, and only for a group
    // that Build gave a No button.
    if (auto* options = dynamic_cast<UIOptionsMessageContent*>(&layout))
        screens::SetLiteralText(l.no->Caption(), options->NoText());
    if (auto* multi = dynamic_cast<UIMultiOptionsMessageContent*>(&layout)) {
        screens::SetLiteralText(l.no->Caption(), multi->NoText());
        screens::SetLiteralText(l.cancel->Caption(), multi->CancelText());
    }
    // Without a title the body moves up into its place.
    const bool titled = !layout.TitleText().empty();
    l.title->SetActive(titled);
    // Worked out afresh on each push, because the group is reused and the message before may have
    // differed in having a title. Without one the body starts 104 + SpaceS - SpaceL higher, and
    // the height below shrinks by the same amount, so the gap between body and buttons doesn't
    // change.
    const float bodyTop =
        (l.badge ? kPad + kBadge + SpaceM : kPad) + (titled ? kTitleHeight + SpaceS : SpaceL);
    PlaceRow(*l.body, bodyTop, kBodyHeight);
    const float height = l.height - (titled ? 0.0f : kTitleHeight + SpaceS - SpaceL);
    m_View->SetWindowSize({kWidth, height});
    m_Slot->SetActive(layout.KingShown());
    if (m_Mascot != nullptr) {
        if (layout.KingShown())
            m_Mascot->Mascot().Show(AMessageContent::KingLayer, EKingMascotAnim::Message);
        else
            m_Mascot->Mascot().Hide();
    }
}

void RegisterMessageScreenVisuals(engine::Engine& engine) {
    RegisterViewWindowTemplate(engine);
    engine.RegisterTemplate(UIMessageContent::TemplateName, [&engine](engine::SceneObject& object) {
        UIMessageContent& content = BuildMessageContent(engine, object);
        if (WindowView* view = WindowView::Above(object))
            object.AddComponent<MessageScreenView>().Build(*view, content,
                                                           &ScreenMascot::Create(engine, object));
    });
    engine.RegisterTemplate(std::string(Constants::MessageScreen), [](engine::SceneObject& object) {
        auto& screen = object.AddComponent<UIMessageScreen>();
        // Naming the view window here is what lets the content template find a WindowView above
        // it; without one, the content is built but gets no drawn layouts and no mascot.
        screen.Properties.Default.DefaultWindow = WindowView::TemplateName;
        screen.Properties.Default.DefaultContent = UIMessageContent::TemplateName;
    });
}

}  // namespace quillory::lindrel
