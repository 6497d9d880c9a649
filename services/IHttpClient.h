#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace brackenkit::gameservices {

using HttpHeaders = std::map<std::string, std::string>;

// What one HTTP exchange gave: Code 0 when no HTTP answer arrived (no connection, time-out,
// refused certificate, an answer too large to take).
struct HttpResult {
    int Code = 0;
    std::string Body;
    HttpHeaders Headers;
    // Why no answer arrived, for the log; never holds a header or body sent.
    std::string Error;
};

// An exchange under way off the main thread. The main thread polls Done() at its frames and
// reads Result() once it holds; the worker writes the result before it sets Done.
class PendingHttp {
public:
    bool Done() const { return m_Done.load(std::memory_order_acquire); }
    // Valid once Done().
    HttpResult& Result() { return m_Result; }

    // The worker's side.
    void Finish(HttpResult result) {
        m_Result = std::move(result);
        m_Done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> m_Done{false};
    HttpResult m_Result;
};

// Posts bodies without holding up the caller: Post returns at once and the exchange completes
// on another thread. Dropping the client cancels what has not completed.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // `timeoutMs` bounds the whole exchange, connection included.
    virtual std::shared_ptr<PendingHttp> Post(std::string url, std::string body,
                                              HttpHeaders headers, int timeoutMs) = 0;
};

}  // namespace brackenkit::gameservices
