// The only file that talks to libcurl.
#include "core/config/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace quillory::lindrel {

namespace {

// Carries state between write callbacks. tooLarge stays set after an abort, so HttpGet can tell
// its own size limit from libcurl's other write errors.
struct BodySink {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t n = size * count;
    // Tested before appending, so the body never passes the limit: with 8 bytes held and a limit
    // of 10, a chunk of 2 is taken and one of 3 aborts.
    if (sink->body->size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // anything but n aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero answer aborts the transfer.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

HttpGetResponse HttpGet(const std::string& url, double timeoutSeconds,
                        const std::atomic<bool>& cancel, std::size_t maxBodyBytes,
                        const std::string& caFile) {
    // curl_global_init is not thread-safe; make it once, whoever asks first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpGetResponse response;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.Error = "could not create an HTTP handle";
        return response;
    }
    // libcurl takes 0 as no time limit, so a zero or negative value becomes 1 ms; 2.5 seconds
    // becomes 2500.
    long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 1;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Worker threads must not receive the timer signals of name look-ups.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    // libcurl keeps only a pointer to the sink, which must stay alive until curl_easy_perform
    // returns.
    BodySink sink{&response.Body, maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Refused before any of the body comes when the answer announces its length.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    // Progress reports are off by default; without this CheckCancel would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));

    CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        // Set whatever the status: a 404 gets here too, and the caller judges Status.
        response.Completed = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
        // The text belongs to the handle, so it is copied before curl_easy_cleanup frees it.
        const char* type = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
            response.ContentType = type;
    } else {
        // An announced length over the limit ends in CURLE_FILESIZE_EXCEEDED, an excess met while
        // receiving in tooLarge.
        response.Error =
            sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED
                ? "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes"
                : std::string(curl_easy_strerror(code));
        // An aborted transfer may have left part of a body, which must not reach the caller.
        response.Body.clear();
        response.Body.shrink_to_fit();
    }
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace quillory::lindrel
