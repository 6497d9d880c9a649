#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/server/ChildProcess.h"

namespace quillory::lindrel::server::testing {

// lindrel-server started for a test on a free loopback port; gone with the object.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& args);
    bool Ready() const { return m_Port > 0; }
    int Port() const { return m_Port; }
    // "http://127.0.0.1:PORT/" (or https).
    std::string BaseAddress() const;
    ChildProcess& Process() { return *m_Process; }

private:
    std::unique_ptr<ChildProcess> m_Process;
    int m_Port = 0;
    bool m_Secure = false;
};

}  // namespace quillory::lindrel::server::testing
