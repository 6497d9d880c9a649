#pragma once

#include <atomic>
#include <string>

namespace quillory::lindrel {

struct HttpGetResponse {
    // False when no HTTP answer came (no connection, time-out, cancelled).
    bool Completed = false;
    long Status = 0;
    std::string Body;
    std::string Error;
};

// One blocking HTTP GET, for worker threads. `timeoutSeconds` bounds the whole
// transfer; setting `cancel` ends it early. `caFile`, when set, is a certificate trusted
// besides the system's (a server with a certificate of its own).
HttpGetResponse HttpGet(const std::string& url, double timeoutSeconds,
                        const std::atomic<bool>& cancel, const std::string& caFile = {});

}  // namespace quillory::lindrel
