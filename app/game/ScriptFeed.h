#pragma once

#include <deque>
#include <string>

namespace quillory::lindrel::app {

// The lines of a script file or of standard input, taken without ever blocking: the window's
// frames go on while a driving process thinks. Each call reads what has arrived so far.
class ScriptFeed {
public:
    // "-" reads standard input. Check IsOpen for a file that cannot be opened.
    explicit ScriptFeed(const std::string& path);
    ~ScriptFeed();
    ScriptFeed(const ScriptFeed&) = delete;
    ScriptFeed& operator=(const ScriptFeed&) = delete;

    bool IsOpen() const { return m_Fd >= 0; }
    // The descriptor read from (-1 when not open), to wait on for arrivals.
    int Fd() const { return m_Fd; }
    // The next whole line (without its line end; a trailing carriage return dropped), when one
    // has arrived. A last line without a line end comes once the input has ended.
    bool Next(std::string& line);
    // The input has ended and every line was taken.
    bool Ended() const { return m_Eof && m_Lines.empty(); }

private:
    void ReadAvailable();

    int m_Fd = -1;
    bool m_OwnsFd = false;
    bool m_Eof = false;
    std::string m_Partial;
    std::deque<std::string> m_Lines;
};

}  // namespace quillory::lindrel::app
