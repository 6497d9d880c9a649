// The how-to-play screen over the real store: pages and their buttons, the ways it closes, what
// its openers hide, a turn of the device, the player's card art, its look and its translations.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GoldenImage.h"
#include "ScreenFixture.h"
#include "ScreenTexts.h"
#include "core/themes/ThemeLoader.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "tests/core/store/StoreTestSupport.h"
#include "tests/interface/layer/TwoLanguages.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/UITutorialScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

using brackenkit::essentials::BundleTextures;
using testing::Texts;

// A player's runs of the application over one data folder, with the real tutorial screen in
// place of its stand-in and a screen layer over it. The first game start of a new player opens
// the tutorial by itself.
class TutorialTest : public ::testing::Test {
protected:
    // Undoes Boot from the outside in: the screen layer before the run whose UI it was built on,
    // and the shared texture pointer before the textures. The text source, the fonts and the game
    // configuration are global and would otherwise leak into the next test.
    void TearDown() override {
        m_Screens.reset();
        m_Run.reset();
        BundleTextures::SetShared(nullptr);
        m_Textures.reset();
        UIText::SetSource({});
        testing::ResetFonts();
        GameConfig::Reset();
    }

    // Starts a run (a restart when one ran before) and lets the first game start settle.
    void Boot(int width = 1080, int height = 1920, bool draw = false) {
        // The old layer and run go first, while the data folder, the clock and the sink stay. That
        // makes a second Boot a restart of the application by the same player: saved data is read
        // back, and event counts go on.
        m_Screens.reset();
        m_Run.reset();
        m_Sink.SetFileLogging(false);
        m_Run = std::make_unique<testing::StoreRun>(m_Clock, m_Sink);
        RegisterTutorialScreen(m_Run->engine, m_Run->screenEnv);
        m_Run->device.SetOrientation(width > height ? DeviceOrientation::LandscapeLeft
                                                    : DeviceOrientation::Portrait);
        // The layer is added to the stack once and used again by later runs, so a restart does not
        // leave a second one behind.
        if (m_Layer == nullptr) m_Layer = &m_Stack.Add(true);
        m_Stack.SetViewport(width, height);
        // The old textures were made from the old renderer, so they are withdrawn and destroyed
        // before a new renderer takes its place.
        BundleTextures::SetShared(nullptr);
        m_Textures.reset();
        if (draw) {
            m_Renderer = engine::Renderer2D::CreateOffscreen(width, height);
            m_Measure = std::make_unique<ui::RendererTextMeasure>(*m_Renderer);
            m_Textures = std::make_unique<BundleTextures>(m_Renderer.get());
            BundleTextures::SetShared(m_Textures.get());
        } else {
            m_Measure = std::make_unique<ui::FixedAdvanceMeasure>();
        }
        m_Screens = std::make_unique<ScreenLayer>(*m_Layer, *m_Measure, *m_Run->ui);
        m_Run->Boot();
        // The tutorial opens by itself within this time for a new player, so Content() is ready
        // for the test right after Boot.
        RunFor(0.6);
    }
    // Moves the game and the screen layer together in steps of a thirtieth of a second; 0.6
    // seconds is about 18 frames. Screens open, close and change windows only while frames run,
    // hence the waits after the presses.
    void RunFor(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 30.0) {
            m_Run->Frame();
            m_Screens->Update(1.0f / 30.0f);
        }
    }
    PressResult Press(std::string_view operation) {
        return OperationRegistry::Shared().Press(*m_Run->ui, operation);
    }
    // Null when the tutorial is not open; the tests use that as the sign that it has closed.
    UITutorialScreen* Screen() {
        return dynamic_cast<UITutorialScreen*>(m_Run->ui->GetScreen(ScreenIDs::TutorialID));
    }
    UITutorialContent* Content() {
        UITutorialScreen* screen = Screen();
        return screen != nullptr ? screen->Content() : nullptr;
    }
    // Opens the tutorial as the settings do, or with `data` as given (null: none).
    UITutorialContent* Open(std::shared_ptr<ScreenData> data) {
        // The data is handed over as it is, null included, because opening without data is a case
        // of its own. The push takes effect in the frames that follow.
        m_Run->ui->QueuePush(ScreenIDs::TutorialID, std::move(data),
                             std::string(Constants::TutorialScreen));
        RunFor(0.6);
        return Content();
    }
    // Both flags are written even when false, so this differs from passing no data at all. The
    // settings open the tutorial with Data(true, false): no play button, but a cross.
    static std::shared_ptr<ScreenData> Data(bool hidePlay, bool hideClose) {
        auto data = std::make_shared<ScreenData>();
        data->Add(ScreenDataConstants::HidePlay, hidePlay);
        data->Add(ScreenDataConstants::HideClose, hideClose);
        return data;
    }
    // The indices of the pages shown in `content`.
    static std::vector<int> ShownPages(const UITutorialContent& content) {
        std::vector<int> shown;
        for (const auto& [index, page] : content.Messages())
            if (page->ActiveSelf()) shown.push_back(index);
        return shown;
    }
    // Needs a Boot with drawing on, since the renderer is created only there.
    engine::RgbaImage Render() {
        engine::DrawList list;
        m_Layer->drawer(list);
        m_Renderer->Render(list, m_Layer->camera, ui::style::Felt);
        return m_Renderer->ReadPixels();
    }

    testing::DataFolder m_Folder;
    engine::ManualClock m_Clock{testing::TestNow()};
    AnalyticsSink m_Sink;
    std::unique_ptr<testing::StoreRun> m_Run;
    engine::LayerStack m_Stack;
    // Owned by the stack; null until the first Boot.
    engine::DrawLayer* m_Layer = nullptr;
    std::unique_ptr<engine::Renderer2D> m_Renderer;
    std::unique_ptr<ui::TextMeasure> m_Measure;
    std::unique_ptr<BundleTextures> m_Textures;
    std::unique_ptr<ScreenLayer> m_Screens;
    testing::BundleFolder m_Bundles;
};

// Walks one open tutorial through its five pages and past both ends. The rows build on each other:
// each starts from the page that the row before it left.
TEST_F(TutorialTest, TheStepTextAndThePageButtonsFollowThePage) {
    Boot();
    UITutorialContent* content = Content();
    ASSERT_NE(content, nullptr) << "a new player's first game start opens the tutorial";
    ASSERT_EQ(content->Messages().Count(), 5u);

    // The state expected after the press: the step text, and whether the previous and the next
    // button are enabled.
    struct Step {
        const char* press;  // null: as opened
        PressResult result;
        const char* step;
        bool prev;
        bool next;
    };
    // The button that would leave the range is disabled at either end, and pressing its operation
    // reports Unavailable without moving the page.
    const Step steps[] = {
        {nullptr, PressResult::Pressed, "1 / 5", false, true},
        {"UITutorialScreen.PreviousMessage", PressResult::Unavailable, "1 / 5", false, true},
        {"UITutorialScreen.NextMessage", PressResult::Pressed, "2 / 5", true, true},
        {"UITutorialScreen.NextMessage", PressResult::Pressed, "3 / 5", true, true},
        {"UITutorialScreen.PreviousMessage", PressResult::Pressed, "2 / 5", true, true},
        {"UITutorialScreen.NextMessage", PressResult::Pressed, "3 / 5", true, true},
        {"UITutorialScreen.NextMessage", PressResult::Pressed, "4 / 5", true, true},
        {"UITutorialScreen.NextMessage", PressResult::Pressed, "5 / 5", true, false},
        {"UITutorialScreen.NextMessage", PressResult::Unavailable, "5 / 5", true, false},
        {"UITutorialScreen.PreviousMessage", PressResult::Pressed, "4 / 5", true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press != nullptr ? std::string(s.press) + " to " + s.step : s.step);
        if (s.press != nullptr) {
            EXPECT_EQ(Press(s.press), s.result);
        }
        EXPECT_EQ(content->StepTxt().Text(), s.step);
        EXPECT_EQ(content->PrevButton().Enabled(), s.prev);
        EXPECT_EQ(content->NextButton().Enabled(), s.next);
        // The index comes from the first digit of the step text: "3 / 5" gives '3' - '1' = 2. This
        // holds for fewer than ten pages.
        const int index = s.step[0] - '1';
        EXPECT_EQ(content->CurrentIdx(), index);
        EXPECT_EQ(ShownPages(*content), std::vector<int>{index}) << "one page at a time";
    }
}

// The stock page states the rule the player's setting gives the game: a deal always reaches
// every column, empty ones too; only with unrestricted dealing can it be undone.
TEST_F(TutorialTest, TheStockPageStatesTheRuleOfThePlayersSetting) {
    struct Case {
        const char* label;
        bool unrestricted;
        const char* text;  // the key shown (no texts are installed here)
    };
    // The first setting comes back at the end, so a text that changed once and then stuck would be
    // noticed.
    const Case cases[] = {
        {"unrestricted dealing", true, "TUTORIAL_STOCK_TEXT"},
        {"restricted dealing", false, "TUTORIAL_STOCK_TEXT_NO_UNDO"},
        {"unrestricted again", true, "TUTORIAL_STOCK_TEXT"},
    };
    Boot();
    ASSERT_NE(Content(), nullptr);
    // Closes the tutorial that opened by itself; the loop needs each opening to come after its
    // change of setting.
    ASSERT_EQ(Press("UITutorialScreen.Close"), PressResult::Pressed);
    RunFor(0.6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_Run->Dispatch(ChangeUnrestrictedSetting(c.unrestricted));
        UITutorialContent* content = Open(Data(true, false));
        ASSERT_NE(content, nullptr);
        // Pages are numbered from 0, so 2 is the third page, the one about the stock. Find gives a
        // pointer to the stored page, or null if there is none.
        ui::Element* const* page = content->Messages().Find(2);
        ASSERT_NE(page, nullptr);
        auto* text = (*page)->FindAs<ui::Label>("Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text(), c.text);
        ASSERT_EQ(Press("UITutorialScreen.Close"), PressResult::Pressed);
        RunFor(0.6);
    }
}

// The player need not read to the end: closing on page one already counts as completed, and the
// mark has to survive a restart.
TEST_F(TutorialTest, ClosingOnTheFirstPageCompletesTheOnboardingForGood) {
    Boot();
    ASSERT_NE(Content(), nullptr);
    // Shows that the mark is still unset while the tutorial is open, so it must be the closing
    // that sets it.
    EXPECT_FALSE(m_Run->store->UserData().OnboardingCompleted());
    ASSERT_EQ(Press("UITutorialScreen.Close"), PressResult::Pressed);
    RunFor(1.0);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(m_Run->store->UserData().OnboardingCompleted());

    // The next run reads it back and its first game start opens nothing.
    Boot();
    EXPECT_TRUE(m_Run->store->UserData().OnboardingCompleted());
    // An empty name means that no screen is open.
    EXPECT_EQ(m_Run->TopScreen(), "") << "the tutorial does not open a second time";
}

TEST_F(TutorialTest, EveryCloseLogsHowTheWindowWasLeftOnce) {
    Boot();
    // Closes the tutorial of the first game start, so that only the openings below are counted.
    m_Run->CloseScreens();
    // One run, one opening after another: each opening's close is counted on its own.
    struct Case {
        const char* label;
        int nextPages;
        const char* close;
        std::size_t byCross;   // "CloseXTutorial" logged
        std::size_t byButton;  // "CloseButtonTutorial" logged
    };
    // Each row logs exactly one of the two events. The backdrop counts as the cross, and Play
    // closes the window from any page, not just the last.
    const Case cases[] = {
        {"play on the last page", 4, "UITutorialScreen.Play", 0, 1},
        {"the cross after playing once", 0, "UITutorialScreen.Close", 1, 0},
        {"the backdrop on the third page", 2, "UITutorialScreen.Backdrop", 1, 0},
        {"play on the first page", 0, "UITutorialScreen.Play", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Nothing is hidden, so both the play button and the cross can be pressed in every row.
        ASSERT_NE(Open(Data(false, false)), nullptr);
        for (int i = 0; i < c.nextPages; ++i)
            ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);
        // Taken just before the close, as the sink adds up over the rows; the difference is what
        // this close alone logged.
        const std::size_t cross = m_Sink.CountEvents("CloseXTutorial");
        const std::size_t button = m_Sink.CountEvents("CloseButtonTutorial");
        ASSERT_EQ(Press(c.close), PressResult::Pressed);
        RunFor(1.0);
        EXPECT_EQ(Screen(), nullptr) << "the screen closed";
        EXPECT_EQ(m_Sink.CountEvents("CloseXTutorial") - cross, c.byCross);
        EXPECT_EQ(m_Sink.CountEvents("CloseButtonTutorial") - button, c.byButton);
    }
}

// Hidden controls must be gone in two ways: not shown, and not reachable through their operations.
TEST_F(TutorialTest, TheOpenersDataDecidesWhetherPlayAndTheCrossShow) {
    Boot();
    m_Run->CloseScreens();
    struct Case {
        const char* label;
        // Null stands for an opening without data, which shows the same as data that hides
        // nothing.
        std::shared_ptr<ScreenData> data;
        bool play;
        bool cross;
    };
    const Case cases[] = {
        {"no data", nullptr, true, true},
        {"nothing hidden", Data(false, false), true, true},
        {"as the store and the settings open it", Data(true, false), false, true},
        {"the cross hidden", Data(false, true), true, false},
        {"both hidden", Data(true, true), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The table keeps its own pointer, and the opening gets a copy of it.
        UITutorialContent* content = Open(c.data);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->PlayButton().ActiveSelf(), c.play);
        EXPECT_EQ(Screen()->Window()->CloseControl()->ActiveSelf(), c.cross);
        if (!c.play) {
            EXPECT_EQ(Press("UITutorialScreen.Play"), PressResult::Unavailable);
        }
        if (!c.cross) {
            EXPECT_EQ(Press("UITutorialScreen.Close"), PressResult::Unavailable);
        }
        EXPECT_NE(Screen(), nullptr) << "a hidden control closes nothing";
        // The backdrop still closes the window with both controls hidden, and that is how every
        // row gets back to a closed screen.
        ASSERT_EQ(Press("UITutorialScreen.Backdrop"), PressResult::Pressed);
        RunFor(1.0);
        EXPECT_EQ(Screen(), nullptr);
    }
}

// The screen holds a portrait and a landscape window, each with a content of its own. The page has
// to stay the same in both, whichever of them was turned.
TEST_F(TutorialTest, ATurnOfTheDeviceKeepsThePageInBothWindows) {
    Boot();
    UITutorialScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    auto* portrait = dynamic_cast<UITutorialContent*>(screen->VWindow()->Content());
    auto* landscape = dynamic_cast<UITutorialContent*>(screen->HWindow()->Content());
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(landscape, nullptr);
    ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);
    ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);

    // The device and the UI are told separately: the first changes what later queries read, the
    // second makes the open screens react.
    auto turn = [&](DeviceOrientation o) {
        m_Run->device.SetOrientation(o);
        m_Run->ui->OnOrientationChanged(o);
        RunFor(0.5);
    };
    turn(DeviceOrientation::LandscapeLeft);
    ASSERT_EQ(screen->Window(), screen->HWindow());
    // Two presses in portrait lead to index 2, the third page. The hidden portrait window is
    // checked along with the landscape one now on show.
    for (UITutorialContent* content : {landscape, portrait}) {
        EXPECT_EQ(ShownPages(*content), std::vector<int>{2});
        EXPECT_EQ(content->StepTxt().Text(), "3 / 5");
        EXPECT_TRUE(content->PrevButton().Enabled());
    }

    // A page turned in landscape is the page the portrait window shows after the next turn,
    // without the page it showed before.
    ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);
    // Two more presses, now in landscape, lead from index 2 to index 4, the last page.
    ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);
    turn(DeviceOrientation::Portrait);
    ASSERT_EQ(screen->Window(), screen->VWindow());
    EXPECT_EQ(ShownPages(*portrait), std::vector<int>{4});
    EXPECT_EQ(portrait->StepTxt().Text(), "5 / 5");
    EXPECT_FALSE(portrait->NextButton().Enabled());
    // The portrait window's button was never pressed at the end of the pages; it has to be
    // disabled by the page taken over from landscape.
    EXPECT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Unavailable);
}

// Compares the cards in the pictures with the theme files, first for the themes a new player has,
// then after a change while the screen is open, then in the other window after a turn.
TEST_F(TutorialTest, ThePicturesShowThePlayersCardArtInBothWindows) {
    // Drawing is on because the art comes through the shared textures, which exist only then.
    Boot(540, 960, true);
    UITutorialScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    // Loads both themes by itself and compares every card: a face with the sprite for its suit and
    // rank, any other with the theme's back.
    auto expectArt = [&](const UITutorialContent& content, const std::string& frontId,
                         const std::string& backId) {
        EXPECT_FALSE(content.ArtPending());
        const std::optional<FrontCardTheme> front = LoadFrontCardTheme(frontId);
        const std::optional<BackCardTheme> back = LoadBackCardTheme(backId);
        // An assertion in a lambda leaves only the lambda; the test goes on with its next step.
        ASSERT_TRUE(front.has_value() && back.has_value()) << "the themes bundle is built";
        int faces = 0, backs = 0;
        for (const tutorial::TutorialCard* card : content.Cards()) {
            if (card->FaceUp()) {
                ++faces;
                EXPECT_EQ(card->Asset(), front->GetCardSprite(card->Suit(), card->Rank0()));
            } else {
                ++backs;
                EXPECT_EQ(card->Asset(), back->Back);
            }
        }
        // Without these two counts an empty list of cards, or one with no backs, would pass
        // unnoticed.
        EXPECT_GT(faces, 0);
        EXPECT_GT(backs, 0);
    };
    auto* portrait = dynamic_cast<UITutorialContent*>(screen->VWindow()->Content());
    auto* landscape = dynamic_cast<UITutorialContent*>(screen->HWindow()->Content());
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(landscape, nullptr);
    {
        SCOPED_TRACE("a new player's themes");
        // The ids a fresh profile starts with; a change of these defaults has to be followed here.
        expectArt(*portrait, "ft_6", "bc_25");
    }

    m_Run->store->MutableConfigData().SetThemeFront("ft_1");
    m_Run->store->MutableConfigData().SetThemeBack("bc_1");
    // The configuration is changed directly, so the open screens are told to read it again; the
    // second that follows leaves time for the art to arrive, after which ArtPending must be false.
    m_Run->ui->RefreshScreens();
    RunFor(1.0);
    {
        SCOPED_TRACE("themes chosen while it is open");
        expectArt(*portrait, "ft_1", "bc_1");
    }

    m_Run->device.SetOrientation(DeviceOrientation::LandscapeLeft);
    m_Run->ui->OnOrientationChanged(DeviceOrientation::LandscapeLeft);
    RunFor(1.2);
    {
        SCOPED_TRACE("the window turned to");
        // The landscape window was not on show when the themes changed, so this proves that it
        // does not come up with the old art.
        expectArt(*landscape, "ft_1", "bc_1");
    }
}

// The parameter is true for landscape and false for portrait.
class TutorialGolden : public TutorialTest, public ::testing::WithParamInterface<bool> {
protected:
    // Fonts and texts are set before the test body calls Boot, because the tutorial opens during
    // the boot and would be laid out without them.
    void SetUp() override {
        testing::UseGoldenFonts();
        testing::UseTexts(testing::ShippedTexts("en"));
    }
};

TEST_P(TutorialGolden, TheGoalAndTheStockPagesMatchTheirCommittedImages) {
    const bool landscape = GetParam();
    // Half the usual size, turned on its side for landscape: 960 by 540 instead of 540 by 960.
    Boot(landscape ? 960 : 540, landscape ? 540 : 960, true);
    ASSERT_NE(Content(), nullptr);
    const std::string orientation = landscape ? "landscape" : "portrait";
    testing::ExpectMatchesGolden(Render(), "tutorial_goal_" + orientation);
    ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);
    // The second press reaches index 2, the stock page; the short run after it lets the page
    // change show before the image is read.
    ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);
    RunFor(0.2);
    testing::ExpectMatchesGolden(Render(), "tutorial_stock_" + orientation);
}

INSTANTIATE_TEST_SUITE_P(Orientations, TutorialGolden, ::testing::Bool());

// In Hebrew the window is laid out from the right: the previous page's button on the right
// pointing right, the next one's on the left pointing left; the pictures keep their drawing.
TEST_F(TutorialTest, TheMovePageInHebrewMatchesItsCommittedImage) {
    testing::UseGoldenFonts();
    testing::UseTexts(testing::ShippedTexts("he"));
    Boot(540, 960, true);
    // The tutorial opened by itself before the language was changed, so it is closed and opened
    // again as a Hebrew window.
    m_Run->CloseScreens();
    // Works on the engine of the current run, so it can come only after Boot.
    ui::testing::AddEnglishAndHebrew(m_Run->engine).ChangeLanguage("he");
    ASSERT_NE(Open(Data(false, false)), nullptr);
    // Checked before the image, so a window that was not mirrored fails with a clear cause instead
    // of a difference in pixels.
    ASSERT_TRUE(m_Screens->Mirrored());
    // One press leads from the goal page to the move page.
    ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);
    RunFor(0.2);
    testing::ExpectMatchesGolden(Render(), "tutorial_move_rtl_portrait");
}

// A screen size without its orientation; the test decides which side becomes the width.
struct Ratio {
    const char* name;
    int shorter;
    int longer;
};

// The parameter holds the language code, whether the screen is landscape, and the ratio.
class TutorialTranslationFit
    : public TutorialTest,
      public ::testing::WithParamInterface<std::tuple<const char*, bool, Ratio>> {};

// German runs long and Devanagari lines run tall; every page must still fit, on a tablet, a
// wide phone and a tall one, the window inside the screen.
TEST_P(TutorialTranslationFit, EveryPageFitsItsWindow) {
    const auto [language, landscape, ratio] = GetParam();
    // Hindi needs the Devanagari face, used for regular and bold alike; German is drawn with the
    // usual pair.
    const bool hindi = std::string(language) == "hi";
    ui::SetDefaultFontPath(hindi ? LINDREL_FONT_DEVANAGARI : LINDREL_FONT_REGULAR);
    screens::SetBoldFontPath(hindi ? LINDREL_FONT_DEVANAGARI : LINDREL_FONT_BOLD);
    const Texts texts = testing::ShippedTexts(language);
    // A table that cannot be read comes back empty. Without this check the pages would show bare
    // keys, and the test would measure those instead of the translations.
    ASSERT_TRUE(texts.contains("TUTORIAL_GOAL_TEXT")) << "the table did not load";
    testing::UseTexts(texts);
    // For the ratio "ultrawide" this gives 1080 by 2400 in portrait and 2400 by 1080 in landscape.
    const int width = landscape ? ratio.longer : ratio.shorter;
    const int height = landscape ? ratio.shorter : ratio.longer;
    Boot(width, height, true);
    // The stock page has a text for each setting of unrestricted dealing.
    for (const bool unrestricted : {true, false}) {
        // Closes the tutorial opened by the boot in the first round, and the one left on its last
        // page in the second; the setting then changes with no tutorial open.
        m_Run->CloseScreens();
        RunFor(0.6);
        m_Run->Dispatch(ChangeUnrestrictedSetting(unrestricted));
        UITutorialContent* content = Open(Data(false, false));
        ASSERT_NE(content, nullptr);

        // The first page is measured as opened, and each later one after a press of the next
        // button, so a pass visits every page once.
        for (int page = 0; page < static_cast<int>(content->Messages().Count()); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1) +
                         (unrestricted ? ", unrestricted dealing" : ", restricted dealing"));
            if (page > 0) {
                ASSERT_EQ(Press("UITutorialScreen.NextMessage"), PressResult::Pressed);
            }
            RunFor(0.1);
            // Exactly one window may be on show, which is what makes front() the tutorial's.
            ASSERT_EQ(m_Screens->Shown().size(), 1u);
            WindowView& view = *m_Screens->Shown().front();
            std::vector<std::string> misfits;
            // Collected anew on every page, so a misfit is reported with the page and the setting
            // of the trace above.
            testing::CollectMisfits(view.GetCanvas().Root(), *m_Measure,
                                    view.GetCanvas().ScaleFactor(), misfits);
            EXPECT_TRUE(misfits.empty()) << ::testing::PrintToString(misfits);
            // The label check says nothing about the window itself, so its four edges are compared
            // with the screen; the lower left corner is the origin, and touching an edge is
            // allowed.
            const ui::Rect window = view.Surface().Rect().WorldRect();
            EXPECT_GE(window.Left(), 0.0f);
            EXPECT_GE(window.Bottom(), 0.0f);
            EXPECT_LE(window.Right(), static_cast<float>(width));
            EXPECT_LE(window.Top(), static_cast<float>(height));
        }
    }
}

// Two languages, two orientations and three ratios make 12 tests, with names such as
// "de_landscape_wide".
INSTANTIATE_TEST_SUITE_P(LanguagesOrientationsAndRatios, TutorialTranslationFit,
                         ::testing::Combine(::testing::Values("de", "hi"), ::testing::Bool(),
                                            ::testing::Values(Ratio{"traditional", 1536, 2048},
                                                              Ratio{"wide", 1200, 1920},
                                                              Ratio{"ultrawide", 1080, 2400})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_landscape_" : "_portrait_") +
                                    std::get<2>(info.param).name;
                         });

}  // namespace
}  // namespace quillory::lindrel
