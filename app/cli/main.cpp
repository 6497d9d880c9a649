// lindrel-cli: the terminal front end. `play` runs a game for a person,
// `script` the line-based JSON protocol used by scripts and end-to-end tests,
// `solve` and `deals` reach the solver and the deal database.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/DealLibrary.h"
#include "app/cli/GameSession.h"
#include "app/cli/PlaySession.h"
#include "app/cli/ScriptSession.h"
#include "app/protocol/ScriptProtocol.h"
#include "engine/json/Writer.h"
#include "game/solver/Solver.h"

namespace cli = quillory::lindrel::cli;
namespace lindrel = quillory::lindrel;
namespace json = quillory::engine::json;

namespace {

// Problems go to stderr, so stdout carries nothing but the answers a script reads. The status 2 is
// the one main also returns for a command line it can't parse.
int Refuse(const std::string& why) {
    std::cerr << "lindrel-cli: " << why << "\n";
    return 2;
}

// A deck given as a string keeps the dealID 0 and difficulty 1 set here; only a deal taken from
// the database overwrites them.
struct ChosenDeal {
    std::string deck;
    lindrel::DealSuitType suits = lindrel::DealSuitType::One;
    int dealID = 0;
    int difficulty = 1;
};

// The deck the options name: the given deck string, or a deal of the database.
std::optional<ChosenDeal> ChooseDeal(const cli::CliOptions& options, std::string* error) {
    ChosenDeal chosen;
    chosen.suits = static_cast<lindrel::DealSuitType>(options.suits);
    if (options.deck) {
        chosen.deck = *options.deck;
        // A suit count given on the command line wins over the one counted from the deck. If the
        // deck can't be counted, the option's value stays and no error is set here; the callers
        // test the deck themselves.
        if (!options.suitsGiven) {
            auto suits = cli::SuitCountOfDeck(chosen.deck);
            if (suits) chosen.suits = *suits;
        }
        return chosen;
    }
    const std::string path = cli::DealDBPath(options.dealDB);
    auto db = cli::LoadDealDB(path, error);
    if (!db) return std::nullopt;
    // Without a deck string the options must hold a dealID, because it is dereferenced here
    // unchecked.
    const auto* deal = db->GetDealData(chosen.suits, options.difficulty, *options.dealID);
    if (!deal) {
        *error = "the deal database " + path + " holds no deal " + std::to_string(*options.dealID);
        return std::nullopt;
    }
    // The deck text is copied out because db, which owns the deal, is destroyed on return.
    chosen.deck = deal->Deck;
    chosen.dealID = *options.dealID;
    chosen.difficulty = options.difficulty;
    return chosen;
}

int RunScript(const cli::CliOptions& options) {
    std::string error;
    auto chosen = ChooseDeal(options, &error);
    if (!chosen) return Refuse(error);
    auto game = cli::GameSession::Start(chosen->deck, chosen->suits, options.unrestricted, &error,
                                        chosen->dealID, chosen->difficulty);
    if (!game) return Refuse("the deck string is not usable: " + error);
    cli::ScriptSession session(std::move(game));
    // Commands answered with an error don't change the exit status: once a game has started, the
    // end of the input gives 0.
    session.Run(std::cin, std::cout);
    return 0;
}

int RunSolve(const cli::CliOptions& options) {
    std::string error;
    auto chosen = ChooseDeal(options, &error);
    if (!chosen) return Refuse(error);
    // ChooseDeal lets an uncountable deck string through, so it is stopped here before the solver
    // gets it.
    if (!cli::SuitCountOfDeck(chosen->deck)) return Refuse("the deck string is not usable");
    lindrel::solver::SolveResult result = lindrel::solver::Solve(chosen->deck, chosen->suits);
    json::Writer w;
    w.BeginObject();
    w.Key("solved");
    // A deal left unsolved is still a result with exit status 0; callers have to read this field.
    w.Bool(result.solved);
    w.Key("moves");
    w.BeginArray();
    for (lindrel::Move m : result.moves) lindrel::protocol::WriteMove(w, m);
    w.EndArray();
    w.Key("nodes");
    w.UInt(result.nodes);
    w.Key("ms");
    w.Double(result.ms);
    w.EndObject();
    std::cout << w.Text() << "\n";
    return 0;
}

int RunDeals(const cli::CliOptions& options) {
    std::string error;
    const std::string path = cli::DealDBPath(options.dealDB);
    auto db = cli::LoadDealDB(path, &error);
    if (!db) return Refuse(error);
    // The pointers reach into db, which lives until the function returns.
    const std::pair<int, const lindrel::deals::DealsDict*> groups[] = {
        {1, &db->OneSuitDeals()}, {2, &db->TwoSuitDeals()}, {4, &db->FourSuitDeals()}};
    for (const auto& [suits, dict] : groups) {
        for (const auto& [difficulty, collection] : *dict) {
            // A new writer for each group makes each output line a complete object, such as
            // {"suits":1,"difficulty":2,"deals":300}.
            json::Writer w;
            w.BeginObject();
            w.Key("suits");
            w.Int(suits);
            w.Key("difficulty");
            w.Int(difficulty);
            w.Key("deals");
            w.UInt(collection.Count());
            w.EndObject();
            std::cout << w.Text() << "\n";
        }
    }
    return 0;
}

int RunPlay(const cli::CliOptions& options) {
    cli::PlayOptions play;
    play.suits = options.suits;
    play.deck = options.deck;
    play.dealDB = options.dealDB;
    play.difficulty = options.difficulty;
    play.debug = options.debug;
    // An explicit choice wins; otherwise colour needs a terminal on stdout and no NO_COLOR in the
    // environment.
    if (options.colour)
        play.colour = *options.colour;
    else
        play.colour = isatty(STDOUT_FILENO) && std::getenv("NO_COLOR") == nullptr;
    play.seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The steady clock keeps play time from jumping when the system time is changed. The lambda
    // holds its own copy of start, since it is called after this statement has passed.
    const auto start = std::chrono::steady_clock::now();
    play.now = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    return cli::RunPlaySession(play, std::cin, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    cli::ParsedCommandLine parsed = cli::ParseCommandLine(args);
    // Usage shown for a mistake goes to stderr with status 2, while usage that was asked for goes
    // to stdout with status 0.
    if (!parsed.options) {
        std::cerr << "lindrel-cli: " << parsed.error << "\n" << cli::UsageText();
        return 2;
    }
    switch (parsed.options->mode) {
        case cli::CliMode::Help:
            std::cout << cli::UsageText();
            return 0;
        case cli::CliMode::Script:
            return RunScript(*parsed.options);
        case cli::CliMode::Solve:
            return RunSolve(*parsed.options);
        case cli::CliMode::Deals:
            return RunDeals(*parsed.options);
        case cli::CliMode::Play:
            return RunPlay(*parsed.options);
    }
    // Each case returns, so this is reached only for a mode that no case lists.
    return 0;
}
