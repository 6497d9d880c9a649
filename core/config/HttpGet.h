#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace quillory::lindrel {

struct HttpGetResponse {
    // False when no HTTP answer came (no connection, time-out, cancelled, too large).
    bool Completed = false;
    long Status = 0;
    // The answer's Content-Type header as sent ("" when it sent none).
    std::string ContentType;
    std::string Body;
    std::string Error;
};

// One blocking HTTP GET, for worker threads. `timeoutSeconds` bounds the whole
// transfer; setting `cancel` ends it early. An answer whose body would pass
// `maxBodyBytes` is aborted as soon as that is known (from its announced length,
// or as its bytes arrive), so it never holds more than that in memory. `caFile`, when
// set, is a certificate trusted besides the system's (a server with a certificate of its own).
HttpGetResponse HttpGet(const std::string& url, double timeoutSeconds,
                        const std::atomic<bool>& cancel, std::size_t maxBodyBytes,
                        const std::string& caFile = {});

}  // namespace quillory::lindrel
