// Continuing after a restart through the headless application: the game comes back exactly as
// the player left it — position, score, counters and undo history — and a deal left before its
// first move is dealt again rather than replaced.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/app/AppRunner.h"
#include "tests/e2e/app/FlowScripts.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

constexpr int kFirstDeal = 343;

// The winning moves of the first deal up to and including the first stock deal.
std::vector<Move> MovesThroughFirstStockDeal() {
    std::vector<Move> moves = StoredWinningMoves(kFirstDeal);
    auto deal = std::find_if(moves.begin(), moves.end(),
                             [](const Move& m) { return m.Type == MoveType::StockToTableau; });
    if (deal != moves.end()) moves.erase(deal + 1, moves.end());
    return moves;
}

void ExpectSameGame(const json& continued, const json& left) {
    EXPECT_EQ(continued["dealID"], left["dealID"]);
    EXPECT_EQ(continued["suits"], left["suits"]);
    EXPECT_EQ(continued["position"], left["position"]);
    for (const char* field :
         {"score", "moves", "undos", "wands", "stock", "foundation", "history", "progress"})
        EXPECT_EQ(continued["summary"][field], left["summary"][field]) << field;
}

TEST(ContinueFlow, ARestartShowsThePositionThePlayerLeftWithItsScoreCountersAndHistory) {
    const std::vector<Move> winning = StoredWinningMoves(kFirstDeal);
    ASSERT_GE(winning.size(), 13u);
    const std::vector<Move> throughDeal = MovesThroughFirstStockDeal();
    ASSERT_EQ(throughDeal.back().Type, MoveType::StockToTableau);
    struct Case {
        std::string name;
        std::vector<Move> moves;
    };
    const std::vector<Case> cases{
        {"thirteen moves", std::vector<Move>(winning.begin(), winning.begin() + 13)},
        {"a stock deal last", throughDeal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        Script first;
        first.Add("run 3");
        const auto played = first.AddMoves(c.moves);
        const std::size_t left = first.Add("game");
        AppRun before = RunApp(data.Path(), first.Lines());
        ASSERT_EQ(before.exitCode, 0) << before.errorText;
        for (std::size_t at : played) ASSERT_EQ(before.Answer(at)["ok"], true) << at;
        const json leftGame = before.Answer(left);
        ASSERT_EQ(leftGame["summary"]["moves"], static_cast<int>(c.moves.size()));

        AppRun after = RunApp(data.Path(), {"game", "dispatch UseUndoEvent", "game"});
        ASSERT_EQ(after.exitCode, 0) << after.errorText;
        ExpectSameGame(after.Answer(0), leftGame);

        // The history came back with it: an undo takes back the player's last move.
        const json undone = after.Answer(2);
        if (c.moves.back().Type == MoveType::StockToTableau &&
            leftGame["summary"]["history"] == 0) {
            EXPECT_EQ(undone["position"], leftGame["position"]);
        } else {
            EXPECT_NE(undone["position"], leftGame["position"]);
            EXPECT_EQ(undone["summary"]["history"], leftGame["summary"]["history"].get<int>() - 1);
            EXPECT_EQ(undone["summary"]["undos"], leftGame["summary"]["undos"].get<int>() + 1);
        }

        // Continuing twice changes nothing: the continued game saved is the same game.
        AppRun again = RunApp(data.Path(), {"game"});
        ASSERT_EQ(again.exitCode, 0) << again.errorText;
        EXPECT_EQ(again.Answer(0)["position"], undone["position"]);
        EXPECT_EQ(again.Answer(0)["summary"]["score"], undone["summary"]["score"]);
        EXPECT_EQ(again.Answer(0)["summary"]["moves"], undone["summary"]["moves"]);
    }
}

TEST(ContinueFlow, ADealLeftBeforeItsFirstMoveIsDealtAgainAfterARestart) {
    const std::vector<Move> winning = StoredWinningMoves(kFirstDeal);
    ASSERT_GE(winning.size(), 3u);
    struct Case {
        std::string name;
        int suits;
        std::vector<Move> movesBeforeReplay;
        bool replay;
    };
    // A replay ends the game played (it counts as lost) and deals the same one again: the
    // record must hold the deal dealt again, not the game just ended.
    const std::vector<Case> cases{
        {"a new two-suit deal", 2, {}, false},
        {"a two-suit deal replayed before its first move", 2, {}, true},
        {"the first deal replayed after three moves", 1,
         std::vector<Move>(winning.begin(), winning.begin() + 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        Script first;
        first.Add("run 3");
        if (c.suits != 1) {
            first.Add(Dispatch("StartClassicGameEvent", {{"SuitType", c.suits}}));
            first.Add("run 3");
        }
        const auto played = first.AddMoves(c.movesBeforeReplay);
        if (c.replay) {
            first.Add(Dispatch("ReplayGameEvent"));
            first.Add("run 3");
        }
        const std::size_t left = first.Add("game");
        AppRun before = RunApp(data.Path(), first.Lines());
        ASSERT_EQ(before.exitCode, 0) << before.errorText;
        for (std::size_t at : played) ASSERT_EQ(before.Answer(at)["ok"], true) << at;
        const json leftGame = before.Answer(left);
        ASSERT_EQ(leftGame["suits"], c.suits);
        ASSERT_EQ(leftGame["summary"]["moves"], 0);

        AppRun after = RunApp(data.Path(), {"run 3", "game"});
        ASSERT_EQ(after.exitCode, 0) << after.errorText;
        const json continued = after.Answer(1);
        EXPECT_EQ(continued["mode"], "classic");
        ExpectSameGame(continued, leftGame);
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
