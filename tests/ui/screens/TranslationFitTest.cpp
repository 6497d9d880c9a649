#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GoldenImage.h"
#include "StoreScreens.h"
#include "ui/layer/Label.h"
#include "ui/manager/ScreenData.h"
#include "ui/manager/UIConstants.h"
#include "ui/messages/UIMessageHelper.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/UIGamesScreen.h"
#include "ui/screens/UIMenuScreen.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// Long translations of the screens' keys: German words run long, Devanagari lines run tall.
const Texts& German() {
    static const Texts texts{
        {"NO_AD", "Gerade kein Video verfügbar"},
        {"TRY_LATER", "Im Moment ist kein Video verfügbar. Bitte versuche es später noch einmal."},
        {"BT_CLOSE", "Schließen"},
        {"BT_NEWGAME", "Neues Spiel"},
        {"NEW_GAME_MSG",
         "Ein neues Spiel beginnen? Das laufende Spiel wird als verloren gewertet."},
        {"YES", "Ja"},
        {"NO", "Nein"},
        {"BT_CANCEL", "Abbrechen"},
        {"WELL_DONE", "GUT GEMACHT"},
        {"MOVES", "Züge"},
        {"TIME", "Zeit"},
        {"SCORE", "Punkte"},
        {"BEST", "Bestwert"},
        {"NEW_RECORD", "Neuer Rekord"},
        {"TOTAL", "Verdiente Münzen"},
        {"GET_COINS", "Hol dir {0} zusätzliche Münzen"},
        {"BT_CONTINUE", "Nächste Herausforderung"},
        {"DAILY_CHALLENGE", "Tägliche Herausforderung"},
        {"MENU", "Menü"},
        {"LEVEL", "Stufe"},
        {"NEXT_LVL_XP_MSG", "Gewinne noch {0} Spiele, um die nächste Stufe zu erreichen"},
        {"BT_REPLAY", "Dieses Spiel wiederholen"},
        {"GOALS", "Heutige Ziele"},
        {"MORE_GAMES", "Weitere Spiele"},
    };
    return texts;
}

const Texts& Hindi() {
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

// Every shown label whose text does not fit its rectangle even at its smallest size.
void CollectMisfits(const ui::Element& e, ui::TextMeasure& measure, float scale,
                    std::vector<std::string>& misfits) {
    if (!e.ActiveSelf()) return;
    if (const auto* label = dynamic_cast<const ui::Label*>(&e); label && !label->Text().empty())
        if (!label->ComputeLayout(measure, scale).fits)
            misfits.push_back(label->Name() + " \"" + label->Text() + "\"");
    for (const auto& child : e.Children()) CollectMisfits(*child, measure, scale, misfits);
}

struct Language {
    const char* name;
    const Texts* texts;
    const char* regular;
    const char* bold;
};

class TranslationFit : public testing::StoreScreens,
                       public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterMenuScreen(engine);
        RegisterGamesScreen(engine);
    }
    void TearDown() override {
        testing::StoreScreens::TearDown();
        ui::SetDefaultFontPath({});
        screens::SetBoldFontPath({});
    }
    std::vector<std::string> Misfits() {
        std::vector<std::string> misfits;
        for (WindowView* view : m_Screens->Shown())
            CollectMisfits(view->GetCanvas().Root(), *m_Measure, view->GetCanvas().ScaleFactor(),
                           misfits);
        return misfits;
    }
};

TEST_P(TranslationFit, EveryTextOfTheScreensFitsItsPlace) {
    const Language languages[] = {
        {"German", &German(), LINDREL_FONT_REGULAR, LINDREL_FONT_BOLD},
        {"Hindi", &Hindi(), LINDREL_FONT_DEVANAGARI, LINDREL_FONT_DEVANAGARI},
    };
    const auto [languageIndex, landscape] = GetParam();
    const Language& language = languages[languageIndex];
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(*language.texts);
    Start(landscape ? 1920 : 1080, landscape ? 1080 : 1920, true);

    auto expectFits = [&](const char* screen) {
        const std::vector<std::string> misfits = Misfits();
        EXPECT_TRUE(misfits.empty())
            << language.name << ", " << screen << ": " << ::testing::PrintToString(misfits);
    };
    ASSERT_NE(Win(1212, 3754.0f), nullptr);
    expectFits("victory");
    ASSERT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
    RunFor(1.0);
    m_Run->CloseScreens();
    m_Run->Settle();

    m_Run->ui->QueuePush(ScreenIDs::MenuID, nullptr, std::string(Constants::MenuScreen));
    RunFor(0.6);
    expectFits("menu");
    ASSERT_EQ(Press("UIMenuScreen.NewGame"), PressResult::Pressed);
    RunFor(0.6);
    expectFits("new-game confirmation over the menu");
    m_Run->CloseScreens();

    UIMessageHelper::ShowAdUnavailable();
    RunFor(0.6);
    expectFits("ad-unavailable message");
    m_Run->CloseScreens();

    m_Run->ui->QueuePush(ScreenIDs::GamesID, nullptr, std::string(Constants::GamesScreen));
    RunFor(0.6);
    expectFits("more games");
}

// How the victory screen and a confirmation look in Hindi: conjuncts and vowel signs formed,
// nothing cut at the half-size screen of the other golden images.
TEST_F(TranslationFit, HindiScreensMatchTheirCommittedImages) {
    ui::SetDefaultFontPath(LINDREL_FONT_DEVANAGARI);
    screens::SetBoldFontPath(LINDREL_FONT_DEVANAGARI);
    testing::UseTexts(Hindi());
    Start(540, 960, true);
    ASSERT_NE(Win(212, 754.0f), nullptr);
    RunFor(1.0);
    testing::ExpectMatchesGolden(Render(), "victory_hindi_portrait");
    ASSERT_EQ(Press("UIVictoryScreen.NewGame"), PressResult::Pressed);
    RunFor(1.0);
    m_Run->CloseScreens();
    UIMessageHelper::ShowStartNewGameConfirmation([](UIMessageResponse) {});
    RunFor(0.6);
    testing::ExpectMatchesGolden(Render(), "message_options_hindi_portrait");
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndOrientations, TranslationFit,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool()));

}  // namespace
}  // namespace quillory::lindrel
