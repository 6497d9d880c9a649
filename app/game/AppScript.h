#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quillory::lindrel::app {

class LindrelApp;

// The line protocol that drives the application: one command per line, each answered by one
// compact JSON line; input that cannot be used answers {"error":"..."}. The commands are listed
// in docs/app-script.md.
class AppScript {
public:
    explicit AppScript(LindrelApp& app) : m_App(app) {}

    std::string Execute(std::string_view line);
    // Answers every line of `in` on `out` until the input ends.
    void Run(std::istream& in, std::ostream& out);

private:
    std::string Run(std::string_view seconds);
    std::string Settle(std::string_view wallSeconds);
    std::string Dispatch(std::string_view rest);
    std::string Move(std::string_view from, std::string_view to, std::string_view count);
    std::string Tap(std::string_view column, std::string_view row);
    std::string Deal();
    std::string Press(std::string_view name);
    std::string Open(std::string_view asset);
    std::string Type(std::string_view rest);
    std::string Control(std::string_view name) const;
    std::string Game() const;
    std::string Records() const;
    std::string Saving() const;
    std::string Screens() const;
    std::string Events();
    std::string Startup() const;

    LindrelApp& m_App;
    std::size_t m_RecordsSeen = 0;  // analytics records already answered by `events`
};

}  // namespace quillory::lindrel::app
