/*
 * Builds a tutorial of five pages, each with a picture, a heading and a text, and lets the player
 * leaf through them. The portrait and landscape windows have their own widgets but share one
 * SharedPage, so the page in view and the note that a close was logged survive a turn of the
 * device. Build makes the widgets; OnPush resets the shared state, shows the first page and starts
 * loading the card art. NextMessage and PreviousMessage hide the old page, move the index and let
 * ShowCurrentMessage do the rest. OnPop completes onboarding if it is still open and logs a close
 * that Play has not logged.
 */
#include "ui/screens/UITutorialScreen.h"

#include <set>
#include <string>

#include "core/analytics/FirebaseManager.h"
#include "core/events/StoreEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/manager/UIWindow.h"
#include "localization/CompositeFormat.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/TwoWindowScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {

using namespace ui::style;
using screens::PlaceBox;

namespace {

using PictureBuilder = void (*)(ui::Element&, ui::Vec2, tutorial::Picture&);

// Fixes the three extra text keys, so that the help picture fits the PictureBuilder signature the
// page table needs.
void BuildHelp(ui::Element& picture, ui::Vec2 size, tutorial::Picture& out) {
    tutorial::BuildHelpPicture(picture, size, out, "TUTORIAL_HINT", "TUTORIAL_UNDO", "MAGIC_WAND");
}

// The pages in the order they are read.
struct PageDefinition {
    // Title and text are keys resolved through SetKeyText, not the words shown.
    const char* title;
    const char* text;
    // Draws into the panel it is given and reports the cards it made, which ApplyArtTask later
    // fills with images.
    PictureBuilder picture;
};
// A row's position is its page index, used as the key in m_Messages and as the position in
// m_PageCards. The page count shown to the player follows from the rows, so a new row needs no
// other change here.
constexpr PageDefinition kPages[] = {
    {"TUTORIAL_GOAL_TITLE", "TUTORIAL_GOAL_TEXT", &tutorial::BuildGoalPicture},
    {"TUTORIAL_MOVE_TITLE", "TUTORIAL_MOVE_TEXT", &tutorial::BuildMovePicture},
    {"TUTORIAL_STOCK_TITLE", "TUTORIAL_STOCK_TEXT", &tutorial::BuildStockPicture},
    {"TUTORIAL_HELP_TITLE", "TUTORIAL_HELP_TEXT", &BuildHelp},
    {"TUTORIAL_WIN_TITLE", "TUTORIAL_WIN_TEXT", &tutorial::BuildWinPicture},
};

// The window's plan, in reference pixels from the window's top-left corner.
constexpr float kWidthPortrait = 920.0f;
constexpr float kWidthLandscape = 1560.0f;
constexpr float kPictureTop = 176.0f;
constexpr ui::Vec2 kPicture{792.0f, 560.0f};
constexpr float kHeadingHeight = 64.0f;
constexpr float kPageButtonWidth = 200.0f;
// Portrait: picture, heading, text, the page buttons, the play button, one under the other.
constexpr float kHeadingTopPortrait = kPictureTop + kPicture.y + SpaceL;
// Each top is the previous top plus that element's height and a gap, so a changed height moves
// everything below it.
constexpr float kTextTopPortrait = kHeadingTopPortrait + kHeadingHeight + SpaceS;
constexpr float kTextHeightPortrait = 184.0f;
constexpr float kNavTopPortrait = kTextTopPortrait + kTextHeightPortrait + SpaceM;
constexpr float kPlayTopPortrait = kNavTopPortrait + ButtonHeight + SpaceM;
// Landscape: the picture on the left; heading, text, play and page buttons on the right, the
// page buttons level with the picture's lower edge.
constexpr float kColumnX = SpaceXL + kPicture.x + SpaceL;
constexpr float kColumnWidth = kWidthLandscape - kColumnX - SpaceXL;
// The picture's lower edge is at 176 + 560 = 736, and the page buttons end there. The column is
// laid out upwards from this line, with the play button one gap above.
constexpr float kNavTopLandscape = kPictureTop + kPicture.y - ButtonHeight;
constexpr float kPlayTopLandscape = kNavTopLandscape - SpaceM - ButtonHeight;
// The heading starts level with the picture, so the text begins at 176 + 64 = 240 plus SpaceS.
constexpr float kTextTopLandscape = kPictureTop + kHeadingHeight + SpaceS;

ui::Button& AddPageButton(ui::Element& parent, const char* name, const char* operation, bool next,
                          tutorial::Chevron*& chevron) {
    ui::Button& button = screens::AddButton(parent, name, operation, SecondaryButton(), ButtonSize);
    // The chevron takes the caption's place. It is handed back through `chevron` because OnPush
    // recolours the one on the next button.
    button.Caption().SetActive(false);
    chevron = &button.Add<tutorial::Chevron>(next, Ink);
    chevron->Rect().Place({0.5f, 0.5f}, {72.0f, 72.0f});
    return button;
}

}  // namespace

void UITutorialContent::Build(WindowView* view, bool landscape, ScreenEnvironment environment,
                              std::shared_ptr<SharedPage> page) {
    m_Env = std::move(environment);
    // Without a page passed in, the content keeps the m_Page it already has and leafs on its own;
    // with one, both windows move together.
    if (page != nullptr) m_Page = std::move(page);
    m_View = view;
    m_Landscape = landscape;
    ui::Element* container = nullptr;
    if (view != nullptr) {
        view->BindControls("UITutorialScreen");
        container = &view->Container();
    } else {
        m_Detached = std::make_unique<ui::Element>("Detached");
        container = m_Detached.get();
    }
    const float width = landscape ? kWidthLandscape : kWidthPortrait;

    auto& title =
        screens::AddText(*container, "Title", TitleSize, Ink, ui::HorizontalAlign::Center, true);
    screens::PlaceRow(title, SpaceXL - 8.0f, 96.0f, SpaceXL + 96.0f);
    title.SetWrap(false);
    screens::SetKeyText(title, "HOW_TO_PLAY");

    int index = 0;
    for (const PageDefinition& definition : kPages) {
        auto& page = container->Add<ui::Element>("Page" + std::to_string(index));
        // The pages fill the container and lie on top of each other, so only one may be active at
        // a time. They start hidden, and OnPush shows the first.
        page.Rect().Stretch({0, 0}, {1, 1});
        page.SetActive(false);

        auto& picture = page.Add<ui::Panel>("Picture", Felt, RadiusM);
        PlaceBox(picture, SpaceXL, kPictureTop, kPicture.x, kPicture.y);
        picture.SetOutline(4.0f, FeltDeep);
        tutorial::Picture drawn;
        definition.picture(picture, kPicture, drawn);
        m_Cards.insert(m_Cards.end(), drawn.cards.begin(), drawn.cards.end());
        // Every page gets a list here, even an empty one, as ApplyArtTask looks up a page's cards
        // by its index.
        m_PageCards.push_back(drawn.cards);

        auto& heading =
            screens::AddText(page, "Heading", HeadingSize, Ink, ui::HorizontalAlign::Center, true);
        auto& body = screens::AddText(page, "Text", BodySize, Ink, ui::HorizontalAlign::Center);
        body.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Top);
        body.SetLineSpacing(1.15f);
        if (landscape) {
            PlaceBox(heading, kColumnX, kPictureTop, kColumnWidth, kHeadingHeight);
        } else {
            PlaceBox(heading, SpaceXL, kHeadingTopPortrait, kPicture.x, kHeadingHeight);
        }
        screens::SetKeyText(heading, definition.title);
        screens::SetKeyText(body, definition.text);
        // The stock page is recognised by its picture builder and not by its index, so the table
        // can be reordered without breaking ShowStockRule.
        if (definition.picture == &tutorial::BuildStockPicture) m_StockBody = &body;
        m_Bodies.push_back(&body);
        // The keys run from 0 without gaps, which NextMessage needs: it takes a missing next key
        // as the end.
        m_Messages.Add(index, &page);
        ++index;
    }

    // The page buttons with the step text between them.
    auto& nav = container->Add<ui::Element>("Pages");
    if (landscape)
        PlaceBox(nav, kColumnX, kNavTopLandscape, kColumnWidth, ButtonHeight);
    else
        PlaceBox(nav, SpaceXL, kNavTopPortrait, kPicture.x, ButtonHeight);
    m_PrevButton =
        &AddPageButton(nav, "PrevButton", "UITutorialScreen.PreviousMessage", false, m_PrevChevron);
    // The button spans the full height of the row's left edge, so only its width comes from the
    // size delta; the next button mirrors this on the right.
    m_PrevButton->Rect().Stretch({0, 0}, {0, 1});
    m_PrevButton->Rect().SetPivot({0, 0.5f});
    m_PrevButton->Rect().SetSizeDelta({kPageButtonWidth, 0});
    m_NextButton =
        &AddPageButton(nav, "NextButton", "UITutorialScreen.NextMessage", true, m_NextChevron);
    m_NextButton->Rect().Stretch({1, 0}, {1, 1});
    m_NextButton->Rect().SetPivot({1, 0.5f});
    m_NextButton->Rect().SetSizeDelta({kPageButtonWidth, 0});
    m_StepTxt =
        &screens::AddText(nav, "StepTxt", CounterSize, InkMuted, ui::HorizontalAlign::Center, true);
    // Insets of a button's width plus SpaceS on both sides keep the step text between the buttons
    // and centred in the row.
    m_StepTxt->Rect().Stretch({0, 0}, {1, 1}, kPageButtonWidth + SpaceS, 0,
                              kPageButtonWidth + SpaceS, 0);
    m_StepTxt->SetWrap(false);

    m_PlayButton = &screens::AddButton(*container, "PlayButton", "UITutorialScreen.Play",
                                       PrimaryButton(), ButtonSize);
    if (landscape)
        PlaceBox(*m_PlayButton, kColumnX, kPlayTopLandscape, kColumnWidth, ButtonHeight);
    else
        PlaceBox(*m_PlayButton, SpaceXL, kPlayTopPortrait, kPicture.x, ButtonHeight);
    screens::SetKeyText(m_PlayButton->Caption(), "SETTINGS_PLAY");

    // The height of 0 is only provisional, as PlaceTexts sets the full size right after.
    if (view != nullptr) view->SetWindowSize({width, 0.0f});
    // Has to come last, since it goes through m_Bodies and reads m_View and m_Landscape, which are
    // filled in above.
    PlaceTexts(true);
}

void UITutorialContent::PlaceTexts(bool playShown) {
    for (ui::Label* body : m_Bodies) {
        if (m_Landscape) {
            // The text ends one gap above the topmost button below it. With the play button that
            // is 736 less two buttons and two gaps, without it 736 less one of each, so hiding the
            // button gives its space to the text.
            const float bottom = (playShown ? kPlayTopLandscape : kNavTopLandscape) - SpaceM;
            PlaceBox(*body, kColumnX, kTextTopLandscape, kColumnWidth, bottom - kTextTopLandscape);
        } else {
            // In portrait the text box keeps its size, and the window gets shorter by a button and
            // a gap when the play button is hidden.
            PlaceBox(*body, SpaceXL, kTextTopPortrait, kPicture.x, kTextHeightPortrait);
        }
    }
    // Portrait, the window ends under the last row of buttons.
    const float height =
        m_Landscape ? kPictureTop + kPicture.y + SpaceXL
                    : (playShown ? kPlayTopPortrait : kNavTopPortrait) + ButtonHeight + SpaceXL;
    if (m_View != nullptr)
        m_View->SetWindowSize({m_Landscape ? kWidthLandscape : kWidthPortrait, height});
}

// Called on each push and refresh, because the setting can change after Build has put in the
// default text.
void UITutorialContent::ShowStockRule() {
    if (m_StockBody == nullptr) return;
    // A deal always reaches every column, empty ones too; the setting decides whether it can be
    // taken back, and the page says what the player's game does.
    const bool undoable = m_Env.Store == nullptr || m_Env.Store->ConfigData().Unrestricted();
    screens::SetKeyText(*m_StockBody,
                        undoable ? "TUTORIAL_STOCK_TEXT" : "TUTORIAL_STOCK_TEXT_NO_UNDO");
}

UITutorialContent* UITutorialScreen::Content() const {
    return Window() != nullptr ? dynamic_cast<UITutorialContent*>(Window()->Content()) : nullptr;
}

void UITutorialContent::ApplyArt() {
    // A window whose root is hidden runs no task: it takes the art when it is turned to.
    if (!Object().ActiveInHierarchy()) return;
    m_ArtHandle.Start(*this, ApplyArtTask());
}

engine::Task UITutorialContent::ApplyArtTask() {
    // Not in the frame that opens the window, which has its elements to make and lay out.
    co_await engine::NextFrame();
    // Read after the wait, so the art is that of the settings when the work begins.
    const tutorial::CardArt art =
        tutorial::CardArt::Current(m_Env.Store != nullptr ? &m_Env.Store->ConfigData() : nullptr);
    // The page in view goes first, so the player sees its cards filled before the hidden ones.
    // With page 2 in view the order is 2, 0, 1, 3, 4.
    const int first = m_Page->CurrentIdx;
    std::vector<tutorial::TutorialCard*> order;
    if (first >= 0 && first < static_cast<int>(m_PageCards.size()))
        order = m_PageCards[static_cast<std::size_t>(first)];
    for (std::size_t page = 0; page < m_PageCards.size(); ++page)
        if (static_cast<int>(page) != first)
            order.insert(order.end(), m_PageCards[page].begin(), m_PageCards[page].end());
    // Both windows walk the cards in the same order, so the hidden one's images are the ones
    // the shown one has just decoded. Only an image not taken yet counts towards a frame's
    // share: the backs and the cards shown twice come at once.
    std::set<std::string> taken;
    int images = 0;
    for (tutorial::TutorialCard* card : order) {
        // Apply has to run before Asset() is tested, and it runs for each card, repeated images
        // included.
        card->Apply(art);
        // insert() reports false for a name already in the set, so a repeated image skips the
        // count below and causes no pause.
        if (card->Asset().empty() || !taken.insert(card->Asset()).second) continue;
        if (++images % ImagesPerFrame == 0) co_await engine::NextFrame();
    }
}

void UITutorialContent::SetPageActive(int index, bool active) {
    // An index without a page is ignored, as Find then gives null.
    if (ui::Element* const* page = m_Messages.Find(index)) (*page)->SetActive(active);
}

// Shows the current page but hides no other, so callers hide the old one first.
void UITutorialContent::ShowCurrentMessage() {
    const int count = static_cast<int>(m_Messages.Count());
    if (count == 0) return;
    SetPageActive(m_Page->CurrentIdx, true);
    // The index counts from 0 and the player from 1: index 1 of five pages reads "2 / 5".
    const std::string step[] = {std::to_string(m_Page->CurrentIdx + 1), std::to_string(count)};
    screens::SetLiteralText(*m_StepTxt,
                            brackenkit::localization::CompositeFormat("{0} / {1}", step));
    // A count of pages reads left to right in every language ("2 / 5", not "5 / 2").
    m_StepTxt->SetRightToLeft(false);
    // At index 0 the previous button is off; at index 4 there is no key 5, so the next button is
    // off.
    m_PrevButton->SetEnabled(m_Page->CurrentIdx > 0);
    m_NextButton->SetEnabled(m_Messages.ContainsKey(m_Page->CurrentIdx + 1));
}

void UITutorialContent::OnPush(const std::shared_ptr<ScreenData>& data) {
    // A push without data shows the play button.
    bool hidePlay = false;
    if (data != nullptr) data->TryGet(ScreenDataConstants::HidePlay, hidePlay);
    m_PlayButton->SetActive(!hidePlay);
    // Runs again on every push, since the text boxes and the window's height depend on whether the
    // play button is there.
    PlaceTexts(!hidePlay);
    // The play button is the window's main action when it is there; otherwise the next page is.
    m_NextButton->SetLook(hidePlay ? PrimaryButton() : SecondaryButton());
    m_NextChevron->SetColor(hidePlay ? OnAccent : Ink);

    // Whether this opening's close was logged is this opening's own: a player who watched it
    // once and closes it by its cross the next time is counted again.
    m_Page->Watched = false;
    m_Page->CurrentIdx = 0;
    ShowStockRule();
    // An earlier opening may have left another page active in this window, so all are hidden
    // before the first is shown.
    for (const auto& [index, page] : m_Messages) page->SetActive(false);
    SetPageActive(0, true);
    ShowCurrentMessage();
    // Comes after the index is reset, because the task loads the current page's cards first.
    ApplyArt();
}

// The undo rule and the card art both follow the settings, so they are taken again; the page in
// view stays as it is.
void UITutorialContent::OnRefresh() {
    ShowStockRule();
    ApplyArt();
}

void UITutorialContent::NextMessage() {
    if (!m_Messages.ContainsKey(m_Page->CurrentIdx + 1)) return;
    // The old page must be hidden before the index moves, as the index is the only record of which
    // page is showing.
    SetPageActive(m_Page->CurrentIdx, false);
    ++m_Page->CurrentIdx;
    ShowCurrentMessage();
}

void UITutorialContent::PreviousMessage() {
    if (m_Page->CurrentIdx <= 0) return;
    SetPageActive(m_Page->CurrentIdx, false);
    --m_Page->CurrentIdx;
    ShowCurrentMessage();
}

void UITutorialContent::OnOrientationChanged(DeviceOrientation, bool state) {
    // The shared index may have moved while the other window was in use, so this window's pages
    // are set afresh from it. If the player leafed to page 3 in portrait, landscape may still have
    // an older page active.
    for (const auto& [index, page] : m_Messages) page->SetActive(index == m_Page->CurrentIdx);
    ShowCurrentMessage();
    if (state) {
        if (WindowView* view = WindowView::Of(*this)) view->ShowInstantly();
        // Comes after ShowInstantly, since ApplyArt gives up while the object is not active.
        ApplyArt();
    }
}

void UITutorialContent::Play() {
    // Set before the close, so that OnPop finds it and does not log the same close a second time
    // as one by the cross.
    m_Page->Watched = true;
    m_Env.Log("CloseButtonTutorial");
    CloseScreen();
}

void UITutorialContent::OnPop() {
    // Any way of closing counts as having seen the tutorial, so the event goes out here and not in
    // Play; once onboarding is completed it is not sent again.
    if (m_Env.Store != nullptr && !m_Env.Store->UserData().OnboardingCompleted())
        m_Env.Send(OnboardingCompletedEvent());
    // The flag is shared by both windows, so if the other one's content is popped too, it adds no
    // second entry.
    if (!m_Page->Watched) {
        m_Page->Watched = true;
        m_Env.Log("CloseXTutorial");
    }
}

void RegisterTutorialScreen(engine::Engine& engine, const ScreenEnvironment& environment) {
    // The builder captures this pointer by value, so the one state lives as long as the builder
    // and reaches both windows. The environment is captured by reference and has to outlive the
    // registration.
    auto page = std::make_shared<UITutorialContent::SharedPage>();
    screens::RegisterTwoWindowScreen<UITutorialScreen, UITutorialContent>(
        engine, std::string(Constants::TutorialScreen),
        [&environment, page](engine::SceneObject& object, UITutorialContent& content,
                             bool landscape) {
            content.Build(WindowView::Above(object), landscape, environment, page);
        });

    OperationRegistry& registry = OperationRegistry::Shared();
    // These names repeat the operation strings Build gives to the buttons, and the two sets must
    // stay the same.
    registry.Register<UITutorialScreen>(
        "UITutorialScreen.PreviousMessage", [](UITutorialScreen& s) {
            return screens::PressContent(s, &UITutorialContent::PrevButton,
                                         &UITutorialContent::PreviousMessage);
        });
    registry.Register<UITutorialScreen>("UITutorialScreen.NextMessage", [](UITutorialScreen& s) {
        return screens::PressContent(s, &UITutorialContent::NextButton,
                                     &UITutorialContent::NextMessage);
    });
    registry.Register<UITutorialScreen>("UITutorialScreen.Play", [](UITutorialScreen& s) {
        return screens::PressContent(s, &UITutorialContent::PlayButton, &UITutorialContent::Play);
    });
    registry.RegisterWindowControls<UITutorialScreen>("UITutorialScreen");

    // The factory makes new data on each call, with HidePlay false, so an opening through the
    // catalogue shows the play button.
    ScreenCatalogue::Shared().Add({std::string(Constants::TutorialScreen), ScreenIDs::TutorialID,
                                   [] {
                                       auto data = std::make_shared<ScreenData>();
                                       data->Add(ScreenDataConstants::HideClose, false);
                                       data->Add(ScreenDataConstants::HidePlay, false);
                                       return data;
                                   },
                                   "UITutorialScreen.Close"});
}

}  // namespace quillory::lindrel
