// The committed deal database: it must load, and every deal in it must be playable and fair.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/json/Record.h"
#include "game/deals/DealDB.h"
#include "game/solver/DealAssembly.h"
#include "game/solver/Solver.h"

namespace quillory::lindrel::solver {
namespace {

// Needs LINDREL_SOURCE_DIR from the build and reads in binary mode, so the bytes arrive unchanged.
// A file that cannot be opened gives an empty string and no error here; the caller has to notice
// it from the result of parsing.
std::string ReadAsset(const char* name) {
    std::ifstream in(std::string(LINDREL_SOURCE_DIR) + "/assets/deals/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads the database once for the whole suite, and the tests only read it. A failed load is
// remembered instead of asserted during set-up, so each test must check loaded first and can then
// print the reason.
class DealAssetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = new deals::DealDB;
        std::string error;
        loaded = engine::json::FromJson(ReadAsset("DealDB.json"), *db, &error);
        loadError = error;
    }
    static void TearDownTestSuite() { delete db; }

    static inline deals::DealDB* db = nullptr;
    static inline bool loaded = false;
    static inline std::string loadError;

    static constexpr DealSuitType kTypes[] = {DealSuitType::One, DealSuitType::Two,
                                              DealSuitType::Four};
};

TEST_F(DealAssetTest, LoadsWithEveryCollectionFilled) {
    ASSERT_TRUE(loaded) << "assets/deals/DealDB.json: " << loadError
                        << " (rebuild it with lindrel-dealgen)";
    for (DealSuitType type : kTypes) {
        for (int d = 1; d <= 4; ++d) {
            const deals::DealCollection* set = db->GetDealSet(type, d);
            ASSERT_NE(set, nullptr) << static_cast<int>(type) << " suits, difficulty " << d;
            // Twelve collections of at least 250 deals each, so at least 3000 in all.
            EXPECT_GE(set->Count(), 250u) << static_cast<int>(type) << " suits, difficulty " << d;
        }
    }
}

TEST_F(DealAssetTest, IdsAreUniqueAndEveryDealIsTwoFullDecks) {
    // Ids are gathered across all suit counts and difficulties, because a lookup by id alone, as
    // the last test makes, needs them unique in the whole database and not just within one
    // collection.
    ASSERT_TRUE(loaded) << loadError;
    std::set<int> ids;
    std::size_t count = 0;
    for (DealSuitType type : kTypes) {
        for (int d = 1; d <= 4; ++d) {
            const deals::DealCollection* set = db->GetDealSet(type, d);
            ASSERT_NE(set, nullptr);
            for (const auto& [id, deal] : *set) {
                ids.insert(id);
                ++count;
                // The id is stored twice, as the key and inside the deal, and the difficulty is
                // given both by the collection and by the deal; each pair has to agree.
                EXPECT_EQ(deal.DeckID, id);
                EXPECT_EQ(deal.Difficulty, d) << "deal " << id;
                EXPECT_TRUE(IsFullDeal(deal.Deck, type))
                    << "deal " << id << " is not two full decks of " << static_cast<int>(type)
                    << " suits";
            }
        }
    }
    EXPECT_EQ(ids.size(), count) << "a deal id is used twice";
}

TEST_F(DealAssetTest, TutorialAndGoalDealsAreGentleOneSuitDeals) {
    ASSERT_TRUE(loaded) << loadError;
    // The same four ids that Assemble reserves for the gentlest one-suit deals.
    for (int id : {343, 270, 97, 0}) {
        const deals::DealCollection* gentlest = db->GetDealSet(DealSuitType::One, 1);
        ASSERT_NE(gentlest, nullptr);
        EXPECT_NE(gentlest->Find(id), nullptr)
            << "deal " << id << " is not a one-suit difficulty-1 deal";
        // Found whatever difficulty a game records.
        EXPECT_NE(db->GetDealData(DealSuitType::One, 4, id), nullptr) << id;
    }
}

// The stored proofs replay through the game's own board to a win; they cover every suit
// count and difficulty.
TEST_F(DealAssetTest, StoredProofsWinOnTheBoard) {
    ASSERT_TRUE(loaded) << loadError;
    DealProofs proofs;
    ASSERT_TRUE(engine::json::FromJson(ReadAsset("DealProofs.json"), proofs));
    std::map<std::pair<int, int>, int> covered;  // (suits, difficulty) -> proofs
    for (const DealProof& proof : proofs.Proofs) {
        const deals::DealData* deal = nullptr;
        DealSuitType type = DealSuitType::One;
        // A proof names only its deal id, so all collections are searched for it. Once a deal is
        // found, the inner loop is not entered again, and type keeps the suit count under which it
        // was found.
        for (DealSuitType t : kTypes) {
            for (int d = 1; d <= 4 && !deal; ++d) {
                if (const auto* set = db->GetDealSet(t, d)) deal = set->Find(proof.DeckID);
                if (deal) type = t;
            }
        }
        ASSERT_NE(deal, nullptr) << "proof of deal " << proof.DeckID << " has no deal";
        std::vector<Move> moves;
        ASSERT_TRUE(ParseMoves(proof.Moves, moves)) << proof.DeckID;
        std::string why;
        // The replay needs the right suit count as well as the deck, which is why the search above
        // records it.
        EXPECT_TRUE(ReplayWins(deal->Deck, type, moves, &why))
            << "deal " << proof.DeckID << ": " << why;
        ++covered[{static_cast<int>(type), deal->Difficulty}];
    }
    for (DealSuitType type : kTypes) {
        for (int d = 1; d <= 4; ++d) {
            // A pair without proofs reads as 0 from the map and fails. The extra parentheses keep
            // the comma inside the braces from splitting the macro's arguments.
            EXPECT_GE((covered[{static_cast<int>(type), d}]), 2)
                << static_cast<int>(type) << " suits, " << d;
        }
    }
}

// The tutorial deals are played by every new player: prove them afresh with the solver.
TEST_F(DealAssetTest, TutorialDealsAreProvenAfresh) {
    ASSERT_TRUE(loaded) << loadError;
    for (int id : {343, 270, 97, 0}) {
        const deals::DealData* deal = db->GetDealData(id);
        ASSERT_NE(deal, nullptr);
        // The search runs under two limits, so a failure can also mean that it gave up;
        // result.failure is printed to tell the cases apart.
        const SolveResult result = Solve(deal->Deck, DealSuitType::One, {2'000'000, 20'000.0});
        EXPECT_TRUE(result.solved) << "deal " << id << ": " << result.failure;
    }
}

}  // namespace
}  // namespace quillory::lindrel::solver
