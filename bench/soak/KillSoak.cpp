// Kills the headless game at random moments while it plays, and checks what the disk kept.
//
// Each life starts `lindrel --headless --script -` over one data folder, asks for the game it
// continued, then plays random taps, stock deals and undos (asking for the game after each, and
// waiting `pace` milliseconds of real time between them) until a SIGKILL lands at a random
// moment: from the start-up on, so a kill may also land while the game is read, a journal entry
// is appended or a record is folded. After each kill:
//   - every record file must decode to JSON, and every journal must have a readable header (a
//     torn last entry is allowed: the reader drops it, and it is counted);
//   - what the disk holds is read back: the classic record, and the journal's last whole entry
//     when the journal is that record's (the same key). The next life must continue exactly
//     that game: the same deal and move count, and the position the game answered at that move
//     count in the life killed (when it answered one). A record with no game in play must
//     continue a new deal at 0 moves.
// How far the disk was behind the last answered game is counted too: the answer goes out when
// the append is queued and the journal's thread writes and syncs it just after, so a kill in
// between loses the last answered change (lag 1) without losing anything journalled.
//
//   lindrel_kill_soak [kills (1000)] [seed (1)] [pace ms (20)] [lindrel binary]
// Prints the counts; exits 1 on any failure.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "essentials/persistence/AppendJournal.h"
#include "essentials/persistence/DataFileCodec.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The game as the application answered it: what must come back after a restart.
struct Seen {
    std::string dealID;
    json position;
    int moves = 0;
    bool operator==(const Seen& other) const {
        return dealID == other.dealID && position == other.position && moves == other.moves;
    }
};

Seen SeenOf(const json& game) {
    return {game.value("dealID", json()).dump() + "/" + game.value("suits", json()).dump(),
            game.value("position", json()), game["summary"].value("moves", -1)};
}

class Child {
public:
    Child(const std::string& binary, const fs::path& data) {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
        m_Pid = ::fork();
        if (m_Pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::close(in[1]);
            ::close(out[0]);
            const std::string dir = data.string();
            ::execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dir.c_str(),
                    "--script", "-", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_In = in[1];
        m_Out = out[0];
    }
    ~Child() {
        Kill();
        ::close(m_In);
        ::close(m_Out);
    }

    // Sends a line and waits for its answer, or kills the child at `deadline`: nullopt then (or
    // when the child died on its own, which `Status` tells).
    std::optional<std::string> Ask(const std::string& line, Clock::time_point deadline) {
        const std::string text = line + "\n";
        if (::write(m_In, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            Kill();
            return std::nullopt;
        }
        while (true) {
            if (auto at = m_Buffer.find('\n'); at != std::string::npos) {
                std::string answer = m_Buffer.substr(0, at);
                m_Buffer.erase(0, at + 1);
                return answer;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd wait{m_Out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
                Kill();
                return std::nullopt;
            }
            char chunk[65536];
            const ssize_t n = ::read(m_Out, chunk, sizeof chunk);
            if (n <= 0) {
                Kill();
                return std::nullopt;
            }
            m_Buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    void Kill() {
        if (m_Pid <= 0) return;
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, &m_Status, 0);
        m_Pid = -1;
    }
    // Whether the child ended by the kill (and not on its own before it).
    bool Killed() const { return WIFSIGNALED(m_Status) && WTERMSIG(m_Status) == SIGKILL; }

private:
    pid_t m_Pid = -1;
    int m_In = -1;
    int m_Out = -1;
    int m_Status = 0;
    std::string m_Buffer;
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// What is wrong with the files in the data folder, or empty. Counts torn journal tails.
std::string CheckFiles(const fs::path& data, int& tornTails) {
    std::ostringstream problems;
    for (const auto& entry : fs::directory_iterator(data)) {
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        if (path.extension() == ".dat") {
            std::string text;
            if (!brackenkit::essentials::DecodeDataFile(ReadWhole(path), text))
                problems << name << " does not decode\n";
            else if (!json::accept(text))
                problems << name << " decodes to text that is not JSON\n";
        } else if (path.extension() == ".journal") {
            const auto contents = brackenkit::essentials::AppendJournal::Read(path.string());
            if (contents.Key == 0 && fs::file_size(path) > 0)
                problems << name << " has no readable header\n";
            if (contents.Torn) ++tornTails;
        }
    }
    return problems.str();
}

// The classic game as the disk holds it: the record, brought up to its journal's last whole
// entry. Null when the record does not read.
struct OnDisk {
    bool playing = false;
    std::string dealID;
    int moves = 0;
};

std::optional<OnDisk> ReadOnDisk(const fs::path& data) {
    // Killed before the first game was saved: a new deal, as for a first start.
    if (!fs::exists(data / "ln_ClassicData.dat")) return OnDisk{};
    std::string text;
    if (!brackenkit::essentials::DecodeDataFile(ReadWhole(data / "ln_ClassicData.dat"), text))
        return std::nullopt;
    const json record = json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.contains("_ActiveGameState")) return std::nullopt;
    const json& game = record["_ActiveGameState"];
    OnDisk disk;
    disk.playing = game.value("_Progress", 0) == 1;
    disk.dealID =
        game.value("_DealID", json()).dump() + "/" + game.value("_DealSuitType", json()).dump();
    disk.moves = game.value("_Moves", 0);
    const auto journal =
        brackenkit::essentials::AppendJournal::Read((data / "ln_ClassicData.dat.journal").string());
    if (journal.Key != 0 && journal.Key == game.value("_JournalKey", std::uint64_t{0}) &&
        !journal.Entries.empty()) {
        const json entry = json::parse(journal.Entries.back(), nullptr, false);
        if (entry.is_discarded()) return std::nullopt;
        disk.moves = entry.value("_Moves", disk.moves);
    }
    return disk;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
    const int pace = argc > 3 ? std::max(0, std::atoi(argv[3])) : 20;
    const std::string binary = argc > 4 ? argv[4] : LINDREL_APP_BINARY;
    std::mt19937 random(seed);
    auto pick = [&](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };

    std::random_device device;
    const fs::path data = fs::temp_directory_path() / ("lindrel-kill-" + std::to_string(device()));
    fs::create_directories(data);

    std::map<std::string, int> outcomes;
    int failures = 0;
    int tornTails = 0;
    int endedOnItsOwn = 0;
    long answered = 0;
    auto fail = [&](int life, const std::string& problem) {
        ++failures;
        if (failures <= 20) std::fprintf(stderr, "life %d: %s\n", life, problem.c_str());
    };

    // What the disk held after the last kill, and the games answered in the life killed, by deal
    // and move count.
    std::optional<OnDisk> expected;
    std::map<std::pair<std::string, int>, std::vector<Seen>> answeredAt;
    std::optional<Seen> last;
    std::map<std::string, int> lags;
    const auto started = Clock::now();
    for (int life = 0; life <= kills; ++life) {
        // Kills land from the start-up (about 0.15 s) to a second and a half of play.
        const bool finalCheck = life == kills;
        const auto deadline = Clock::now() + (finalCheck ? std::chrono::milliseconds(30000)
                                                         : std::chrono::milliseconds(pick(1500)));
        Child child(binary, data);
        std::optional<std::string> answer = child.Ask("game", deadline);
        if (!answer) {
            // Killed before it answered: the game it would have continued is still to be seen.
            if (!child.Killed()) ++endedOnItsOwn;
            ++outcomes["killed before the first answer"];
            if (const std::string problem = CheckFiles(data, tornTails); !problem.empty())
                fail(life, problem);
            // The start-up may have saved (a new deal over a record with none in play).
            if (std::optional<OnDisk> disk = ReadOnDisk(data)) expected = disk;
            continue;
        }
        const json first = json::parse(*answer, nullptr, false);
        if (first.is_discarded() || !first.contains("position")) {
            fail(life, "the first answer is not a game: " + answer->substr(0, 200));
            break;
        }
        const Seen continued = SeenOf(first);
        if (expected) {
            const bool sameGame = expected->playing ? continued.dealID == expected->dealID &&
                                                          continued.moves == expected->moves
                                                    : continued.moves == 0;
            const auto at = answeredAt.find({continued.dealID, continued.moves});
            if (!sameGame)
                fail(life, "continued at " + std::to_string(continued.moves) + " moves of deal " +
                               continued.dealID + "; the disk held " +
                               (expected->playing ? std::to_string(expected->moves) +
                                                        " moves of deal " + expected->dealID
                                                  : std::string("no game in play")));
            else if (expected->playing && at != answeredAt.end() &&
                     std::find(at->second.begin(), at->second.end(), continued) == at->second.end())
                fail(life, "continued at " + std::to_string(continued.moves) +
                               " moves, but not at the position answered at that move");
            else
                ++outcomes[expected->playing ? "continued the journalled game"
                                             : "dealt anew over a record with no game in play"];
        }
        answeredAt.clear();
        answeredAt[{continued.dealID, continued.moves}].push_back(continued);
        last = continued;
        if (finalCheck) break;

        int refused = 0;
        bool alive = true;
        auto ask = [&](const std::string& line) -> std::optional<json> {
            std::optional<std::string> text = child.Ask(line, deadline);
            if (!text) {
                alive = false;
                return std::nullopt;
            }
            ++answered;
            return json::parse(*text, nullptr, false);
        };
        // The board takes input once it has dealt.
        if (!ask("run 3")) alive = false;
        while (alive) {
            std::string action;
            const json& position = last->position;
            const int roll = pick(100);
            if (refused > 40) {
                action = "dispatch StartClassicGameEvent {\"SuitType\":1}";
                refused = 0;
            } else if (roll < 75) {
                // A face-up card of a random column (the position lists columns after the 8
                // foundation slots and 5 stock packets).
                const int column = pick(10);
                std::istringstream cards(
                    position[static_cast<std::size_t>(13 + column)].get<std::string>());
                std::vector<int> faceUp;
                std::string card;
                for (int row = 0; cards >> card; ++row)
                    if (card[0] != '#') faceUp.push_back(row);
                action = faceUp.empty() ? "deal"
                                        : "tap " + std::to_string(column) + " " +
                                              std::to_string(faceUp[static_cast<std::size_t>(
                                                  pick(static_cast<int>(faceUp.size())))]);
            } else if (roll < 85) {
                action = "deal";
            } else {
                action = "dispatch UseUndoEvent {}";
            }
            if (pace > 0) ::usleep(static_cast<useconds_t>(pace) * 1000);
            const std::optional<json> result = ask(action);
            if (!result) break;
            if (result->value("ok", false) == false && action.rfind("dispatch", 0) != 0) ++refused;
            // Deals, foundation fills and new games animate before the board takes input.
            if (!ask(action.rfind("tap", 0) == 0 ? "run 0.1" : "run 3")) break;
            // A foundation fill saves again at the same move count once it has run: the game is
            // asked for until the board takes input, and every answer kept.
            bool settled = false;
            for (int wait = 0; wait < 20 && !settled; ++wait) {
                std::optional<std::string> game = child.Ask("game", deadline);
                if (!game) break;
                ++answered;
                const json answer = json::parse(*game);
                const Seen now = SeenOf(answer);
                if (!(now == *last)) refused = 0;
                last = now;
                answeredAt[{now.dealID, now.moves}].push_back(now);
                settled = answer["summary"].value("phase", "") == "Playing";
                if (!settled && !child.Ask("run 0.5", deadline)) break;
            }
            if (!settled) break;
        }
        if (!child.Killed()) ++endedOnItsOwn;
        if (const std::string problem = CheckFiles(data, tornTails); !problem.empty())
            fail(life, problem);
        expected = ReadOnDisk(data);
        if (!expected) {
            fail(life, "the classic record does not read back");
            continue;
        }
        if (expected->playing && expected->dealID == last->dealID) {
            const int lag = last->moves - expected->moves;
            ++lags[lag < 0     ? "-1 (the change in flight was journalled before its answer)"
                   : lag <= 1  ? std::to_string(lag)
                   : lag <= 10 ? "2-10"
                               : "over 10"];
        } else {
            ++lags["another game"];
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::error_code ignored;
    fs::remove_all(data, ignored);
    std::printf("kills %d, answers %ld, lives that ended on their own %d, torn journal tails %d\n",
                kills, answered, endedOnItsOwn, tornTails);
    for (const auto& [outcome, count] : outcomes) std::printf("  %s: %d\n", outcome.c_str(), count);
    std::printf("answered moves not yet on disk at the kill:\n");
    for (const auto& [lag, count] : lags) std::printf("  %s: %d\n", lag.c_str(), count);
    std::printf("failures %d (%.1f s)\n", failures, seconds);
    return failures == 0 && endedOnItsOwn == 0 ? 0 : 1;
}
