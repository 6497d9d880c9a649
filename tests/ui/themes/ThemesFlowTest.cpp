// The themes screen in the running application, driven through its script protocol: buying a
// theme with exactly its price and one coin short, choosing an owned one, and the thumbnails.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "core/boardview/BoardView.h"
#include "core/boardview/CardView.h"
#include "core/config/GameConfig.h"
#include "core/images/ImageProvider.h"
#include "core/store/LindrelStore.h"
#include "engine/core/SceneObject.h"
#include "tests/e2e/app/FlowScripts.h"
#include "tests/e2e/app/InProcessApp.h"
#include "ui/themes/UIThemesScreen.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

class ThemesFlow : public InProcessApp {
protected:
    // Past the new player's tutorial, with the themes screen open over the first deal.
    UIThemesContent* OpenThemes() {
        Answer("run 3");
        CloseScreens();
        Answer("run 1");
        EXPECT_EQ(Answer("open UIThemesScreen"), json::parse(R"({"ok":true})"));
        Answer("run 1");
        auto* screen = Top<UIThemesScreen>();
        return screen != nullptr ? screen->Content() : nullptr;
    }
    int Coins() { return Answer("records")["user"]["_Coins"].get<int>(); }
    std::vector<std::string> Unlocked() {
        const json records = Answer("records");
        return records["user"]["_UnlockedThemes"].get<std::vector<std::string>>();
    }
    static bool Has(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // A card of the board as drawn: its face's and its back's image assets.
    const CardView* SomeCard() {
        LindrelStore* store = m_App->Store();
        if (store == nullptr || store->CurrentBoard() == nullptr) return nullptr;
        auto* view = store->CurrentBoard()->Object().GetComponent<BoardView>();
        for (int id = 0; view != nullptr && id < 104; ++id)
            if (const CardView* card = view->FindCardView(id)) return card;
        return nullptr;
    }
};

// A new player has 100 coins; "bg_8" costs 100.
TEST_F(ThemesFlow, AThemeIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
    struct Case {
        int coinsTaken;  // spent before the screen opens
        bool bought;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.bought ? "exactly the price" : "one coin short");
        StartAfresh();
        if (c.coinsTaken > 0) Answer(Dispatch("AddCoinsEvent", {{"Amount", -c.coinsTaken}}));
        UIThemesContent* content = OpenThemes();
        ASSERT_NE(content, nullptr);
        UIThemeElement* element = content->Find("bg_8");
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(element->Cost(), 100);
        EXPECT_TRUE(element->Locked());
        EXPECT_TRUE(element->Price().ActiveSelf()) << "the price shows while not owned";
        EXPECT_EQ(element->CoinsValueTxt().Text(), "100");
        const int before = Coins();
        ASSERT_EQ(before, 100 - c.coinsTaken);
        Answer("events");

        Press("UIThemesScreen.SelectItem.bg_8");
        Answer("run 1");
        const std::vector<std::string> asked = Stack();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), c.bought ? "MessageBuyTheme" : "MessageConfirmation")
            << "the buy question, or the message that the coins are short";
        EXPECT_EQ(Coins(), before) << "nothing is spent before the answer";
        Press(c.bought ? "UIMessageScreen.YesClick" : "UIMessageScreen.NoClick");
        Answer("run 3");

        EXPECT_EQ(Stack(), std::vector<std::string>{"UIThemesScreen"});
        const json records = Answer("records");
        EXPECT_EQ(Coins(), c.bought ? 0 : before);
        EXPECT_EQ(Has(Unlocked(), "bg_8"), c.bought);
        EXPECT_EQ(records["config"]["_CurBGTheme"], c.bought ? "bg_8" : "bg_1");
        EXPECT_EQ(element->Locked(), !c.bought);
        EXPECT_EQ(element->Selected(), c.bought) << "the marks follow the store's refresh";
        EXPECT_EQ(content->Find("bg_1")->Selected(), !c.bought);
        const json events = Answer("events");
        EXPECT_EQ(EventsNamed(events, "BuyTheme").size(), c.bought ? 1u : 0u);
    }
}

// An owned theme is applied at once, with no question: the settings, the marks, and for the
// cards the board's drawing.
TEST_F(ThemesFlow, AnOwnedThemeIsAppliedAtOnce) {
    struct Case {
        const char* id;
        const char* setting;
        const char* art;  // the board's image folder of the theme; none for a background
    };
    const Case cases[] = {
        {"ft_1", "_CurFrontCardTheme", "art/ft_1/"},
        {"bc_26", "_CurBackCardTheme", "art/bc_26/"},
        {"bg_16", "_CurBGTheme", nullptr},
    };
    UIThemesContent* content = OpenThemes();
    ASSERT_NE(content, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UIThemeElement* element = content->Find(c.id);
        ASSERT_NE(element, nullptr);
        ASSERT_FALSE(element->Locked()) << "a free theme is owned from the first start";
        ASSERT_FALSE(element->Selected());
        const int coins = Coins();
        Press(std::string("UIThemesScreen.SelectItem.") + c.id);
        Answer("run 1");
        EXPECT_EQ(Stack(), std::vector<std::string>{"UIThemesScreen"}) << "nothing is asked";
        EXPECT_EQ(Answer("records")["config"][c.setting], c.id);
        EXPECT_EQ(Coins(), coins);
        EXPECT_TRUE(element->Selected());
        EXPECT_TRUE(element->Mark().ActiveSelf());
        int selected = 0;
        for (const auto& other : content->Themes(element->Category()))
            selected += other->Selected();
        EXPECT_EQ(selected, 1) << "one selected theme per category";
        if (c.art != nullptr) {
            const CardView* card = SomeCard();
            ASSERT_NE(card, nullptr);
            const std::string& asset = std::string(c.setting) == "_CurBackCardTheme"
                                           ? card->Back().Asset
                                           : card->Front().Asset;
            EXPECT_EQ(asset.rfind(c.art, 0), 0u) << asset;
        }
    }
}

// Every theme's thumbnail is made, headless as well, at most as large as its place.
TEST_F(ThemesFlow, EveryThumbnailIsMadeForItsPlace) {
    UIThemesContent* content = OpenThemes();
    ASSERT_NE(content, nullptr);
    // The worker decodes in real time while the headless frames take almost none: frames go on
    // with short waits between them.
    for (int i = 0; i < 2000 && content->ThumbnailsPending(); ++i) {
        Answer("run 0.02");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(content->ThumbnailsPending());
    int elements = 0;
    for (const ThemeCategory category :
         {ThemeCategory::BG, ThemeCategory::Front, ThemeCategory::Back}) {
        for (const auto& element : content->Themes(category)) {
            SCOPED_TRACE(element->ThemeID());
            ++elements;
            const ProvidedPicture* picture = element->Picture();
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(picture->Ready);
            EXPECT_FALSE(picture->Failed);
            const ui::Vec2 size = UIThemeElement::Size(category, true);
            EXPECT_GT(picture->Width, 0);
            EXPECT_LE(picture->Width, size.x);
            EXPECT_LE(picture->Height, size.y);
        }
    }
    const RC_Themes& themes = GameConfig::Themes();
    EXPECT_EQ(elements, static_cast<int>(themes.backgrounds.size() + themes.front_cards.size() +
                                         themes.back_cards.size()));
}

}  // namespace
}  // namespace quillory::lindrel::testing
