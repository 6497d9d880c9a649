/*
 * Builds the rater's window for one orientation, shows a rating that two such windows share, and
 * registers the screen with its operations and catalogue entry. A button press arrives as a named
 * operation, which finds the shown content and calls its SetRate, OnSendRate, NotNow or
 * OnSendFeedback. SetRate and OnSendRate write to the shared rating, and Apply or AnimateSmiles
 * then brings the widgets in line with it. Build has to run first, because the widget pointers the
 * rest works through are null until then.
 */
#include "ui/rater/UIAppRaterScreen.h"

#include <string>

#include "core/constants/CoreConstants.h"
#include "core/events/StoreEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/UrlOpener.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIText.h"
#include "interface/manager/UIWindow.h"
#include "ui/hud/HudIcon.h"
#include "ui/rater/FeedbackMail.h"
#include "ui/rater/SmileFace.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

namespace {

// Side of a star button, and so also the height of the star row; its half is the corner radius.
constexpr float kStar = 120.0f;
// Top of the message in both panels; the smile, the stars, the feedback field and the buttons are
// all placed downwards from here.
constexpr float kBodyTop = 168.0f;

// Decided at compile time by the first branch that matches; the name ends up in the feedback
// mail's subject.
const char* PlatformName() {
#if defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Desktop";
#endif
}

// Adds a star that shows nothing but its glyph until it is pressed: the button's own look is
// transparent and its caption is off. The icon has to stay the button's last child, because Apply
// and AnimateSmiles look for it there; with another kind of element added after it, the star would
// silently stop changing colour.
ui::Button& AddStar(ui::Element& parent, int stars) {
    ui::ButtonLook look;
    look.normal = {0, 0, 0, 0};
    look.pressed = PaperSunken;
    look.disabled = {0, 0, 0, 0};
    look.cornerRadius = kStar * 0.5f;
    auto& star =
        screens::AddButton(parent, "Star" + std::to_string(stars),
                           "UIAppRaterScreen.Star" + std::to_string(stars), look, CaptionSize);
    star.Caption().SetActive(false);
    auto& icon = star.Add<ui::HudIcon>("Icon", ui::HudGlyph::Score, Line, Paper);
    icon.Rect().Stretch({0, 0}, {1, 1}, SpaceS, SpaceS, SpaceS, SpaceS);
    return star;
}

}  // namespace

AppRaterLinks AppRaterLinks::Default() {
    // Filled by position, so the order must follow the fields of AppRaterLinks. All five are
    // strings, and a swapped pair would still compile.
    return {std::string(Constants::StorePageUrl), std::string(Constants::SupportEmail), "Lindrel",
            PlatformName(), LINDREL_VERSION};
}

void UIAppRaterContent::Build(WindowView* view, bool landscape,
                              const ScreenEnvironment& environment, AppRaterLinks links,
                              std::shared_ptr<SharedRating> shared) {
    m_Env = &environment;
    m_Links = std::move(links);
    // A null `shared` keeps the rating the content made for itself, so m_Shared can be used
    // without a check either way.
    if (shared != nullptr) m_Shared = std::move(shared);
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UIAppRaterScreen");
        container = &view->Container();
    } else {
        // Without a view the elements hang under a root the content owns, which keeps the widget
        // pointers valid for as long as the content lives.
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    // Portrait: one column, the smile over the stars over the two buttons. Landscape: the smile
    // on the left, the message, the stars and the buttons side by side on the right.
    const float width = landscape ? WindowWidthLandscape : WindowWidthPortrait;
    const float inner = width - 2 * SpaceXL;
    const float smile = landscape ? 320.0f : 260.0f;
    // In portrait the "right" column is the whole inner width (right is SpaceXL, rightWidth equals
    // inner), so the star row and the heading need no case of their own.
    const float right = landscape ? SpaceXL + smile + SpaceL : SpaceXL;
    const float rightWidth = width - right - SpaceXL;
    // Portrait gives 168 + 96 + 260 + 56 = 580. The smile starts SpaceL below the message and ends
    // at 524 + SpaceL, so the 56 holds that SpaceL and the gap above the stars. Landscape gives
    // 288 + SpaceM, as the smile stands beside the stars there.
    const float starsTop =
        landscape ? kBodyTop + 120.0f + SpaceM : kBodyTop + 96.0f + smile + 56.0f;
    const float buttonsTop = starsTop + kStar + SpaceL;
    // One height serves both panels, so the window keeps its size when the feedback form replaces
    // the stars. Landscape needs one row of buttons, portrait two.
    const float height = landscape ? buttonsTop + ButtonHeight + SpaceXL
                                   : buttonsTop + 2 * ButtonHeight + SpaceM + SpaceXL;
    if (view != nullptr) view->SetWindowSize({width, height});

    // Hands the two buttons back through references to the member pointers, so that both panels
    // can use it. Its landscape branch fits the right column only, which is why the landscape
    // feedback form places its own pair further down.
    auto addButtons = [&](ui::Element& panel, const char* name, const char* operation,
                          const char* key, ui::Button*& main, ui::Button*& notNow) {
        main = &screens::AddButton(panel, name, operation, PrimaryButton(), ButtonSize);
        screens::SetKeyText(main->Caption(), key);
        notNow = &screens::AddButton(panel, "NotNow", "UIAppRaterScreen.NotNow", SecondaryButton(),
                                     ButtonSize);
        screens::SetKeyText(notNow->Caption(), "BT_NOT_NOW");
        if (landscape) {
            const float half = (rightWidth - SpaceM) * 0.5f;
            PlaceBox(*notNow, right, buttonsTop, half, ButtonHeight);
            PlaceBox(*main, right + half + SpaceM, buttonsTop, half, ButtonHeight);
        } else {
            PlaceBox(*main, SpaceXL, buttonsTop, inner, ButtonHeight);
            PlaceBox(*notNow, SpaceXL, buttonsTop + ButtonHeight + SpaceM, inner, ButtonHeight);
        }
    };
    // The title sits in the same place in both panels; the caller only chooses the box of the
    // message.
    auto addHeading = [&](ui::Element& panel, const char* titleKey, const char* messageKey, float x,
                          float messageWidth, float messageHeight) {
        auto& title =
            screens::AddText(panel, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
        screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
        title.SetWrap(false);
        screens::SetKeyText(title, titleKey);
        auto& message =
            screens::AddText(panel, "Message", BodySize, InkMuted, ui::HorizontalAlign::Center);
        PlaceBox(message, x, kBodyTop, messageWidth, messageHeight);
        screens::SetKeyText(message, messageKey);
    };

    // Both panels fill the container and lie on top of each other; Apply leaves just one of them
    // active.
    m_RatePanel = &container->Add<ui::Element>("RatePanel");
    m_RatePanel->Rect().Stretch({0, 0}, {1, 1});
    addHeading(*m_RatePanel, "RATE_US", "RATE_MSG", right, rightWidth, landscape ? 120.0f : 96.0f);
    m_Smile = &m_RatePanel->Add<rater::SmileFace>();
    if (landscape)
        PlaceBox(*m_Smile, SpaceXL, kBodyTop + SpaceS, smile, smile);
    else
        PlaceBox(*m_Smile, (width - smile) * 0.5f, kBodyTop + 96.0f + SpaceL, smile, smile);
    // The row is 5 * 120 plus four gaps wide and centred in its column; star 3, for example,
    // starts 2 * (120 + SpaceM) from the row's left edge.
    const float starsWidth = 5 * kStar + 4 * SpaceM;
    for (int stars = 1; stars <= 5; ++stars) {
        ui::Button& star = AddStar(*m_RatePanel, stars);
        PlaceBox(star,
                 right + (rightWidth - starsWidth) * 0.5f +
                     static_cast<float>(stars - 1) * (kStar + SpaceM),
                 starsTop, kStar, kStar);
        m_Stars[static_cast<std::size_t>(stars - 1)] = &star;
    }
    addButtons(*m_RatePanel, "Submit", "UIAppRaterScreen.OnSendRate", "BT_SUBMIT", m_Submit,
               m_NotNowRate);

    m_FeedbackPanel = &container->Add<ui::Element>("FeedbackPanel");
    m_FeedbackPanel->Rect().Stretch({0, 0}, {1, 1});
    // Landscape, the form's message takes one line so that the field has room for a few.
    addHeading(*m_FeedbackPanel, "FEEDBACK_TITLE", "FEEDBACK_MSG", SpaceXL, inner,
               landscape ? 64.0f : 96.0f);
    m_FeedbackInputText =
        &m_FeedbackPanel->Add<ui::TextInput>("FeedbackInput", UIText::Get("FEEDBACK_HINT"));
    const float inputTop = kBodyTop + (landscape ? 64.0f : 96.0f) + SpaceS;
    // The field takes what is left between the message and the buttons, ending SpaceL above them,
    // so a change to starsTop also changes its height.
    PlaceBox(*m_FeedbackInputText, SpaceXL, inputTop, inner, buttonsTop - SpaceL - inputTop);
    m_FeedbackInputText->SetMaxLength(FeedbackMaxLength);
    m_FeedbackInputText->SetColors(PaperSunken, Ink, InkMuted, Accent);
    m_FeedbackInputText->SetCornerRadius(RadiusS);
    ui::Label& typed = m_FeedbackInputText->TextLabel();
    typed.SetFontSize(BodySize);
    typed.SetWrap(true);
    typed.SetAlignment(ui::HorizontalAlign::Left, ui::VerticalAlign::Top);
    typed.Rect().Stretch({0, 0}, {1, 1}, SpaceM, SpaceM, SpaceM, SpaceM);
    // Each edit goes straight into the shared rating, so the other window finds the text after a
    // turn without asking this one.
    m_FeedbackInputText->onChanged = [this](const std::string& text) {
        m_Shared->Text = text;
    };
    if (landscape) {
        // The feedback form's buttons share the window's whole width.
        ui::Button* send =
            &screens::AddButton(*m_FeedbackPanel, "Send", "UIAppRaterScreen.OnSendFeedback",
                                PrimaryButton(), ButtonSize);
        ui::Button* notNow = &screens::AddButton(
            *m_FeedbackPanel, "NotNow", "UIAppRaterScreen.NotNow", SecondaryButton(), ButtonSize);
        screens::SetKeyText(send->Caption(), "BT_SEND");
        screens::SetKeyText(notNow->Caption(), "BT_NOT_NOW");
        const float half = (inner - SpaceM) * 0.5f;
        PlaceBox(*notNow, SpaceXL, buttonsTop, half, ButtonHeight);
        PlaceBox(*send, SpaceXL + half + SpaceM, buttonsTop, half, ButtonHeight);
        m_Send = send;
        m_NotNowFeedback = notNow;
    } else {
        addButtons(*m_FeedbackPanel, "Send", "UIAppRaterScreen.OnSendFeedback", "BT_SEND", m_Send,
                   m_NotNowFeedback);
    }
    // Has to come last: it uses the panels, the smile, the stars and the text field, and it hides
    // the panel that is not in use.
    Apply();
}

// Null when there is no window or its content is of another type, so callers have to check.
UIAppRaterContent* UIAppRaterScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UIAppRaterContent*>(Window()->Content()) : nullptr;
}

// Sets everything at once with no easing, which suits a window that is just appearing or changing
// its panel. SetRate goes through AnimateSmiles instead.
void UIAppRaterContent::Apply() {
    m_RatePanel->SetActive(!m_Shared->Feedback);
    m_FeedbackPanel->SetActive(m_Shared->Feedback);
    const int rate = m_Shared->CurrentRate;
    m_Smile->SetRate(static_cast<float>(rate), /*instant=*/true);
    // Rate 3 colours stars 1 to 3 gold and leaves 4 and 5 in the line colour; rate 0 leaves all
    // five plain.
    for (int stars = 1; stars <= 5; ++stars)
        if (auto* icon = dynamic_cast<ui::HudIcon*>(Star(stars).Children().back().get()))
            icon->SetColor(stars <= rate ? Gold : Line);
    // After ordinary typing the shared text already equals the field's, and the field is then left
    // alone.
    if (m_FeedbackInputText->Value() != m_Shared->Text)
        m_FeedbackInputText->SetValue(m_Shared->Text);
}

// The reset is written into the shared object rather than put in a new one; a new pointer here
// would cut the link to the other window's content.
void UIAppRaterContent::OnPush(const std::shared_ptr<ScreenData>&) {
    *m_Shared = SharedRating{};
    // A smile task still waiting from before would otherwise wake after Apply and draw its old
    // rate over the fresh one.
    m_AnimateSmilesHandle.Stop();
    m_Submit->SetEnabled(true);
    Apply();
}

void UIAppRaterContent::OnOrientationChanged(DeviceOrientation, bool state) {
    // The other window may have changed the rate, the panel or the text in the meantime, so they
    // are read again.
    if (state) Apply();
    if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
}

void UIAppRaterContent::SetRate(int rate) {
    if (rate < 0 || rate > 5) return;
    // Stored before the task starts, so a submit pressed before the next frame already sends the
    // new rate.
    m_Shared->CurrentRate = rate;
    m_AnimateSmilesHandle.Start(*this, AnimateSmiles(rate));
}

// `rate` is copied into the coroutine, so the task draws the rate it was started with whatever
// happens to the shared one during the wait.
engine::Task UIAppRaterContent::AnimateSmiles(int rate) {
    // The rate is already taken, so the wait is a frame: the smile eases from there.
    co_await engine::NextFrame();
    m_Smile->SetRate(static_cast<float>(rate));
    for (int stars = 1; stars <= 5; ++stars)
        if (auto* icon = dynamic_cast<ui::HudIcon*>(Star(stars).Children().back().get()))
            icon->SetColor(stars <= rate ? Gold : Line);
    m_Submit->SetEnabled(true);
}

void UIAppRaterContent::OnSendRate() {
    // Read once at the start, so the event reports the rate that was submitted even if closing the
    // window resets the shared one.
    const int rate = m_Shared->CurrentRate;
    if (rate == 5) {
        if (m_Env->Urls != nullptr) m_Env->Urls->OpenUrl(m_Links.StorePage);
        CloseScreen();
    } else {
        // Set in the shared rating, so the other window also shows the form after a turn; Apply
        // swaps the panels of this one now.
        m_Shared->Feedback = true;
        Apply();
    }
    // Sent on both paths, once the window has closed or changed its panel.
    m_Env->Send(UserRatedAppEvent(rate));
}

// Serves the button of both panels. It sends no rate, so stars picked but not submitted are not
// reported.
void UIAppRaterContent::NotNow() {
    CloseScreen();
    m_Env->Log("AppRaterNotNowClicked");
}

void UIAppRaterContent::OnSendFeedback() {
    const std::string& text = m_FeedbackInputText->Value();
    // The window stays open, so the player can still type something or choose the other button.
    if (text.empty()) return;
    if (m_Env->Urls != nullptr)
        m_Env->Urls->OpenUrl(rater::FeedbackMailto(
            m_Links.SupportAddress,
            rater::FeedbackSubject(m_Links.ProductName, m_Links.Platform, m_Links.Version), text));
    CloseScreen();
}

void RegisterAppRaterScreen(engine::Engine& engine, const ScreenEnvironment& environment,
                            AppRaterLinks links) {
    // Made once and captured by the factory below, so the portrait and the landscape content get
    // the same rating.
    auto shared = std::make_shared<UIAppRaterContent::SharedRating>();
    screens::RegisterTwoWindowScreen<UIAppRaterScreen, UIAppRaterContent>(
        engine, std::string(Constants::AppRaterScreen),
        [&environment, links, shared](engine::SceneObject& object, UIAppRaterContent& content,
                                      bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment, links, shared);
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    for (int stars = 1; stars <= 5; ++stars) {
        registry.Register<UIAppRaterScreen>(
            "UIAppRaterScreen.Star" + std::to_string(stars), [stars](UIAppRaterScreen& s) {
                UIAppRaterContent* content = s.Content();
                // The order matters: a content that is not null also proves that the screen has a
                // window, which the next test uses. Returning false reports that the press did
                // nothing.
                if (content == nullptr || !s.Window()->Root()->ActiveInHierarchy() ||
                    !content->Star(stars).CanPress())
                    return false;
                content->SetRate(stars);
                return true;
            });
    }
    registry.Register<UIAppRaterScreen>("UIAppRaterScreen.OnSendRate", [](UIAppRaterScreen& s) {
        return screens::PressContent(s, &UIAppRaterContent::Submit, &UIAppRaterContent::OnSendRate);
    });
    // NotNowButton returns the button of the panel that is active, so one operation covers both.
    registry.Register<UIAppRaterScreen>("UIAppRaterScreen.NotNow", [](UIAppRaterScreen& s) {
        return screens::PressContent(s, &UIAppRaterContent::NotNowButton,
                                     &UIAppRaterContent::NotNow);
    });
    registry.Register<UIAppRaterScreen>("UIAppRaterScreen.OnSendFeedback", [](UIAppRaterScreen& s) {
        return screens::PressContent(s, &UIAppRaterContent::SendFeedback,
                                     &UIAppRaterContent::OnSendFeedback);
    });
    // The same prefix Build passes to BindControls; the two have to match for the window's
    // controls to find their operations.
    registry.RegisterWindowControls<UIAppRaterScreen>("UIAppRaterScreen");

    ScreenCatalogue::Shared().Add({std::string(Constants::AppRaterScreen), ScreenIDs::AppRaterID,
                                   nullptr, "UIAppRaterScreen.Close"});
}

}  // namespace quillory::lindrel
