// Script lines as read from a stream: a line longer than any command is answered with an
// error and not held whole, and the lines after it are answered as usual.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/protocol/ScriptProtocol.h"

namespace quillory::lindrel::protocol {
namespace {

TEST(ScriptLines, ALineLongerThanAnyCommandIsRefusedAndTheNextOnesAreAnswered) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> executed;  // the lines handed on, in order
        std::size_t answers;
    } cases[] = {
        {"short lines", "game\r\nrun 1\n", {"game", "run 1"}, 2},
        {"no line break at the end", "game\nrun 1", {"game", "run 1"}, 2},
        {"a line just at the limit",
         std::string(MaxLineBytes, 'x') + "\ngame\n",
         {std::string(MaxLineBytes, 'x'), "game"},
         2},
        {"a line past the limit", std::string(MaxLineBytes + 1, 'x') + "\ngame\n", {"game"}, 2},
        {"a line far past the limit, without an end",
         "game\n" + std::string(8 * MaxLineBytes, 'x'),
         {"game"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        std::ostringstream out;
        std::vector<std::string> executed;
        AnswerLines(in, out, [&](std::string_view line) {
            executed.emplace_back(line);
            return std::string(R"({"ok":true})");
        });
        EXPECT_EQ(executed, c.executed);
        std::vector<std::string> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) answers.push_back(line);
        ASSERT_EQ(answers.size(), c.answers);
        if (c.executed.size() < c.answers) {
            const bool refused = answers[0].find("longer than") != std::string::npos ||
                                 answers[1].find("longer than") != std::string::npos;
            EXPECT_TRUE(refused) << out.str().substr(0, 200);
        }
    }
}

}  // namespace
}  // namespace quillory::lindrel::protocol
