// How the shop and the watch-ad window look, and that their texts fit in every shipped language
// on every screen shape.

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "interface/manager/UIConstants.h"
#include "tests/ui/screens/GoldenImage.h"
#include "tests/ui/screens/LanguagesAndShapes.h"
#include "tests/ui/screens/ScreenTexts.h"
#include "tests/ui/screens/StoreScreens.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/WindowView.h"
#include "ui/shop/UIShopScreen.h"
#include "ui/shop/UIWatchScreen.h"

namespace quillory::lindrel {
namespace {

// Opens the shop and the watch-ad window in a running set of screens and checks them in two ways:
// against committed images, and by asking whether their texts fit. The shared fixture registers
// both screens and offers Open and Misfits. ShopGolden fixes the fonts and the English texts in
// SetUp, while ShopFit takes them from its language parameter. In both, fonts and texts are chosen
// before Start, and Start comes before Open, which needs the running m_Run.
class ShopScreens : public testing::StoreScreens {
protected:
    void RegisterMoreScreens(engine::Engine& engine) override {
        RegisterShopScreen(engine, m_Run->screenEnv);
        RegisterWatchAdScreen(engine, m_Run->screenEnv);
    }
    // Fonts are set through free functions, not fixture members, so they would outlast the test
    // object. Resetting them keeps one test's language fonts out of the next test.
    void TearDown() override {
        testing::StoreScreens::TearDown();
        testing::ResetFonts();
    }
    // The push is only queued, so frames have to run before the window can be found as the top
    // screen or measured.
    void Open(const ScreenID& id, std::string_view asset) {
        m_Run->ui->QueuePush(id, nullptr, std::string(asset));
        RunFor(0.6);
    }
    // Returns a description of what does not fit; an empty list means success.
    std::vector<std::string> Misfits() {
        return testing::ShownWindowMisfits(*m_Screens, *m_Measure);
    }
};

class ShopGolden : public ShopScreens, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        testing::UseGoldenFonts();
        testing::UseTexts(testing::ShippedTexts("en"));
    }
};

TEST_P(ShopGolden, TheShopMatchesTheCommittedImage) {
    const bool landscape = GetParam();
    // The parameter swaps the two sides: true gives 960 x 540, false gives 540 x 960.
    Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
    Open(ScreenIDs::ShopID, Constants::ShopScreen);
    auto* shop = dynamic_cast<UIShopScreen*>(m_Run->ui->GetTopScreen());
    // An assertion rather than an expectation, because the next lines dereference the screen.
    ASSERT_NE(shop, nullptr);
    // The packs of the built-in configuration, the new player's balances, no ad ready.
    EXPECT_EQ(shop->Content()->InGameElements()[1]->PriceTxt().Text(), "800");
    EXPECT_EQ(shop->Content()->CoinsTxt().Text(), "100");
    EXPECT_EQ(shop->Content()->WandsTxt().Text(), "2");
    // The expected text is looked up in the shipped English table, so rewording NO_AD there does
    // not break this check.
    EXPECT_EQ(shop->Content()->WatchAdElement().StateTxt().Text(),
              testing::ShippedTexts("en").at("NO_AD"));
    // The text checks above do not stop the test, so the image is compared even when one of them
    // fails.
    testing::ExpectMatchesGolden(Render(), landscape ? "shop_landscape" : "shop_portrait");
}

TEST_P(ShopGolden, TheWatchAdWindowMatchesTheCommittedImage) {
    const bool landscape = GetParam();
    Start(landscape ? 960 : 540, landscape ? 540 : 960, true);
    Open(ScreenIDs::WatchAdID, Constants::WatchAdScreen);
    ASSERT_NE(dynamic_cast<UIWatchScreen*>(m_Run->ui->GetTopScreen()), nullptr);
    testing::ExpectMatchesGolden(Render(), landscape ? "watch_ad_landscape" : "watch_ad_portrait");
}

INSTANTIATE_TEST_SUITE_P(Orientations, ShopGolden, ::testing::Bool());

using Language = testing::ShippedLanguage;
// A reference keeps the array type, which std::size needs when the suite is instantiated below.
constexpr const auto& kLanguages = testing::kShippedLanguages;

// The screen shapes of the three ratio classes (3:4, 9:16, 9:20), upright and turned.
using Shape = testing::ScreenShape;
constexpr const auto& kShapes = testing::kScreenShapes;

class ShopFit : public ShopScreens, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Every text of both windows fits its place at its smallest size at most, and the window stays
// on the screen, in every shipped language on every shape.
TEST_P(ShopFit, EveryTextFitsItsPlace) {
    // The order, language then shape, must match the order of the ranges given to Combine.
    const auto [languageIndex, shapeIndex] = GetParam();
    const Language& language = kLanguages[languageIndex];
    const Shape& shape = kShapes[shapeIndex];
    const testing::Texts texts = testing::ShippedTexts(language.code);
    ASSERT_FALSE(texts.empty()) << "no table for " << language.code;
    ui::SetDefaultFontPath(language.regular);
    screens::SetBoldFontPath(language.bold);
    testing::UseTexts(texts);
    Start(shape.width, shape.height, true);
    // Both pairs must deduce the same type, or the braced list does not compile.
    for (const auto& [id, asset] : {std::pair{&ScreenIDs::ShopID, Constants::ShopScreen},
                                    std::pair{&ScreenIDs::WatchAdID, Constants::WatchAdScreen}}) {
        Open(*id, asset);
        const std::vector<std::string> misfits = Misfits();
        EXPECT_TRUE(misfits.empty()) << language.code << ", " << shape.name << ", " << asset << ": "
                                     << ::testing::PrintToString(misfits);
        // The first window is gone before the second opens, so the two are not measured on top of
        // each other.
        m_Run->CloseScreens();
        m_Run->Settle();
    }
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, ShopFit,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kLanguages))),
                       ::testing::Range(0, static_cast<int>(std::size(kShapes)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        std::string name = std::string(kLanguages[std::get<0>(info.param)].code) + "_" +
                           kShapes[std::get<1>(info.param)].name;
        // Test names may hold only letters, digits and underscores and must be unique: "a-b"
        // becomes "a_b". The cast is needed because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace quillory::lindrel
