// Random and mutated requests to every address: whatever arrives, the answer is one of the
// backend's own, nothing is stored that is not a well-formed, signed report, and the backend
// still serves a good client afterwards. Seeded, so a failure repeats.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "server/RequestBodies.h"
#include "tests/server/TestBackend.h"

namespace quillory::lindrel::server::testing {
namespace {

using nlohmann::json;

// The one generator in m_Random feeds each draw, so the calls made so far decide what comes next:
// adding, dropping or reordering a draw changes all later requests. std::mt19937 gives the same
// numbers everywhere, but uniform_int_distribution may map them differently in another standard
// library, so request #i repeats only with the same one.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : m_Random(seed) {}

    // Gives 0 to n - 1 and needs n of at least 1: with 0 the range would be 0 to -1, which the
    // distribution doesn't allow. Callers check for empty text first or pass sizes known to be
    // positive.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }
    // Below(100) gives 0 to 99, so Chance(30) holds for the 30 values 0 to 29.
    bool Chance(int percent) { return Below(100) < percent; }

    std::string RandomBytes(int maxLength) {
        // The + 1 makes maxLength itself a possible length, and 0 is possible too.
        std::string bytes(static_cast<std::size_t>(Below(maxLength + 1)), '\0');
        for (char& c : bytes) c = static_cast<char>(Below(256));
        return bytes;
    }

    // A few byte-level edits: flips, insertions, deletions, a cut.
    std::string Mutate(std::string text) {
        const int edits = 1 + Below(4);
        // Stops early once the text is empty, because no position is left to draw. Edits may
        // cancel out or insert nothing, so the result can equal the input and callers must not
        // take it for broken.
        for (int i = 0; i < edits && !text.empty(); ++i) {
            const std::size_t at = static_cast<std::size_t>(Below(static_cast<int>(text.size())));
            switch (Below(5)) {
                case 0:
                    text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
                    break;
                case 1:
                    text.insert(at, 1, "{}[]\",:\\0-e."[Below(12)]);
                    break;
                case 2:
                    // Asks for 1 to 8 characters; erase stops at the end of the text, so a
                    // position near the end needs no check.
                    text.erase(at, 1 + static_cast<std::size_t>(Below(8)));
                    break;
                case 3:
                    text.resize(at);
                    break;
                default:
                    text.insert(at, RandomBytes(6));
                    break;
            }
        }
        return text;
    }

    // A well-formed body with one member given a value of another kind or dropped.
    std::string Retype(const std::string& body) {
        // The body must be a JSON object with at least one member, or there is no name to draw.
        json object = json::parse(body);
        std::vector<std::string> names;
        // Names are copied out, so the chosen one stays valid after its member is erased from the
        // object.
        for (auto& [name, value] : object.items()) names.push_back(name);
        const std::string& name =
            names[static_cast<std::size_t>(Below(static_cast<int>(names.size())))];
        // The whole numbers include the largest 32-bit int, 2147483647, and the first value past
        // either end of that range. A drawn value may still suit its member, such as 0 for points,
        // so a retyped body is not bound to be refused.
        static const std::vector<json> values{nullptr,
                                              true,
                                              -1,
                                              0,
                                              2147483647,
                                              2147483648LL,
                                              -2147483649LL,
                                              1.5,
                                              "",
                                              "'; DROP TABLE scores; --",
                                              json::array(),
                                              json::object(),
                                              std::string(300, 'x')};
        if (Chance(20))
            object.erase(name);
        else
            object[name] = values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))];
        return object.dump();
    }

private:
    std::mt19937 m_Random;
};

TEST(FuzzTest, RandomAndMutatedRequestsGetTheBackendsOwnAnswers) {
    TestDatabase database(Engine::Sqlite);
    TestBackend backend(database);
    ASSERT_TRUE(backend.Ready());
    auto client = backend.Register();
    ASSERT_TRUE(client.has_value());

    const std::vector<std::string> paths{"/auth/registerdevice/", "/auth/startsession/",
                                         "/game/solitairelindrel/log/score", "/config"};
    // POST fills three of ten places so that enough requests reach the body checks. A good report
    // needs the score address (1/5), POST (3/10), an untouched body (1/4) and an untouched token
    // (1/4): about 15 of 4000 requests.
    const std::vector<std::string> methods{"POST",   "POST", "POST",  "GET",  "PUT",
                                           "DELETE", "HEAD", "PATCH", "BREW", ""};
    // No 5xx is listed, so an answer that reports a failure inside the server ends the test.
    const std::set<int> answers{200, 401, 404, 405, 413, 422};
    Mutator m(20261102);
    int storedReports = 0;
    for (int i = 0; i < 4000; ++i) {
        // Gives 0 to 4 for four paths: 0 to 3 send that path as it is, 4 sends a mutated form of
        // one of the first three.
        const int route = m.Below(static_cast<int>(paths.size()) + 1);
        std::string path = route < static_cast<int>(paths.size())
                               ? paths[static_cast<std::size_t>(route)]
                               : m.Mutate(paths[static_cast<std::size_t>(m.Below(3))]);
        std::string valid = route == 0   ? RegisterBody()
                            : route == 1 ? SessionBody()
                                         : ScoreBody(m.Below(2000));
        std::string body;
        switch (m.Below(4)) {
            case 0:
                body = m.RandomBytes(300);
                break;
            case 1:
                body = m.Mutate(valid);
                break;
            case 2:
                body = m.Retype(valid);
                break;
            default:
                body = valid;
                break;
        }
        // Blanks after a JSON value leave it valid, so for an untouched body the length alone can
        // be the reason to refuse it.
        if (m.Chance(3)) body += std::string(5000, ' ');
        // Starts from the kind of token the route expects; the switch below then keeps, mutates,
        // replaces or clears it.
        std::string token = route == 1 ? client->DeviceToken() : client->SessionToken();
        switch (m.Below(4)) {
            case 0:
                token.clear();
                break;
            case 1:
                token = m.Mutate(token);
                break;
            case 2:
                token = m.RandomBytes(80);
                break;
            default:
                break;
        }
        HttpRequest request;
        request.Method =
            methods[static_cast<std::size_t>(m.Below(static_cast<int>(methods.size())))];
        request.Path = path;
        request.Body = body;
        if (!token.empty()) request.Headers["x-auth-token"] = token;
        if (m.Chance(30)) request.Headers[m.Mutate("x-extra-header")] = m.RandomBytes(40);

        const HttpResponse response =
            backend.Send(request.Method, request.Path, request.Body,
                         request.Headers.count("x-auth-token") ? token : "");
        ASSERT_TRUE(answers.count(response.Status)) << "status " << response.Status << " for "
                                                    << request.Method << " " << path << " #" << i;
        // Answers must be JSON, errors included. Parsing without exceptions gives a discarded
        // value for bad text, so the failure can show the body.
        if (path != "/config" || response.Status != 200) {
            ASSERT_FALSE(json::parse(response.Body, nullptr, false).is_discarded())
                << response.Body;
        }
        if (response.Status == 200 && path == paths[2]) {
            ++storedReports;
            std::string why;
            // Asks the server's own reader instead of recalling which case built the body, since a
            // mutated or retyped body may still be well formed.
            EXPECT_TRUE(ReadScore(body, &why).has_value())
                << "a report was taken that does not read: " << body;
            EXPECT_EQ(token, client->SessionToken()) << "a report was taken with another token";
        }
        // Without this step later reports would be signed for a session that has been replaced and
        // would be refused with 401.
        if (response.Status == 200 && path == paths[1]) {
            // A new session was opened with the device token: follow it, as the game would.
            client->SessionID = json::parse(response.Body).at("SessionID");
        }
    }
    bool failed = true;
    // Each 200 on the score address must have added exactly one row. A report stored despite a
    // refusal makes the count too high, a lost one too low.
    EXPECT_EQ(static_cast<int>(backend.Store().ScoresOfDay("2026-11-02", &failed).size()),
              storedReports);
    EXPECT_GT(storedReports, 0) << "the mix never sent a good report: the generator is broken";
    EXPECT_EQ(backend.Send("POST", paths[2], ScoreBody(), client->SessionToken()).Status, 200);
}

}  // namespace
}  // namespace quillory::lindrel::server::testing
