// When the game flow opens the app rater: after a win, once the player has not rated and the
// remote rule's sessions and wins are reached, through the headless application.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

struct OpeningCase {
    const char* name;
    int winsWanted;      // the remote rule's games_played
    const char* before;  // a line run before the game is won (empty: none)
    bool opens;
};

class AppRaterOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(AppRaterOpening, FollowsTheVictoryScreenOnlyWhenTheRuleAllowsAndThePlayerHasNotRated) {
    const OpeningCase& c = GetParam();
    const std::vector<Move> moves = StoredWinningMoves(343);
    ASSERT_FALSE(moves.empty()) << "assets/deals/DealProofs.json lacks deal 343";
    TempFolder data;
    TempFolder files;
    const std::string config = (files.Path() / "remote.json").string();
    // The notification request, which the rater takes the place of, is due at the first win.
    std::ofstream(config)
        << json{{"app_rater",
                 {{"availability_conditions", {{"session", 1}, {"games_played", c.winsWanted}}}}},
                {"local_push",
                 {{"availability_conditions", {{"session", 1}, {"games_played", 1}}}}}}
               .dump();

    Script script;
    script.Add("run 3");
    script.Add("press UITutorialScreen.Close");
    script.Add("run 1");
    if (*c.before != '\0') script.Add(c.before);
    script.AddMoves(moves);
    script.Add("run 2");
    const std::size_t hide = script.Add("press WinAnimationRenderer.Hide");
    // The celebration's exit and the victory screen, then the second the checks wait.
    script.Add("run 1");
    const std::size_t victory = script.Add("screens");
    script.Add("run 1.5");
    const std::size_t after = script.Add("screens");
    const std::size_t records = script.Add("records");
    const AppRun run = RunAppWithArgs({"--headless", "--data-dir", data.Path().string(),
                                       "--remote-config", config, "--script", "@SCRIPT"},
                                      script.Lines());
    ASSERT_EQ(run.exitCode, 0) << run.errorText;
    ASSERT_EQ(run.lines.size(), script.Lines().size()) << run.errorText;
    ASSERT_EQ(run.Answer(hide), json::parse(R"({"ok":true})")) << "the game was not won";
    EXPECT_EQ(run.Answer(victory)["stack"], json::parse(R"(["UIVictoryScreen"])"));
    const auto stack = run.Answer(after)["stack"].get<std::vector<std::string>>();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "UIAppRaterScreen"), c.opens ? 1 : 0)
        << ::testing::PrintToString(stack);
    if (c.opens) {
        EXPECT_EQ(stack.front(), "UIAppRaterScreen");
    }
    // The rater opens instead of the notification request, never beside it.
    EXPECT_EQ(run.Answer(records)["user"]["_SeenPush"], !c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AppRaterOpening,
    ::testing::Values(OpeningCase{"AFirstWinTheRuleAllows", 1, "", true},
                      OpeningCase{"APlayerWhoHasRated", 1,
                                  R"(dispatch UserRatedAppEvent {"Stars":4})", false},
                      OpeningCase{"ARuleThatWantsTwoWins", 2, "", false}),
    [](const ::testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillory::lindrel::testing
