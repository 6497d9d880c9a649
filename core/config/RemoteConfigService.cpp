/*
 * Turns an HTTP answer or a local file into a RemoteFetchResult, which Poll hands to the
 * completion given to Fetch. The HTTP worker thread passes its result back through m_Finished
 * under m_Mutex; it never touches m_Done, which therefore needs no lock. Both services judge the
 * text with RemoteFetchResultFromBody, so a file must hold a JSON object just as a body does.
 */
#include "core/config/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/config/HttpGet.h"
#include "engine/core/ReadFileBounded.h"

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

bool IsParameterSetType(std::string_view contentType) {
    // With no semicolon the whole text is kept. "Application/JSON ; charset=utf-8" is cut to
    // "Application/JSON ", trimmed and lowered to "application/json"; an empty type matches
    // neither name.
    std::string type(contentType.substr(0, contentType.find(';')));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    const auto first = type.find_first_not_of(" \t");
    type = first == std::string::npos ? std::string() : type.substr(first);
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type == "application/json" || type == "text/plain";
}

HttpRemoteConfigService::HttpRemoteConfigService(std::string url, double timeoutSeconds,
                                                 std::size_t maxBytes, std::string caFile)
    : m_Url(std::move(url)),
      m_TimeoutSeconds(timeoutSeconds),
      m_CaFile(std::move(caFile)),
      m_MaxBytes(maxBytes) {}

HttpRemoteConfigService::~HttpRemoteConfigService() {
    // Set before joining, or the wait could last the whole time-out. The worker uses this object's
    // members, so it must end before they are destroyed; a pending completion is dropped.
    m_Cancel = true;
    Join();
}

void HttpRemoteConfigService::Join() {
    if (m_Worker.joinable()) m_Worker.join();
}

void HttpRemoteConfigService::Fetch(Completion done) {
    // Stored before the check below, so the newest completion gets the running request's answer.
    // The worker stays joinable until Poll joins it, so a finished but undelivered result also
    // counts as running.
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
        HttpGetResponse response = HttpGet(m_Url, m_TimeoutSeconds, m_Cancel, m_MaxBytes, m_CaFile);
        RemoteFetchResult result;
        // The type is judged only for status 200, so a 404 with an HTML page is reported as its
        // status, not as a wrong type.
        if (!response.Completed)
            result.Error = response.Error;
        else if (response.Status == 200 && !IsParameterSetType(response.ContentType))
            result.Error = "the answer's content type \"" + response.ContentType.substr(0, 60) +
                           "\" is not application/json or text/plain";
        else
            result = RemoteFetchResultFromBody(response.Status, response.Body);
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
    // Emptied before the call, so IsFetching is already false inside the completion. With the
    // worker joined as well, the completion may start a new fetch.
    Completion done = std::exchange(m_Done, {});
    if (done) done(std::move(*finished));
}

void FileRemoteConfigService::Fetch(Completion done) {
    m_Done = std::move(done);
    RemoteFetchResult result;
    std::string text;
    std::string why;
    if (!engine::ReadFileBounded(m_Path, m_MaxBytes, text, &why))
        result.Error = "cannot read " + m_Path + ": " + why;
    else
        result = RemoteFetchResultFromBody(200, text);
    m_Finished = std::move(result);
}

void FileRemoteConfigService::Poll() {
    if (!m_Finished) return;
    RemoteFetchResult finished = std::move(*m_Finished);
    // Moving from an optional does not empty it. The reset comes before the completion runs, so a
    // Fetch made there keeps its new result.
    m_Finished.reset();
    Completion done = std::exchange(m_Done, {});
    if (done) done(std::move(finished));
}

}  // namespace quillory::lindrel
