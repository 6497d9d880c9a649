#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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

// Fetches the parameter set with an HTTP GET of `url` on a worker thread. The
// answer counts only with status 200 and a body that is a JSON object; a
// network error, the time-out, another status or a body that does not parse
// is a failure. Destroying the service cancels a fetch still running.
class HttpRemoteConfigService final : public IRemoteConfigService {
public:
    // `timeoutSeconds` bounds the whole request, connection included; `caFile`, when set, is a
    // certificate trusted besides the system's.
    HttpRemoteConfigService(std::string url, double timeoutSeconds, std::string caFile = {});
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
    Completion m_Done;
    std::thread m_Worker;
    std::atomic<bool> m_Cancel{false};
    std::mutex m_Mutex;
    std::optional<RemoteFetchResult> m_Finished;  // guarded by m_Mutex
};

// Reads the parameter set from a local file (tests, tools, an offline build).
// The file is read when the fetch starts; the completion comes at the next
// Poll(). A missing file or one that is not a JSON object is a failure.
class FileRemoteConfigService final : public IRemoteConfigService {
public:
    explicit FileRemoteConfigService(std::string path) : m_Path(std::move(path)) {}

    void Fetch(Completion done) override;
    void Poll() override;
    bool IsFetching() const override { return static_cast<bool>(m_Done); }

private:
    std::string m_Path;
    Completion m_Done;
    std::optional<RemoteFetchResult> m_Finished;
};

// The result of a fetched body: success only for a JSON object.
RemoteFetchResult RemoteFetchResultFromBody(long httpStatus, const std::string& body);

}  // namespace quillory::lindrel
