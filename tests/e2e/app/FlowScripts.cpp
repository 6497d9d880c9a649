/*
 * Builds the command lines that the end-to-end tests feed to the application, and works out the
 * values they expect back. A script grows line by line, and the index handed out for a line later
 * picks out its answer in the run. Winning moves come from a stored proof file or from a live
 * solve, while deal lookups share one lazily loaded database. The last two functions filter the
 * events out of an answer.
 */
#include "tests/e2e/app/FlowScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/json/Record.h"
#include "game/Random.h"
#include "game/deals/DealDB.h"
#include "game/solver/DealAssembly.h"
#include "game/solver/Solver.h"

namespace quillory::lindrel::testing {

namespace {

// A file that cannot be opened gives an empty string, with no error of its own.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Loaded once, on the first call. A failed read marks the running test as failed but still returns
// the database, and later calls do not report it again.
const deals::DealDB& AuthoredDeals() {
    static const std::unique_ptr<deals::DealDB> db = [] {
        auto loaded = std::make_unique<deals::DealDB>();
        std::string why;
        if (!engine::json::FromJson(ReadText(LINDREL_DEALDB_PATH), *loaded, &why))
            ADD_FAILURE() << "the authored deal database does not read: " << why;
        return loaded;
    }();
    return *db;
}

class EngineRandom final : public IRandom {
public:
    void InitState(int seed) override { m_Random.InitState(seed); }
    int Range(int minInclusive, int maxExclusive) override {
        return m_Random.Range(minInclusive, maxExclusive);
    }

private:
    engine::Random m_Random;
};

}  // namespace

std::size_t Script::Add(std::string line) {
    m_Lines.push_back(std::move(line));
    return m_Lines.size() - 1;
}

// Every move takes two lines, so only every other index is an answer to a move: two moves added to
// a script of three lines return 3 and 5.
std::vector<std::size_t> Script::AddMoves(const std::vector<Move>& moves, double pauseSeconds) {
    std::vector<std::size_t> answers;
    std::ostringstream run;
    run << "run " << pauseSeconds;
    for (const Move& move : moves) {
        answers.push_back(Add(MoveLine(move)));
        Add(run.str());
    }
    return answers;
}

std::string MoveLine(const Move& move) {
    if (move.Type == MoveType::StockToTableau) return "deal";
    return "move " + std::to_string(move.From) + " " + std::to_string(move.To) + " " +
           std::to_string(move.Size);
}

std::vector<Move> StoredWinningMoves(int dealID) {
    solver::DealProofs proofs;
    if (!engine::json::FromJson(ReadText(LINDREL_DEALPROOFS_PATH), proofs)) return {};
    for (const solver::DealProof& proof : proofs.Proofs) {
        // Fresh for each proof, so moves left by a failed parse cannot leak into the next attempt.
        std::vector<Move> moves;
        if (proof.DeckID == dealID && solver::ParseMoves(proof.Moves, moves)) return moves;
    }
    return {};
}

std::vector<Move> SolvedMoves(int dealID) {
    const deals::DealData* deal = AuthoredDeals().GetDealData(dealID);
    if (deal == nullptr) return {};
    const solver::SolveResult result =
        solver::Solve(deal->Deck, DealSuitType::One, {2'000'000, 20'000.0});
    return result.solved ? result.moves : std::vector<Move>{};
}

bool IsDealOf(int dealID, DealSuitType suits, int difficulty) {
    const deals::DealCollection* set = AuthoredDeals().GetDealSet(suits, difficulty);
    return set != nullptr && set->Find(dealID) != nullptr;
}

int DailyDealOf(const engine::CivilDate& date) {
    // A new generator per call keeps one lookup from influencing another.
    EngineRandom random;
    return AuthoredDeals().GetDailyDeal(engine::DayOfYear(date), random);
}

engine::CivilDate Today() {
    return engine::ToLocalCivil(engine::SystemClock().Now()).Date();
}

std::string DateText(const engine::CivilDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text;
}

std::string Dispatch(const std::string& event, const nlohmann::json& payload) {
    return "dispatch " + event + " " + payload.dump();
}

std::vector<nlohmann::json> EventsNamed(const nlohmann::json& answer, const std::string& name) {
    std::vector<nlohmann::json> found;
    // An answer without "events" counts as having none.
    for (const nlohmann::json& e : answer.value("events", nlohmann::json::array()))
        if (e.value("name", "") == name) found.push_back(e);
    return found;
}

std::vector<std::string> EventNames(const nlohmann::json& answer) {
    std::vector<std::string> names;
    for (const nlohmann::json& e : answer.value("events", nlohmann::json::array())) {
        const std::string name = e.value("name", "");
        // Searching back from position 0 can match only at the start, which makes this a prefix
        // test.
        if (name.rfind("ADS_BANNER_", 0) != 0) names.push_back(name);
    }
    return names;
}

}  // namespace quillory::lindrel::testing
