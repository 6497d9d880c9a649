// lindrel-server: the game-services backend (docs/server.md).

#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServicesRoutes.h"
#include "server/HttpServer.h"
#include "server/OpenGameStore.h"
#include "server/RemoteConfigFile.h"
#include "server/Router.h"
#include "server/ScoreReport.h"
#include "server/ServerCommand.h"

namespace srv = quillory::lindrel::server;

namespace {

// Queries the store once and prints the report. An empty result still prints, as only `failed`
// holds the report back.
int Scores(const srv::ServerCommand& command) {
    std::string error;
    std::unique_ptr<srv::IGameStore> store = srv::OpenGameStore(command.Database, 1, &error);
    if (!store) {
        std::cerr << "lindrel-server: cannot open " << command.Database << ": " << error << "\n";
        return 1;
    }
    bool failed = false;
    // Anything but ScoresOfDeal runs the day query, and main sends each kind but Serve here, so a
    // new kind needs a branch in both places.
    if (command.What == srv::ServerCommand::Kind::ScoresOfDeal) {
        const auto scores = store->ScoresOfDeal(command.DealID, &failed);
        if (!failed) srv::PrintDealReport(std::cout, command.DealID, scores);
    } else {
        const auto scores = store->ScoresOfDay(command.Day, &failed);
        if (!failed) srv::PrintDayReport(std::cout, command.Day, scores);
    }
    if (failed) {
        std::cerr << "lindrel-server: the query failed\n";
        return 1;
    }
    return 0;
}

int Serve(const srv::ServerCommand& command) {
    // Termination signals are taken by one thread, which stops the server: every other thread
    // is started with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs these signals blocked in the waiting thread too; unblocked, SIGTERM would end
    // the process by its default action and Run would not get to return.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that closes its connection early then makes a write fail with EPIPE instead of
    // killing the whole server.
    signal(SIGPIPE, SIG_IGN);

    std::string error;
    std::unique_ptr<srv::IGameStore> store =
        srv::OpenGameStore(command.Database, command.Http.Threads, &error, command.FlushEachCommit);
    if (!store) {
        std::cerr << "lindrel-server: cannot open " << command.Database << ": " << error << "\n";
        return 1;
    }
    // Declared before the router and the server so that it outlives them: the routes get a plain
    // pointer to it, null when no file is named.
    std::unique_ptr<srv::RemoteConfigFile> config;
    if (!command.ConfigFile.empty())
        config = std::make_unique<srv::RemoteConfigFile>(command.ConfigFile);
    srv::Router router{srv::Authenticator(*store)};
    srv::GameServicesOptions options;
    options.AppIDs = command.AppIDs;
    options.Config = config.get();
    srv::AddGameServicesRoutes(router, *store, std::move(options));

    srv::HttpServer server(router, command.Http);
    if (!server.Bind(&error)) {
        std::cerr << "lindrel-server: " << error << "\n";
        return 1;
    }
    // Started after Bind has succeeded, so the failed-bind return above has no thread to join. It
    // holds the server by reference and must be joined before the server goes out of scope.
    std::thread watcher([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    // An IPv6 address needs brackets to keep its colons apart from the port: host ::1 and port
    // 8080 print as [::1]:8080.
    const std::string host = command.Http.Host.find(':') != std::string::npos
                                 ? "[" + command.Http.Host + "]"
                                 : command.Http.Host;
    std::cout << "lindrel-server: listening on " << (server.Secure() ? "https" : "http") << "://"
              << host << ":" << server.Port() << "/ (" << store->EngineName() << ")" << std::endl;
    server.Run();
    // Run returns after Stop: wake the watcher if the server stopped for another reason.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string why;
    std::optional<srv::ServerCommand> command = srv::ParseServerCommand(args, &why);
    // Exit code 2 marks a bad command line, 1 a failure while carrying it out.
    if (!command) {
        std::cerr << "lindrel-server: " << why << "\n" << srv::kServerUsage << "\n";
        return 2;
    }
    if (command->What != srv::ServerCommand::Kind::Serve) return Scores(*command);
    return Serve(*command);
}
