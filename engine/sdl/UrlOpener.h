#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory::engine {

// Opens an address (web page, store page, mail link) with the system's handler.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the system could not hand the address to any application.
    virtual bool OpenUrl(std::string_view url) = 0;
};

// Opens nothing and remembers every address asked for, in order; tests read `Opened()`.
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override {
        m_Opened.emplace_back(url);
        return m_Result;
    }
    const std::vector<std::string>& Opened() const { return m_Opened; }
    // What OpenUrl reports (default true), to exercise a caller's failure path.
    void SetResult(bool result) { m_Result = result; }

private:
    std::vector<std::string> m_Opened;
    bool m_Result = true;
};

// Opens addresses through the desktop or mobile system handler.
class SystemUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(std::string_view url) override;
};

}  // namespace quillory::engine
