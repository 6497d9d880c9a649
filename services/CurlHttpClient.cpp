// The game-services client's only file that talks to libcurl.
#include "services/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <string_view>
#include <vector>

namespace brackenkit::gameservices {

namespace {

// One exchange: what to send, and the worker's state while it runs.
struct Job {
    std::string Url;
    std::string Body;
    HttpHeaders Headers;
    long TimeoutMs = 0;
    std::shared_ptr<PendingHttp> Pending;

    // The worker's state while the exchange runs.
    CURL* Easy = nullptr;
    // Owned here: curl reads the list during the transfer without copying it, so Release frees it
    // after the easy handle.
    curl_slist* HeaderList = nullptr;
    HttpResult Result;
    std::size_t MaxBody = 0;
    bool TooLarge = false;
};

// Curl hands over the body in pieces, so the limit is checked against the sum. With the default
// limit of 65536 and 60000 bytes held, a piece of 5536 still fits and one of 5537 aborts.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const std::size_t n = size * count;
    if (job->Result.Body.size() + n > job->MaxBody) {
        // The abort reaches Complete as a general write error; this flag lets it report the real
        // reason.
        job->TooLarge = true;
        return 0;  // aborts the transfer
    }
    job->Result.Body.append(data, n);
    return n;
}

// Gets one header line per call: "X-Id: 7" with its line ending is kept as X-Id with the value 7.
// Names keep the letter case they arrive in, and a repeated name keeps its last value.
std::size_t KeepHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after an interim answer): only the final answer's headers count.
        job->Result.Headers.clear();
        return n;
    }
    const std::size_t colon = line.find(':');
    // The blank line that ends the headers lands here too. The full count must be returned even
    // for ignored lines, since any other number makes curl abort.
    if (colon == std::string_view::npos || colon == 0) return n;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    job->Result.Headers[std::string(line.substr(0, colon))] = std::string(value);
    return n;
}

}  // namespace

// The worker thread with its multi handle. Jobs arrive under the mutex and are woken into the
// poll; everything curl touches stays on the worker thread.
struct CurlHttpClient::Worker {
    // curl_global_init must run before other curl calls, once per process however many workers
    // exist. The thread starts last because Run uses the multi handle at once.
    explicit Worker(Options options) : m_Options(std::move(options)) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_Multi = curl_multi_init();
        m_Thread = std::thread([this] { Run(); });
    }

    // The join comes first, so the worker no longer uses the handles being freed, and the easy
    // handles go before the multi handle. Jobs dropped here are not finished: their PendingHttp
    // never turns Done.
    ~Worker() {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        if (m_Multi) curl_multi_wakeup(m_Multi);
        if (m_Thread.joinable()) m_Thread.join();
        for (auto& job : m_Running) Release(*job);
        if (m_Multi) curl_multi_cleanup(m_Multi);
    }

    void Submit(std::shared_ptr<Job> job) {
        {
            std::lock_guard lock(m_Mutex);
            m_Submitted.push_back(std::move(job));
        }
        // Curl allows this multi call from another thread; without it a new job could wait out the
        // poll's full second.
        curl_multi_wakeup(m_Multi);
    }

    void Run() {
        while (true) {
            std::deque<std::shared_ptr<Job>> arrived;
            {
                std::lock_guard lock(m_Mutex);
                if (m_Stop) return;
                arrived.swap(m_Submitted);
            }
            for (auto& job : arrived) Begin(std::move(job));
            int running = 0;
            curl_multi_perform(m_Multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_Multi, &left)) {
                // Complete removes the easy handle, which invalidates the message, so both values
                // are passed by copy.
                if (message->msg == CURLMSG_DONE)
                    Complete(message->easy_handle, message->data.result);
            }
            // Sleeps until a socket is ready, curl's own timer is due, a wakeup arrives or a
            // second passes. A wakeup sent before this call is remembered, so a job submitted
            // meanwhile starts promptly.
            curl_multi_poll(m_Multi, nullptr, 0, 1000, nullptr);
        }
    }

    void Begin(std::shared_ptr<Job> job) {
        CURL* easy = curl_easy_init();
        if (easy == nullptr || m_Multi == nullptr) {
            if (easy) curl_easy_cleanup(easy);
            HttpResult failed;
            failed.Error = "could not create an HTTP handle";
            job->Pending->Finish(std::move(failed));
            return;
        }
        job->Easy = easy;
        job->MaxBody = m_Options.MaxBodyBytes;
        for (const auto& [name, value] : job->Headers)
            job->HeaderList = curl_slist_append(job->HeaderList, (name + ": " + value).c_str());
        // No "Expect: 100-continue" round trip before a body.
        job->HeaderList = curl_slist_append(job->HeaderList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_URL, job->Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl does not copy the body, and the callbacks below get a raw Job pointer. The
        // shared_ptr in m_Running keeps both in place until the handle is detached.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->Body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(job->Body.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->HeaderList);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job->TimeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job->TimeoutMs);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_Options.CaFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, m_Options.CaFile.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &KeepHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, job.get());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
        curl_multi_add_handle(m_Multi, easy);
        m_Running.push_back(std::move(job));
    }

    void Complete(CURL* easy, CURLcode code) {
        for (auto it = m_Running.begin(); it != m_Running.end(); ++it) {
            Job& job = **it;
            if (job.Easy != easy) continue;
            // CURLE_OK means an HTTP answer arrived, whatever its status: a 404 ends here with
            // Code 404.
            if (code == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                job.Result.Code = static_cast<int>(status);
            } else {
                // A partial answer is thrown away: a 200 whose body breaks the limit ends as Code
                // 0 with an empty body.
                job.Result.Code = 0;
                job.Result.Body.clear();
                job.Result.Headers.clear();
                job.Result.Error =
                    job.TooLarge ? "the answer is too large" : curl_easy_strerror(code);
            }
            std::shared_ptr<Job> done = std::move(*it);
            m_Running.erase(it);
            // Release comes before Finish: once Done is set, the caller may read or move the
            // result on its own thread.
            Release(*done);
            done->Pending->Finish(std::move(done->Result));
            return;
        }
    }

    void Release(Job& job) {
        if (job.Easy) {
            curl_multi_remove_handle(m_Multi, job.Easy);
            curl_easy_cleanup(job.Easy);
            job.Easy = nullptr;
        }
        if (job.HeaderList) curl_slist_free_all(job.HeaderList);
        job.HeaderList = nullptr;
    }

    Options m_Options;
    CURLM* m_Multi = nullptr;
    std::mutex m_Mutex;
    std::deque<std::shared_ptr<Job>> m_Submitted;  // guarded by m_Mutex
    bool m_Stop = false;                           // guarded by m_Mutex
    std::vector<std::shared_ptr<Job>> m_Running;   // the worker's own
    std::thread m_Thread;
};

CurlHttpClient::CurlHttpClient(Options options) : m_Options(std::move(options)) {}

// Defaulted here, where Worker is a complete type, as unique_ptr needs in order to delete it.
CurlHttpClient::~CurlHttpClient() = default;

// The worker is created without a lock, so Post on one client must be called from one thread at a
// time.
std::shared_ptr<PendingHttp> CurlHttpClient::Post(std::string url, std::string body,
                                                  HttpHeaders headers, int timeoutMs) {
    auto job = std::make_shared<Job>();
    job->Url = std::move(url);
    job->Body = std::move(body);
    job->Headers = std::move(headers);
    // Curl reads an overall time-out of 0 as no limit, so 0 or less becomes 1 ms.
    job->TimeoutMs = timeoutMs > 0 ? timeoutMs : 1;
    job->Pending = std::make_shared<PendingHttp>();
    std::shared_ptr<PendingHttp> pending = job->Pending;
    // The worker starts with the first exchange, so a client that never posts has no thread.
    if (!m_Worker) m_Worker = std::make_unique<Worker>(m_Options);
    m_Worker->Submit(std::move(job));
    return pending;
}

}  // namespace brackenkit::gameservices
