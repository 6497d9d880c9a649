#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/IHttpClient.h"

namespace brackenkit::gameservices::testing {

// An HTTP client whose exchanges complete only when the test delivers them (as a worker thread
// would, between frames), with answers scripted per address path.
class FakeHttpClient final : public IHttpClient {
public:
    struct Sent {
        std::string Url;
        std::string Body;
        HttpHeaders Headers;
        int TimeoutMs = 0;
    };

    // Queues an answer for the next exchange to an address ending in `path`; once a path's
    // queue is empty its last answer is given again (none ever: code 0, no answer).
    void Respond(const std::string& path, HttpResult result) {
        m_Answers[path].push_back(std::move(result));
    }
    void Respond(const std::string& path, int code, std::string body = "{}") {
        HttpResult result;
        result.Code = code;
        result.Body = std::move(body);
        Respond(path, std::move(result));
    }

    std::shared_ptr<PendingHttp> Post(std::string url, std::string body, HttpHeaders headers,
                                      int timeoutMs) override {
        if (!m_Open.empty()) ++m_Overlaps;
        m_Sent.push_back({std::move(url), std::move(body), std::move(headers), timeoutMs});
        auto pending = std::make_shared<PendingHttp>();
        m_Open.push_back({pending, m_Sent.size() - 1});
        return pending;
    }

    // Completes every exchange under way with its scripted answer; unless `hold` is set.
    void Deliver() {
        if (m_Hold) return;
        while (!m_Open.empty()) {
            auto [pending, index] = m_Open.front();
            m_Open.pop_front();
            pending->Finish(AnswerFor(m_Sent[index].Url));
        }
    }

    // While held, exchanges stay under way (a server that does not answer).
    void Hold(bool hold) { m_Hold = hold; }

    const std::vector<Sent>& SentRequests() const { return m_Sent; }
    // The exchanges sent to addresses ending in `path`, in order.
    std::vector<Sent> SentTo(const std::string& path) const {
        std::vector<Sent> sent;
        for (const Sent& s : m_Sent)
            if (EndsWith(s.Url, path)) sent.push_back(s);
        return sent;
    }
    // How often an exchange began while another was under way.
    int Overlaps() const { return m_Overlaps; }
    std::size_t OpenCount() const { return m_Open.size(); }

private:
    static bool EndsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    HttpResult AnswerFor(const std::string& url) {
        for (auto& [path, answers] : m_Answers) {
            if (!EndsWith(url, path) || answers.empty()) continue;
            HttpResult result = answers.front();
            if (answers.size() > 1) answers.pop_front();
            return result;
        }
        HttpResult none;
        none.Error = "no answer scripted";
        return none;
    }

    std::map<std::string, std::deque<HttpResult>> m_Answers;
    std::vector<Sent> m_Sent;
    std::deque<std::pair<std::shared_ptr<PendingHttp>, std::size_t>> m_Open;
    int m_Overlaps = 0;
    bool m_Hold = false;
};

}  // namespace brackenkit::gameservices::testing
