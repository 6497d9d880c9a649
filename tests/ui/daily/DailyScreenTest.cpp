// The daily challenges' calendar over the real store: how it opens, what its grid shows in the
// player's culture, its rewards, the committed images in every ratio class and in Hebrew and
// Japanese, and every shipped language fitting on every screen shape.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "GoldenImage.h"
#include "ScreenTexts.h"
#include "StoreScreens.h"
#include "core/daily/DailyChallengesData.h"
#include "core/daily/DayKeys.h"
#include "core/events/StoreEvents.h"
#include "interface/manager/UIConstants.h"
#include "interface/messages/UIMessageHelper.h"
#include "tests/interface/layer/TwoLanguages.h"
#include "tests/ui/screens/LanguagesAndShapes.h"
#include "ui/daily/UIDailyScreen.h"
#include "ui/rewards/UIRewardCoins.h"
#include "ui/rewards/UIRewardPick3.h"
#include "ui/rewards/UIRewardScreen.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

using Look = UIDailyCell::Look;

class DailyScreens : public testing::StoreScreens {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterDailyScreen(engine, m_Run->screenEnv);
        RegisterRewardScreen(engine, m_Run->screenEnv);
    }
    void TearDown() override {
        testing::StoreScreens::TearDown();
        testing::ResetFonts();
    }

    DailyChallengesData& Calendar() { return m_Run->store->DailyGameManager().Data(); }
    void Solve(const engine::CivilDate& day) {
        Calendar().RegisterChallengeCompleted(daykeys::DayKey(day));
    }
    // December 2026 (today is the 23rd) with eleven days solved and its first reward collected.
    void SolveElevenDaysOfDecember() {
        for (int day : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) Solve({2026, 12, day});
        Calendar().SetDailyRewardCollected(2026, 12, true, false, false);
    }
    UIDailyContent* Open() {
        m_Run->ui->QueuePush(ScreenIDs::DailyID, nullptr, std::string(Constants::DailyScreen));
        RunFor(0.6);
        auto* screen = m_Run->ui->GetScreen<UIDailyScreen>(ScreenIDs::DailyID);
        return screen != nullptr ? screen->Content() : nullptr;
    }
    Look LookOf(UIDailyContent& content, int day) {
        UIDailyCell* cell = content.DailyManager().CellOfDay(day);
        return cell != nullptr ? cell->Shown() : Look::Empty;
    }
};

TEST_F(DailyScreens, OpensOnTheNearestUnsolvedDayAtOrBeforeToday) {
    Start();
    // Today and the five days before it solved: the sixth day before today is selected.
    for (int day = 18; day <= 23; ++day) Solve({2026, 12, day});
    UIDailyContent* content = Open();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->DailyManager().SelectedDate(), (engine::CivilDate{2026, 12, 17}));
    EXPECT_EQ(LookOf(*content, 17), Look::Selected);
    EXPECT_EQ(LookOf(*content, 23), Look::Completed);
    EXPECT_EQ(LookOf(*content, 24), Look::Locked);
    EXPECT_EQ(content->SelectedText().Text(), "December 17");
    EXPECT_EQ(content->PlayButtonTxt().Text(), "SETTINGS_PLAY");
    EXPECT_EQ(content->TotalDaysCompletedTxt().Text(), "6 / 31");
}

// The grid's first column is the culture's first weekday; the cells before the first day are
// empty and those after the last day are beyond the month.
TEST_F(DailyScreens, TheGridStartsTheWeekWhereTheCultureStartsIt) {
    const struct {
        const char* language;
        engine::CivilDate month;
        int firstColumn;  // of the month's first day
        const char* firstHead;
    } cases[] = {
        // 1 December 2026 is a Tuesday.
        {"en", {2026, 12, 1}, 2, "Sun"},
        {"de", {2026, 12, 1}, 1, "Mo"},
        // 1 May 2027 is a Saturday: a Sunday-first month of 31 days takes the sixth row.
        {"en", {2027, 5, 1}, 6, "Sun"},
        {"fr", {2027, 5, 1}, 5, "lun."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.month.Month));
        Start();
        m_Run->Dispatch(ChangeLanguageEvent(c.language));
        m_Clock.Set(engine::FromLocalCivil({2027, 6, 10, 12, 0, 0, 0}));
        UIDailyContent* content = Open();
        ASSERT_NE(content, nullptr);
        // Back to the month of the case.
        while (content->DailyManager().CurrentDate().Month != c.month.Month ||
               content->DailyManager().CurrentDate().Year != c.month.Year)
            ASSERT_EQ(Press("UIDailyScreen.PrevMonth"), PressResult::Pressed);
        const UIDailyManager& grid = content->DailyManager();
        EXPECT_EQ(grid.FirstColumn(), c.firstColumn);
        EXPECT_EQ(grid.Headers().at(0).TextHeader().Text(), c.firstHead);
        const int length = engine::DaysInMonth(c.month.Year, c.month.Month);
        for (int i = 0; i < UIDailyManager::CellCount; ++i) {
            const Look expected = i < c.firstColumn                ? Look::Empty
                                  : i - c.firstColumn + 1 > length ? Look::None
                                  : i == c.firstColumn             ? Look::Selected
                                                                   : Look::Unlocked;
            EXPECT_EQ(grid.Cells()[static_cast<std::size_t>(i)].Shown(), expected) << "cell " << i;
        }
        EXPECT_EQ(grid.Cells()[static_cast<std::size_t>(c.firstColumn + length - 1)].Date().Day,
                  length);
        m_Run->CloseScreens();
        TearDown();
    }
}

TEST_F(DailyScreens, APickedDayTakesOneTapUntilTheGridIsDrawnAgain) {
    Start();
    UIDailyContent* content = Open();
    ASSERT_NE(content, nullptr);
    UIDailyCell* cell = content->DailyManager().CellOfDay(9);
    ASSERT_NE(cell, nullptr);
    int calls = 0;
    cell->SetDay({2026, 12, 9}, false, false, false, false,
                 [&](const engine::CivilDate&) { ++calls; });
    cell->Click();
    cell->Click();
    EXPECT_EQ(calls, 1);
    // Drawn again, the day takes a tap: through the calendar it selects and redraws, so the
    // next tap counts again.
    content->DailyManager().Redraw();
    ASSERT_EQ(Press("UIDailyScreen.Day9"), PressResult::Pressed);
    EXPECT_EQ(content->DailyManager().SelectedDate(), (engine::CivilDate{2026, 12, 9}));
    ASSERT_EQ(Press("UIDailyScreen.Day9"), PressResult::Pressed);
    EXPECT_EQ(Press("UIDailyScreen.Day24"), PressResult::Unavailable);
}

TEST_F(DailyScreens, TheNextMonthIsOfferedOnlyWhileAMonthFromTheSelectedDayHasCome) {
    Start();
    UIDailyContent* content = Open();
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->NextMonthBtn().ActiveSelf());
    ASSERT_EQ(Press("UIDailyScreen.PrevMonth"), PressResult::Pressed);
    EXPECT_EQ(content->Month().Text(), "November 2026");
    EXPECT_TRUE(content->NextMonthBtn().ActiveSelf());
    // 25 November is later in its month than today's day (the 23rd): a month on is tomorrow.
    ASSERT_EQ(Press("UIDailyScreen.Day25"), PressResult::Pressed);
    EXPECT_FALSE(content->NextMonthBtn().ActiveSelf());
    ASSERT_EQ(Press("UIDailyScreen.Day20"), PressResult::Pressed);
    EXPECT_TRUE(content->NextMonthBtn().ActiveSelf());
    ASSERT_EQ(Press("UIDailyScreen.NextMonth"), PressResult::Pressed);
    EXPECT_EQ(content->Month().Text(), "December 2026");
}

// Reaching 20 solved days before the calendar was opened pays the first and the second
// reward together, once; the play button of the day of the game in progress restarts it.
TEST_F(DailyScreens, TwoRewardsDueArePaidTogetherInOneRewardScreen) {
    Start();
    for (int day = 1; day <= 20; ++day) Solve({2026, 12, day});
    const int before = m_Run->store->UserData().Coins();
    UIDailyContent* content = Open();
    ASSERT_NE(content, nullptr);
    auto* reward = dynamic_cast<UIRewardScreen*>(m_Run->ui->GetTopScreen());
    ASSERT_NE(reward, nullptr);
    const RC_GameSetup& setup = GameConfig::GameSetup();
    const int amount = setup.coins_per_daily_1 + setup.coins_per_daily_2;
    EXPECT_EQ(reward->Content()->CoinsContent().Coins(), amount);
    ASSERT_EQ(Press("UIRewardScreen.Backdrop"), PressResult::Pressed);
    RunFor(0.6);
    EXPECT_EQ(m_Run->store->UserData().Coins(), before + amount);
    const DailyRewardState* state = Calendar().GetRewardState(2026, 12);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->R1_C && state->R2_C);
    EXPECT_FALSE(state->R3_C);
    EXPECT_TRUE(content->Reward(0).ActiveSelf());
    EXPECT_TRUE(content->Reward(1).ActiveSelf());
    EXPECT_FALSE(content->Reward(2).ActiveSelf());
    EXPECT_EQ(content->RewardAmount(2).Text(), "31");
    // Another month and back: nothing more is due.
    ASSERT_EQ(Press("UIDailyScreen.PrevMonth"), PressResult::Pressed);
    ASSERT_EQ(Press("UIDailyScreen.NextMonth"), PressResult::Pressed);
    RunFor(0.6);
    EXPECT_EQ(m_Run->ui->GetTopScreen(), m_Run->ui->GetScreen(ScreenIDs::DailyID));
    EXPECT_EQ(m_Run->store->UserData().Coins(), before + amount);
}

// The committed images: December with eleven days solved, today selected, in the three ratio
// classes upright and turned (half-size screens, as the other screens' images).
struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kGoldenShapes[] = {
    {"portrait_3x4", 720, 960},  {"portrait_9x16", 540, 960},  {"portrait_9x20", 432, 960},
    {"landscape_4x3", 960, 720}, {"landscape_16x9", 960, 540}, {"landscape_20x9", 960, 432},
};

class DailyGolden : public DailyScreens, public ::testing::WithParamInterface<int> {};

TEST_P(DailyGolden, TheCalendarMatchesTheCommittedImage) {
    const Shape& shape = kGoldenShapes[GetParam()];
    testing::UseGoldenFonts();
    testing::UseTexts(testing::ShippedTexts("en"));
    Start(shape.width, shape.height, true);
    SolveElevenDaysOfDecember();
    ASSERT_NE(Open(), nullptr);
    testing::ExpectMatchesGolden(Render(), std::string("daily_") + shape.name);
}

INSTANTIATE_TEST_SUITE_P(RatioClasses, DailyGolden,
                         ::testing::Range(0, static_cast<int>(std::size(kGoldenShapes))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kGoldenShapes[info.param].name);
                         });

// Hebrew: the window mirrored, the week starting on Sunday at the right, the names from the
// Hebrew calendar culture. Japanese: the CJK face and the Japanese names ("jp" read as ja-JP).
TEST_F(DailyScreens, TheCalendarInHebrewAndJapaneseMatchesItsCommittedImages) {
    const struct {
        const char* language;
        const char* regular;
        const char* bold;
    } languages[] = {{"he", LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
                     {"jp", LINDREL_FONT_CJK, LINDREL_FONT_CJK}};
    for (const auto& language : languages) {
        for (const bool landscape : {false, true}) {
            SCOPED_TRACE(std::string(language.language) + (landscape ? " landscape" : ""));
            ui::SetDefaultFontPath(language.regular);
            screens::SetBoldFontPath(language.bold);
            testing::UseTexts(testing::ShippedTexts(language.language));
            Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
            if (std::string(language.language) == "he")
                ui::testing::AddEnglishAndHebrew(m_Run->engine).ChangeLanguage("he");
            m_Run->Dispatch(ChangeLanguageEvent(language.language));
            SolveElevenDaysOfDecember();
            UIDailyContent* content = Open();
            ASSERT_NE(content, nullptr);
            EXPECT_NE(content->Month().Text().find("2026"), std::string::npos);
            testing::ExpectMatchesGolden(Render(), std::string("daily_") + language.language +
                                                       (landscape ? "_landscape" : "_portrait"));
            TearDown();
            // The textures go before the renderer that holds them.
            m_Textures.reset();
            m_Renderer.reset();
        }
    }
}

// Every shipped language fits the calendar and its reward screen on every screen shape.
using Language = testing::ShippedLanguage;
constexpr const auto& kLanguages = testing::kShippedLanguages;
constexpr Shape kShapes[] = {
    {"portrait 3:4", 1440, 1920},  {"portrait 9:16", 1080, 1920},  {"portrait 9:20", 1080, 2400},
    {"landscape 4:3", 1920, 1440}, {"landscape 16:9", 1920, 1080}, {"landscape 20:9", 2400, 1080},
};

class DailyTranslationFit : public DailyScreens,
                            public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    std::vector<std::string> Misfits() {
        return testing::ShownWindowMisfits(*m_Screens, *m_Measure);
    }
};

TEST_P(DailyTranslationFit, EveryTextOfTheCalendarFitsItsPlace) {
    const auto [languageIndex, shapeIndex] = GetParam();
    const Language& language = kLanguages[languageIndex];
    const Shape& shape = kShapes[shapeIndex];
    const testing::Texts texts = testing::ShippedTexts(language.code);
    ASSERT_FALSE(texts.empty()) << "no table for " << language.code;
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(texts);
    Start(shape.width, shape.height, true);
    m_Run->Dispatch(ChangeLanguageEvent(language.code));
    // Twenty days solved: the calendar opens with its reward screen over it.
    for (int day = 1; day <= 20; ++day) Solve({2026, 12, day});
    UIDailyContent* content = Open();
    ASSERT_NE(content, nullptr);
    const std::vector<std::string> misfits = Misfits();
    EXPECT_TRUE(misfits.empty()) << language.code << ", " << shape.name << ": "
                                 << ::testing::PrintToString(misfits);
    ASSERT_EQ(Press("UIRewardScreen.Collect"), PressResult::Pressed);
    RunFor(0.6);
    // September has the longest month name in many languages.
    for (int month = 12; month > 9; --month)
        ASSERT_EQ(Press("UIDailyScreen.PrevMonth"), PressResult::Pressed);
    const std::vector<std::string> september = Misfits();
    EXPECT_TRUE(september.empty()) << language.code << ", " << shape.name
                                   << ", September: " << ::testing::PrintToString(september);

    // The reward screen's other views: the daily gift's chest with a card turned, and a theme.
    m_Run->CloseScreens();
    m_Run->Settle();
    UIMessageHelper::ShowPick3Offer();
    RunFor(UIRewardPick3::OpenSeconds + 0.2);
    ASSERT_EQ(Press("UIRewardScreen.Card0"), PressResult::Pressed);
    RunFor(0.3);
    const std::vector<std::string> chest = Misfits();
    EXPECT_TRUE(chest.empty()) << language.code << ", " << shape.name
                               << ", chest: " << ::testing::PrintToString(chest);
    m_Run->CloseScreens();
    m_Run->Settle();
    UIMessageHelper::ShowThemeOffer("bg_2");
    RunFor(0.6);
    const std::vector<std::string> theme = Misfits();
    EXPECT_TRUE(theme.empty()) << language.code << ", " << shape.name
                               << ", theme: " << ::testing::PrintToString(theme);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, DailyTranslationFit,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kLanguages))),
                       ::testing::Range(0, static_cast<int>(std::size(kShapes)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        std::string name = std::string(kLanguages[std::get<0>(info.param)].code) + "_" +
                           kShapes[std::get<1>(info.param)].name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace quillory::lindrel
