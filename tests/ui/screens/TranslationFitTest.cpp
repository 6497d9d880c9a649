/*
 * Checks that translated texts fit the real screens, by measuring in every shipped language and
 * screen shape and by comparing Hindi screens with committed images. The fixture adds the menu and
 * games screens to the store run. Each test sets the fonts and the texts first, then calls Start,
 * then opens one screen after another and lets it settle before looking at it. Fonts are global,
 * so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "GoldenImage.h"
#include "ScreenTexts.h"
#include "StoreScreens.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/messages/UIMessageHelper.h"
#include "tests/ui/screens/LanguagesAndShapes.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/UIGamesScreen.h"
#include "ui/screens/UIMenuScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

using testing::Texts;

// Long Hindi translations of the screens' keys, for the committed images: Devanagari lines run
// tall.
const Texts& Hindi() {
    // Built once and kept until the program ends, so the reference handed out stays valid across
    // tests.
    static const Texts texts{
        {"NO_AD", "अभी कोई वीडियो नहीं"},
        {"TRY_LATER", "अभी देखने के लिए कोई वीडियो उपलब्ध नहीं है। कृपया बाद में फिर से प्रयास करें।"},
        {"BT_CLOSE", "बंद करें"},
        {"BT_NEWGAME", "नया खेल"},
        {"NEW_GAME_MSG", "नया खेल शुरू करें? चल रहा खेल हारा हुआ माना जाएगा।"},
        {"YES", "हाँ"},
        {"NO", "नहीं"},
        {"BT_CANCEL", "रद्द करें"},
        {"WELL_DONE", "बहुत बढ़िया!"},
        {"MOVES", "चालें"},
        {"TIME", "समय"},
        {"SCORE", "अंक"},
        {"BEST", "सर्वश्रेष्ठ"},
        {"NEW_RECORD", "नया रिकॉर्ड"},
        {"TOTAL", "कमाए गए सिक्के"},
        {"WIN_COINS", "जीत"},
        {"GET_COINS", "{0} और सिक्के पाएँ"},
        {"BT_CONTINUE", "अगली चुनौती"},
        {"DAILY_CHALLENGE", "दैनिक चुनौती"},
        {"MENU", "मेनू"},
        {"LEVEL", "स्तर"},
        {"NEXT_LVL_XP_MSG", "अगले स्तर तक पहुँचने के लिए {0} और खेल जीतें"},
        {"BT_REPLAY", "यह खेल दोबारा खेलें"},
        {"GOALS", "आज के लक्ष्य"},
        {"MORE_GAMES", "और खेल"},
    };
    return texts;
}

using Language = testing::ShippedLanguage;
constexpr const auto& kLanguages = testing::kShippedLanguages;

// The screen shapes of the three ratio classes (3:4, 9:16, 9:20), upright and turned.
using Shape = testing::ScreenShape;
constexpr const auto& kShapes = testing::kScreenShapes;

// The parameter is a pair of indices, into kLanguages and then kShapes. The Hindi test below uses
// the same fixture through TEST_F and has no parameter, so GetParam must not be called from the
// shared methods.
class TranslationFit : public testing::StoreScreens,
                       public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterMenuScreen(engine, m_Run->screenEnv);
        RegisterGamesScreen(engine, m_Run->screenEnv);
    }
    void TearDown() override {
        testing::StoreScreens::TearDown();
        testing::ResetFonts();
    }
    // Covers every window shown at the moment, so with a confirmation over the menu both are
    // measured.
    std::vector<std::string> Misfits() {
        return testing::ShownWindowMisfits(*m_Screens, *m_Measure);
    }
};

// Every text of the screens fits its place in every language the game ships, at its smallest
// size at most, on every screen shape; a text that does not fit is cut or runs over its
// neighbours on a player's screen.
TEST_P(TranslationFit, EveryTextOfTheScreensFitsItsPlace) {
    const auto [languageIndex, shapeIndex] = GetParam();
    const Language& language = kLanguages[languageIndex];
    const Shape& shape = kShapes[shapeIndex];
    const Texts texts = testing::ShippedTexts(language.code);
    // A missing table would leave nothing to measure in this language, so the test stops here
    // instead of passing on texts that are not the language's own.
    ASSERT_FALSE(texts.empty()) << "no table for " << language.code;
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(texts);
    // Drawing is on because only the renderer's measure knows the real widths of the language's
    // font; fixed advances would say nothing about the fit.
    Start(shape.width, shape.height, true);

    // Expects rather than asserts, so one run reports the misfits of all the screens; the message
    // names the language, the shape and the screen.
    auto expectFits = [&](const char* screen) {
        const std::vector<std::string> misfits = Misfits();
        EXPECT_TRUE(misfits.empty()) << language.code << ", " << shape.name << ", " << screen
                                     << ": " << ::testing::PrintToString(misfits);
    };
    // Large values make long texts: 1212 moves, and 3754 seconds, which is 1 hour, 2 minutes and
    // 34 seconds.
    ASSERT_NE(Win(1212, 3754.0f), nullptr);
    expectFits("victory");
    ASSERT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
    RunFor(1.0);
    // Clears whatever the new game left open, so that the menu is measured without another window
    // around.
    m_Run->CloseScreens();
    m_Run->Settle();

    m_Run->ui->QueuePush(ScreenIDs::MenuID, nullptr, std::string(Constants::MenuScreen));
    RunFor(0.6);
    expectFits("menu");
    ASSERT_EQ(Press("UIMenuScreen.NewGame"), PressResult::Pressed);
    RunFor(0.6);
    expectFits("new-game confirmation over the menu");
    m_Run->CloseScreens();

    // Each entry opens one message by the helper the game uses. The names serve only the failure
    // text, and the empty callbacks do because no message is answered here.
    const std::pair<const char*, std::function<void()>> messages[] = {
        {"ad unavailable",
         [] {
             UIMessageHelper::ShowAdUnavailable();
         }},
        {"setting changed",
         [] {
             UIMessageHelper::ShowSettingChanged(true);
         }},
        {"buy theme",
         [] {
             UIMessageHelper::ShowBuyThemeConfirmation(300, {});
         }},
        {"not enough coins",
         [] {
             UIMessageHelper::ShowNotEnoughCoins({});
         }},
        {"not enough coins in the shop",
         [] {
             UIMessageHelper::ShowNotEnoughCoinsInShop({});
         }},
        {"magic wand",
         [] {
             UIMessageHelper::ShowMagicWandInfo({});
         }},
        {"replay",
         [] {
             UIMessageHelper::ShowRestartGameConfirmation({});
         }},
        {"new game",
         [] {
             UIMessageHelper::ShowStartNewGameConfirmation({});
         }},
        {"reset statistics",
         [] {
             UIMessageHelper::ShowRestartStatsConfirmation({});
         }},
    };
    // Every message is closed and settled before the next one opens; otherwise a misfit of the
    // earlier window would be reported under the later name.
    for (const auto& [name, show] : messages) {
        show();
        RunFor(0.6);
        expectFits(name);
        m_Run->CloseScreens();
        m_Run->Settle();
    }

    m_Run->ui->QueuePush(ScreenIDs::GamesID, nullptr, std::string(Constants::GamesScreen));
    RunFor(0.6);
    expectFits("more games");
}

// How the victory screen and a confirmation look in Hindi: conjuncts and vowel signs formed,
// nothing cut at the half-size screen of the other golden images.
TEST_F(TranslationFit, HindiScreensMatchTheirCommittedImages) {
    // One Devanagari face serves for both the regular and the bold text. It is set before Start,
    // as the texts are, so the first layout already uses it.
    ui::SetDefaultFontPath(LINDREL_FONT_DEVANAGARI);
    screens::SetBoldFontPath(LINDREL_FONT_DEVANAGARI);
    testing::UseTexts(Hindi());
    Start(540, 960, true);
    // Fixed values keep the image the same from run to run; 754 seconds is 12 minutes and 34
    // seconds.
    ASSERT_NE(Win(212, 754.0f), nullptr);
    RunFor(1.0);
    testing::ExpectMatchesGolden(Render(), "victory_hindi_portrait");
    ASSERT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
    RunFor(1.0);
    m_Run->CloseScreens();
    // Opened directly instead of from the menu, so the confirmation stands alone in the image. Its
    // answer is ignored.
    UIMessageHelper::ShowStartNewGameConfirmation([](UIMessageResponse) {});
    RunFor(0.6);
    testing::ExpectMatchesGolden(Render(), "message_options_hindi_portrait");
}

// Makes one test for each pair of language and shape; the ranges follow the sizes of the two
// tables, so a new entry is tested without a change here.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, TranslationFit,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kLanguages))),
                       ::testing::Range(0, static_cast<int>(std::size(kShapes)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        std::string name = std::string(kLanguages[std::get<0>(info.param)].code) + "_" +
                           kShapes[std::get<1>(info.param)].name;
        // GoogleTest accepts only letters, digits and underscores in these names, so any other
        // character is replaced; a code such as "pt-BR" would become "pt_BR".
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace quillory::lindrel
