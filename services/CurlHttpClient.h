#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/IHttpClient.h"

namespace brackenkit::gameservices {

// The HTTP client over libcurl: one worker thread runs every exchange (requests of one client
// go one after another anyway), reusing connections between them. Peers are verified (the
// certificate chain and the host name); `caFile` adds a trusted certificate, for a server with
// a certificate of its own such as a local one. Redirects are not followed and only http and
// https are spoken. An answer longer than `maxBodyBytes` is dropped as no answer.
class CurlHttpClient final : public IHttpClient {
public:
    struct Options {
        std::string CaFile;
        std::size_t MaxBodyBytes = 64 * 1024;
    };

    explicit CurlHttpClient(Options options);
    // Cancels what runs and waits for the worker to go (at once: the worker is woken).
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<PendingHttp> Post(std::string url, std::string body, HttpHeaders headers,
                                      int timeoutMs) override;

private:
    struct Worker;

    Options m_Options;
    std::unique_ptr<Worker> m_Worker;
};

}  // namespace brackenkit::gameservices
