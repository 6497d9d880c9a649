#include "core/config/RemoteConfigService.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "core/config/HttpGet.h"

namespace quillory::lindrel {

RemoteFetchResult RemoteFetchResultFromBody(long httpStatus, const std::string& body) {
    RemoteFetchResult result;
    if (httpStatus != 200) {
        result.Error = "HTTP status " + std::to_string(httpStatus);
        return result;
    }
    std::optional<RemoteParameters> parameters = RemoteParameters::Parse(body);
    if (!parameters) {
        result.Error = "the parameter set is not a JSON object";
        return result;
    }
    result.Success = true;
    result.Parameters = std::move(*parameters);
    return result;
}

HttpRemoteConfigService::HttpRemoteConfigService(std::string url, double timeoutSeconds,
                                                 std::string caFile)
    : m_Url(std::move(url)), m_TimeoutSeconds(timeoutSeconds), m_CaFile(std::move(caFile)) {}

HttpRemoteConfigService::~HttpRemoteConfigService() {
    m_Cancel = true;
    Join();
}

void HttpRemoteConfigService::Join() {
    if (m_Worker.joinable()) m_Worker.join();
}

void HttpRemoteConfigService::Fetch(Completion done) {
    m_Done = std::move(done);
    if (m_Worker.joinable()) {
        // One request at a time: the running one answers for both.
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Finished.reset();
    }
    m_Cancel = false;
    m_Worker = std::thread([this] {
        HttpGetResponse response = HttpGet(m_Url, m_TimeoutSeconds, m_Cancel, m_CaFile);
        RemoteFetchResult result;
        if (response.Completed)
            result = RemoteFetchResultFromBody(response.Status, response.Body);
        else
            result.Error = response.Error;
        std::lock_guard lock(m_Mutex);
        m_Finished = std::move(result);
    });
}

void HttpRemoteConfigService::Poll() {
    std::optional<RemoteFetchResult> finished;
    {
        std::lock_guard lock(m_Mutex);
        finished.swap(m_Finished);
    }
    if (!finished) return;
    // The worker has written its result and is about to end.
    Join();
    Completion done = std::exchange(m_Done, {});
    if (done) done(std::move(*finished));
}

void FileRemoteConfigService::Fetch(Completion done) {
    m_Done = std::move(done);
    RemoteFetchResult result;
    std::ifstream file(m_Path, std::ios::binary);
    if (!file) {
        result.Error = "cannot read " + m_Path;
    } else {
        std::ostringstream text;
        text << file.rdbuf();
        result = RemoteFetchResultFromBody(200, text.str());
    }
    m_Finished = std::move(result);
}

void FileRemoteConfigService::Poll() {
    if (!m_Finished) return;
    RemoteFetchResult finished = std::move(*m_Finished);
    m_Finished.reset();
    Completion done = std::exchange(m_Done, {});
    if (done) done(std::move(finished));
}

}  // namespace quillory::lindrel
