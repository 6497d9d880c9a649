#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/config/RemoteParameters.h"

namespace quillory::lindrel {

// The outcome of one fetch of the remote parameters.
struct RemoteFetchResult {
    bool Success = false;
    RemoteParameters Parameters;
    // Why a failed fetch failed, for the log.
    std::string Error;
};

// Where remote values come from. A fetch never blocks the frame: it finishes
// in the background (or at once), and its completion is handed over on the
// main thread by Poll(), which the application calls once a frame.
class IRemoteConfigService {
public:
    using Completion = std::function<void(RemoteFetchResult)>;

    virtual ~IRemoteConfigService() = default;
    // Starts one fetch; `done` runs once, from a later Poll(). A fetch started
    // while one runs replaces its completion.
    virtual void Fetch(Completion done) = 0;
    // Main thread: runs the completion of a finished fetch, if any.
    virtual void Poll() = 0;
    // Whether a fetch has started and its completion has not run yet.
    virtual bool IsFetching() const = 0;
};

// The largest parameter set taken, by default: the whole set is a few kilobytes.
inline constexpr std::size_t DefaultMaxRemoteConfigBytes = 1u << 20;

// Fetches the parameter set with an HTTP GET of `url` on a worker thread. The
// answer counts only with status 200, a Content-Type of application/json or
// text/plain, at most `maxBytes` of body (the download is aborted past it) and
// a body that is a JSON object; a network error, the time-out, another status
// or type, a larger answer or a body that does not parse is a failure.
// Destroying the service cancels a fetch still running.
class HttpRemoteConfigService final : public IRemoteConfigService {
public:
    // `timeoutSeconds` bounds the whole request, connection included; `caFile`, when set, is a
    // certificate trusted besides the system's.
    HttpRemoteConfigService(std::string url, double timeoutSeconds,
                            std::size_t maxBytes = DefaultMaxRemoteConfigBytes,
                            std::string caFile = {});
    ~HttpRemoteConfigService() override;

    void Fetch(Completion done) override;
    void Poll() override;
    bool IsFetching() const override { return static_cast<bool>(m_Done); }

    const std::string& Url() const { return m_Url; }

private:
    void Join();

    std::string m_Url;
    double m_TimeoutSeconds;
    std::string m_CaFile;
    std::size_t m_MaxBytes;
    Completion m_Done;
    std::thread m_Worker;
    std::atomic<bool> m_Cancel{false};
    std::mutex m_Mutex;
    std::optional<RemoteFetchResult> m_Finished;  // guarded by m_Mutex
};

// Reads the parameter set from a local file (tests, tools, an offline build).
// The file is read when the fetch starts; the completion comes at the next
// Poll(). A missing file, one that is not a regular file or larger than
// `maxBytes` (checked before it is read), or one that is not a JSON object is
// a failure.
class FileRemoteConfigService final : public IRemoteConfigService {
public:
    explicit FileRemoteConfigService(std::string path,
                                     std::size_t maxBytes = DefaultMaxRemoteConfigBytes)
        : m_Path(std::move(path)), m_MaxBytes(maxBytes) {}

    void Fetch(Completion done) override;
    void Poll() override;
    bool IsFetching() const override { return static_cast<bool>(m_Done); }

private:
    std::string m_Path;
    std::size_t m_MaxBytes;
    Completion m_Done;
    std::optional<RemoteFetchResult> m_Finished;
};

// The result of a fetched body: success only for a JSON object.
RemoteFetchResult RemoteFetchResultFromBody(long httpStatus, const std::string& body);
// Whether an answer's Content-Type names a text the parameter set may be in: application/json
// or text/plain, in any case, with or without parameters ("; charset=utf-8").
bool IsParameterSetType(std::string_view contentType);

}  // namespace quillory::lindrel
