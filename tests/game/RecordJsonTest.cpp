/*
 * Fixes the JSON text that cards, piles, moves, scores, games, deals and goals are written as, and
 * checks that the text reads back to equal records. Exact strings are compared, so key names, key
 * order and enum numbers are all part of the format held here. Several tests first play a short
 * game on a StandaloneBoard to get real snapshots, then compare writes made from a snapshot's kept
 * text with writes made from its fields. The last two tests cover the source of snapshot ids.
 */
#include <gtest/gtest.h>

#include "engine/json/Record.h"
#include "game/GameState.h"
#include "game/SnapshotId.h"
#include "game/deals/DealDB.h"
#include "game/goals/GoalData.h"
#include "tests/game/BoardFixture.h"

namespace quillory::lindrel {
namespace {

namespace json = engine::json;

// Snapshot ids come from one replaceable source. The fixture swaps in a counting source so that
// ids do not vary between runs, and keeps the one it replaced so that TearDown can hand it back;
// otherwise later tests would go on counting.
class RecordJsonTest : public ::testing::Test {
protected:
    void SetUp() override { m_Previous = SetSnapshotIdSource(CountingSnapshotIdSource()); }
    void TearDown() override { SetSnapshotIdSource(m_Previous); }

private:
    SnapshotIdSource m_Previous;
};

TEST_F(RecordJsonTest, CardPileMoveAndScoringUseTheStoredNamesInOrder) {
    Card card(7, CardSuit::Hearts, 10);
    card.SetStatus(CardStatus::Movable);
    card.SetPile(PileType::Tableau, 3, 2);
    EXPECT_EQ(
        json::ToJson(card),
        R"({"_Suit":1,"_Rank":10,"_Color":1,"_ID":7,"_Status":2,"_Name":"","_Index":2,"_PileID":3,"_PileType":2})");

    Pile pile(PileType::Foundation, 5);
    EXPECT_EQ(json::ToJson(pile), R"({"_ID":5,"_Type":1,"_Cards":[],"_SortedSize":0})");

    EXPECT_EQ(json::ToJson(Move(MoveType::TableauToTableau, 2, 7, 4)),
              R"({"Type":2,"From":2,"To":7,"Size":4})");
    EXPECT_EQ(json::ToJson(Scoring(130, DealSuitType::Two)), R"({"_Score":130,"_SuitType":2})");
}

TEST_F(RecordJsonTest, AbsentNewestSnapshotIsWrittenZeroValuedAndReadBackAbsent) {
    // Nothing has been played, so there is no newest or current snapshot. Both are still written
    // as full objects, with no piles, zeros and an empty _ID.
    GameState fresh(12, DealType::Daily, DealSuitType::One, 3);
    const std::string text = json::ToJson(fresh);
    EXPECT_EQ(
        text,
        R"({"_DealID":12,"_DealType":1,"_DealSuitType":1,"_Progress":0,"_State":0,"_Moves":0,)"
        R"("_Undos":0,"_MagicWands":0,"_MagicWandsGained":0,"_MagicWandsRemaining":0,"_Hints":0,)"
        R"("_Difficulty":3,"_Scoring":{"_Score":0,"_SuitType":1},"_GameTime":0,"_BoardStates":[],)"
        R"("_LastState":{"_Piles":[],"_LastMove":{"Type":0,"From":0,"To":0,"Size":0},"_Score":0,"_ID":""},)"
        R"("_TimeStamp":0,"_CurrentState":{"_Piles":[],"_LastMove":{"Type":0,"From":0,"To":0,"Size":0},)"
        R"("_Score":0,"_ID":""},"_JournalKey":0})");
    GameState back;
    ASSERT_TRUE(json::FromJson(text, back));
    EXPECT_EQ(back.LastState(), nullptr);
    EXPECT_EQ(back.DealID(), 12);
    EXPECT_EQ(back.GetDealType(), DealType::Daily);
    EXPECT_EQ(back.Difficulty(), 3);
}

// The same pile list is read twice and only _ID differs. With an empty id the snapshot counts as
// absent even though it has a pile; with a1b2c3 it is kept.
TEST_F(RecordJsonTest, SnapshotWithPilesButNoIdIsNotValid) {
    GameState back;
    ASSERT_TRUE(
        json::FromJson(R"({"_LastState":{"_Piles":[{"_ID":0,"_Type":2}],"_ID":""}})", back));
    EXPECT_EQ(back.LastState(), nullptr);
    ASSERT_TRUE(
        json::FromJson(R"({"_LastState":{"_Piles":[{"_ID":0,"_Type":2}],"_ID":"a1b2c3"}})", back));
    ASSERT_NE(back.LastState(), nullptr);
    EXPECT_EQ(back.LastState()->ID(), "a1b2c3");
}

// Reading fills in an existing object instead of replacing it: Moves goes from 17 to 3, while
// DealID stays 99 because the text has no key for it. The nested _Extra value must be skipped
// whole, or the _Hints after it would not be read.
TEST_F(RecordJsonTest, ReadingIgnoresUnknownKeysAndKeepsConstructorValuesForMissingOnes) {
    GameState state(99, DealType::Normal, DealSuitType::Four, 4);
    state.SetMoves(17);
    ASSERT_TRUE(
        json::FromJson(R"({"_Moves":3,"_Extra":{"a":[1,2,{"b":null}]},"_Hints":2})", state));
    EXPECT_EQ(state.Moves(), 3);
    EXPECT_EQ(state.Hints(), 2);
    EXPECT_EQ(state.DealID(), 99);
    EXPECT_EQ(state.GetScoring().SuitType(), DealSuitType::Four);

    Card card(4, CardSuit::Clubs, 2);
    ASSERT_TRUE(json::FromJson(R"({"_Rank":9,"_Unknown":true})", card));
    EXPECT_EQ(card.RankNumber(), 9);
    EXPECT_EQ(card.ID(), 4);
    EXPECT_EQ(card.Suit(), CardSuit::Clubs);
}

TEST_F(RecordJsonTest, PlayedGameRoundTripsWithItsWholeHistory) {
    StandaloneBoard game;
    ASSERT_TRUE(game.Start(testing::RandomDeck(DealSuitType::Two, 7), DealSuitType::Two));
    for (int i = 0; i < 6; ++i) {
        const auto& hints = game.board.HintMoves();
        if (hints.empty()) break;
        game.board.ExecuteMove(hints.front());
        game.board.RunPendingWork();
        game.board.Tick(1.0f);
    }
    // 12.75 is exact in binary, so the equality check after reading needs no tolerance. The time
    // stamp does not fit in 32 bits.
    game.state.SetGameTime(12.75f);
    game.state.SetTimeStamp(638400000000000000);
    const std::string text = json::ToJson(game.state);

    GameState back;
    ASSERT_TRUE(json::FromJson(text, back));
    EXPECT_EQ(json::ToJson(back), text);
    ASSERT_EQ(back.BoardStates().size(), game.state.BoardStates().size());
    for (std::size_t i = 0; i < back.BoardStates().size(); ++i)
        EXPECT_EQ(*back.BoardStates()[i], *game.state.BoardStates()[i]) << "snapshot " << i;
    ASSERT_NE(back.LastState(), nullptr);
    EXPECT_EQ(*back.LastState(), *game.state.LastState());
    EXPECT_EQ(back.GameTime(), 12.75f);
    EXPECT_EQ(back.TimeStamp(), 638400000000000000);
    EXPECT_EQ(back.GetScoring(), game.state.GetScoring());
}

// The game record is saved after every move, so a snapshot keeps the text it was
// first written as; every edit must drop that text, or a save would write the
// snapshot as it was.
TEST_F(RecordJsonTest, SnapshotTextFollowsEveryEdit) {
    StandaloneBoard game;
    ASSERT_TRUE(game.Start(testing::RandomDeck(DealSuitType::One, 3), DealSuitType::One));
    // A stock deal, like every move, first takes a snapshot of the position before it.
    game.board.OnStockClicked();
    ASSERT_FALSE(game.state.BoardStates().empty());
    const BoardState& taken = *game.state.BoardStates().back();

    struct Edit {
        const char* name;
        void (*apply)(BoardState&);
    };
    const Edit edits[] = {
        {"score",
         [](BoardState& s) {
             s.SetScore(s.Score() + 40);
         }},
        {"last move",
         [](BoardState& s) {
             s.SetLastMove(Move(MoveType::TableauToTableau, 1, 2, 1));
         }},
        {"id",
         [](BoardState& s) {
             s.SetID("abcdef");
         }},
        {"piles",
         [](BoardState& s) {
             // Slots run foundations, stock packets, columns. Of 23 piles the last 10 are columns,
             // so slot 13 is the first column. It holds cards after the deal, which back() needs,
             // and none of them sits at index 99, so the text must change.
             s.MutablePile(13).MutableCards().back().SetIndex(99);
         }},
        {"set piles",
         [](BoardState& s) {
             s.SetPiles({});
         }},
        {"reset",
         [](BoardState& s) {
             s.Reset();
         }},
    };
    for (const Edit& edit : edits) {
        BoardState snapshot = taken;
        snapshot.WarmStoredForm();
        const std::string before = json::ToJson(snapshot);
        ASSERT_TRUE(snapshot.HasStoredForm());
        edit.apply(snapshot);
        // The kept text is dropped from the copy only: fresh is written from its fields, while
        // snapshot uses whatever text the edit left behind. An edit that forgot to drop the text
        // would make the two differ.
        BoardState fresh = snapshot;
        fresh.DropStoredForm();
        EXPECT_EQ(json::ToJson(snapshot), json::ToJson(fresh)) << edit.name;
        // Without this check an edit that changed nothing would pass the comparison above.
        EXPECT_NE(json::ToJson(snapshot), before) << edit.name;
    }
}

TEST_F(RecordJsonTest, WarmAndColdWritesOfAGameAreTheSameText) {
    StandaloneBoard game;
    ASSERT_TRUE(game.Start(testing::RandomDeck(DealSuitType::Four, 5), DealSuitType::Four));
    for (int i = 0; i < 8; ++i) {
        const auto& hints = game.board.HintMoves();
        if (hints.empty()) break;
        game.board.ExecuteMove(hints.front());
        game.board.RunPendingWork();
    }
    const std::string cold = json::ToJson(game.state);
    EXPECT_EQ(json::ToJson(game.state), cold) << "written again from the kept texts";

    GameState back;
    ASSERT_TRUE(json::FromJson(cold, back));
    // Here the texts are made straight after reading, before any write has asked for them, and
    // must still give the text the game was read from.
    back.WarmStoredForms();
    EXPECT_EQ(json::ToJson(back), cold);
    for (const auto& snapshot : back.BoardStates()) EXPECT_TRUE(snapshot->HasStoredForm());
}

// A dictionary is stored as parallel keys and values lists, nested twice: the outer key is the
// difficulty, the inner one the deck id. Deal 343 of difficulty 2 thus sits under keys [2], then
// keys [343]. A suit count without deals still writes both lists, empty.
TEST_F(RecordJsonTest, DealDatabaseIsStoredAsTwoListDictionaries) {
    deals::DealDB db;
    db.AddDeal(DealSuitType::One, deals::DealData(343, "1-2*3-2", 2));
    db.AddDeal(DealSuitType::Four, deals::DealData(8, "13-0", 1));
    db.DailyDeals() = {4, 5};
    const std::string text = json::ToJson(db);
    EXPECT_EQ(
        text,
        R"({"_OneSuitDeals":{"keys":[2],"values":[{"keys":[343],"values":[{"DeckID":343,"Deck":"1-2*3-2","Difficulty":2}]}]},)"
        R"("_TwoSuitDeals":{"keys":[],"values":[]},)"
        R"("_FourSuitDeals":{"keys":[1],"values":[{"keys":[8],"values":[{"DeckID":8,"Deck":"13-0","Difficulty":1}]}]},)"
        R"("_DailyDeals":[4,5]})");
    deals::DealDB back;
    ASSERT_TRUE(json::FromJson(text, back));
    ASSERT_NE(back.GetDealData(8), nullptr);
    EXPECT_EQ(back.GetDealData(8)->Deck, "13-0");
    EXPECT_EQ(back.GetDealData(DealSuitType::One, 2, 343)->DeckID, 343);
    EXPECT_EQ(json::ToJson(back), text);
}

TEST_F(RecordJsonTest, GoalDataUsesItsStoredNames) {
    goals::GoalData goal;
    goal.m_Type = goals::GoalType::WinDealXMinutes;
    goal.m_Needed = 1;
    goal.m_ID = "g7";
    goal.m_InSeconds = 5;
    goal.m_Special = true;
    goal.m_Number = 3;
    const std::string text = json::ToJson(goal);
    EXPECT_EQ(
        text,
        R"({"_Type":7,"_State":0,"_Needed":1,"_Current":0,"_ID":"g7","_InMoves":-1,"_InSeconds":5,)"
        R"("_Reward":0,"_Difficulty":0,"_NumSuits":0,"_Special":true,"_Translation":"","_Number":3,)"
        R"("_Undos":-1})");
    goals::GoalData back;
    ASSERT_TRUE(json::FromJson(text, back));
    EXPECT_EQ(json::ToJson(back), text);
}

TEST(SnapshotIdTest, DefaultIdsAreSixHexDigitsFromAVersionFourUuid) {
    const std::string uuid = NewUuidText();
    ASSERT_EQ(uuid.size(), 36u);
    // In the 8-4-4-4-12 layout, index 14 opens the third group and holds the version digit. Index
    // 19 opens the fourth and holds the variant, whose top bits 10 allow just 8, 9, a or b.
    EXPECT_EQ(uuid[14], '4');
    EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos);
    for (int i = 0; i < 50; ++i) {
        const std::string id = NewSnapshotId();
        ASSERT_EQ(id.size(), 6u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
}

TEST(SnapshotIdTest, InjectedSourceMakesIdsRepeatable) {
    // This test has no fixture, so it must put the earlier source back itself. Both constructors
    // draw an id, which is why the second snapshot gets 000002.
    const auto previous = SetSnapshotIdSource(CountingSnapshotIdSource());
    EXPECT_EQ(BoardState().ID(), "000001");
    EXPECT_EQ(BoardState({}, Move(), 0).ID(), "000002");
    SetSnapshotIdSource(previous);
}

}  // namespace
}  // namespace quillory::lindrel
