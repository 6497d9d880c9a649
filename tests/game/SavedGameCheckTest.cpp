// The checks a saved game passes before the board is rebuilt from it: each damage a stored
// file can carry is named, and a game as play leaves it passes.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/Record.h"
#include "game/GameBoard.h"
#include "game/SavedGameCheck.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

namespace json = engine::json;

// The stored form of a game after a few moves: its history holds snapshots with cards in
// every kind of pile.
std::string PlayedGameJson() {
    StandaloneBoard game;
    EXPECT_TRUE(game.Start(testing::RandomDeck(DealSuitType::Two, 7), DealSuitType::Two));
    for (int i = 0; i < 6; ++i) {
        const auto& hints = game.board.HintMoves();
        if (hints.empty()) break;
        game.board.ExecuteMove(hints.front());
        game.board.RunPendingWork();
    }
    EXPECT_GE(game.state.BoardStates().size(), 2u);
    return json::ToJson(game.state);
}

// `text` with its first occurrence of `from` replaced by `to` (the test fails when absent).
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SavedGameCheck, AGameAsPlayLeavesItPasses) {
    GameState state;
    ASSERT_TRUE(json::FromJson(PlayedGameJson(), state));
    EXPECT_EQ(GameStateProblem(state), "");
    EXPECT_EQ(GameStateProblem(GameState()), "");
}

TEST(SavedGameCheck, EachDamageIsFoundAndNamed) {
    const std::string played = PlayedGameJson();
    // The first card of a game's text is the first card of the first snapshot's first
    // non-empty pile; the first pile is foundation slot 0.
    struct Case {
        const char* name;
        std::string from, to;
        const char* named;
    } cases[] = {
        {"pile type out of range", R"("_ID":0,"_Type":1)", R"("_ID":0,"_Type":9)", "_Type 9"},
        {"pile id out of range", R"("_ID":0,"_Type":1)", R"("_ID":8,"_Type":1)", "has _ID 8"},
        {"a pile twice", R"("_ID":1,"_Type":1)", R"("_ID":0,"_Type":1)", "twice"},
        {"card pile id past the columns", R"("_PileID":0,"_PileType":3)",
         R"("_PileID":104,"_PileType":3)", "_PileType/_PileID"},
        {"card pile id far out", R"("_PileID":0,"_PileType":3)",
         R"("_PileID":1000000,"_PileType":3)", "_PileType/_PileID"},
        {"card of another pile type", R"("_PileID":0,"_PileType":3)",
         R"("_PileID":0,"_PileType":2)", "_PileType/_PileID"},
        {"card index not its place", R"("_Index":1,)", R"("_Index":0,)", "_Index 0"},
        {"card id past the deck", R"(,"_ID":)", R"(,"_ID":104,"_X":)", "_ID 104"},
        {"suit out of range", R"({"_Suit":)", R"({"_Suit":7,"_X":)", "_Suit"},
        {"rank out of range", R"("_Rank":)", R"("_Rank":14,"_X":)", "_Rank"},
        {"status out of range", R"("_Status":)", R"("_Status":3,"_X":)", "_Status"},
        {"run longer than its pile", R"("_SortedSize":0)", R"("_SortedSize":200)", "_SortedSize"},
        {"move type out of range", R"("_LastMove":{"Type":)", R"("_LastMove":{"Type":9,"X":)",
         "_LastMove.Type"},
        {"negative snapshot score", R"("_Score":0,"_ID")", R"("_Score":-5,"_ID")", "_Score"},
        {"negative moves", R"("_Moves":)", R"("_Moves":-1,"_X":)", "_Moves"},
        {"moves past any game", R"("_Moves":)", R"("_Moves":2147483647,"_X":)", "_Moves"},
        {"suit count 3", R"("_DealSuitType":2)", R"("_DealSuitType":3)", "_DealSuitType"},
        {"progress out of range", R"("_Progress":1)", R"("_Progress":7)", "_Progress"},
        {"phase out of range", R"("_State":)", R"("_State":9,"_X":)", "_State"},
        {"negative game time", R"("_GameTime":)", R"("_GameTime":-1,"_X":)", "_GameTime"},
        {"game time past any game", R"("_GameTime":)", R"("_GameTime":1e30,"_X":)", "_GameTime"},
        {"difficulty out of range", R"("_Difficulty":)", R"("_Difficulty":9,"_X":)", "_Difficulty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state;
        ASSERT_TRUE(json::FromJson(ReplaceFirst(played, c.from, c.to), state));
        const std::string problem = GameStateProblem(state);
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
    }
}

TEST(SavedGameCheck, ASnapshotMissingAPileOrACardIsFound) {
    GameState state;
    ASSERT_TRUE(json::FromJson(PlayedGameJson(), state));
    BoardState pileShort = *state.LastState();
    std::vector<Pile> piles = pileShort.Piles();
    piles.pop_back();
    pileShort.SetPiles(std::move(piles));
    EXPECT_NE(BoardStateProblem(pileShort).find("22 piles"), std::string::npos);

    BoardState cardShort = *state.LastState();
    for (std::size_t slot = 0; slot < cardShort.PileCount(); ++slot) {
        if (cardShort.PileAt(slot).Type() == PileType::Stock && !cardShort.PileAt(slot).IsEmpty()) {
            cardShort.MutablePile(slot).MutableCards().pop_back();
            break;
        }
    }
    EXPECT_NE(BoardStateProblem(cardShort).find("103 cards"), std::string::npos)
        << BoardStateProblem(cardShort);
}

}  // namespace
}  // namespace quillory::lindrel
