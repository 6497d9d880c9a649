// The application's start returns once its first game is on screen, a continued game as much
// as a new player's first deal: the player's first move must not pay for spawning the cards'
// views. Run in this process, so that the test can look at the board's view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game/AppScript.h"
#include "app/game/LindrelApp.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/boardview/BoardView.h"
#include "core/config/GameConfig.h"
#include "essentials/persistence/DataFiles.h"
#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

constexpr int kFirstDeal = 343;

app::LindrelApp::Options OptionsFor(const TempFolder& data) {
    app::LindrelApp::Options options;
    options.DataDir = data.Path().string();
    options.AssetsDir = LINDREL_APP_ASSETS;
    options.DealDBPath = LINDREL_DEALDB_PATH;
    return options;
}

// The configuration and the analytics records are class-wide: the next application in this
// process starts from its own data folder.
void EndOfRun() {
    brackenkit::essentials::datafiles::Flush();
    GameConfig::Reset();
    AnalyticsSink::Shared().Clear();
}

TEST(FirstGameOnScreen, StartReturnsWithTheCardsOfTheFirstGameShown) {
    const std::vector<Move> winning = StoredWinningMoves(kFirstDeal);
    ASSERT_GE(winning.size(), 5u) << "assets/deals/DealProofs.json lacks deal 343";
    struct Case {
        std::string name;
        // Played in a run before the one looked at; none: a new player's first start.
        std::vector<Move> before;
    };
    const std::vector<Case> cases{
        {"a new player's first deal", {}},
        {"a game continued after five moves", {winning.begin(), winning.begin() + 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        std::string error;
        if (!c.before.empty()) {
            {
                app::LindrelApp first(OptionsFor(data));
                ASSERT_TRUE(first.Start(&error)) << error;
                app::AppScript session(first);
                Script script;
                script.Add("run 3");
                script.AddMoves(c.before);
                for (const std::string& line : script.Lines())
                    ASSERT_EQ(session.Execute(line), R"({"ok":true})") << line;
            }
            EndOfRun();
        }
        {
            app::LindrelApp application(OptionsFor(data));
            ASSERT_TRUE(application.Start(&error)) << error;
            const BoardView* view = application.ShownBoardView();
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->AreasShown());
            if (!c.before.empty()) {
                app::AppScript session(application);
                EXPECT_NE(session.Execute("game").find("\"moves\":5"), std::string::npos)
                    << "the game played before was not continued";
            }
        }
        EndOfRun();
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
