#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace brackenkit::gameservices {

enum class HttpMethod : std::int32_t { GET = 0, POST = 1 };
enum class TokenType : std::int32_t { NONE = 0, DEVICE = 1, SESSION = 2 };
enum class ServiceState : std::int32_t { Waiting = 0, Processing = 1, Complete = 2 };

using HeaderMap = std::map<std::string, std::string>;

// One request to the game-services backend: what it declares (token, method, time-out,
// address) and, once it has run, what came back.
class IServiceRequest {
public:
    virtual ~IServiceRequest() = default;

    virtual ServiceState GetServiceState() const = 0;
    virtual void SetServiceState(ServiceState state) = 0;
    virtual TokenType GetTokenType() const = 0;
    virtual HttpMethod GetHttpMethod() const = 0;
    virtual int MaximumTimeoutRetries() const = 0;
    // Milliseconds.
    virtual int Timeout() const = 0;
    // The path after the base address.
    virtual std::string URL() const = 0;
    virtual HeaderMap& Headers() = 0;
    virtual HeaderMap& ResponseHeaders() = 0;
    virtual std::string GetJson() const = 0;
    virtual int ResponseCode() const = 0;
    virtual void SetResponseCode(int code) = 0;
    virtual const std::string& ResponseBody() const = 0;
    virtual void SetResponseBody(std::string body) = 0;
    virtual bool Successful() const = 0;
    virtual void SetSuccessful(bool successful) = 0;
};

// The stored half of every request; a concrete type builds its body into m_DataJson and
// declares the rest.
class BaseServiceRequest : public IServiceRequest {
public:
    ServiceState GetServiceState() const override { return m_ServiceState; }
    void SetServiceState(ServiceState state) override { m_ServiceState = state; }
    HeaderMap& Headers() override { return m_Headers; }
    HeaderMap& ResponseHeaders() override { return m_ResponseHeaders; }
    std::string GetJson() const override { return m_DataJson; }
    int ResponseCode() const override { return m_ResponseCode; }
    void SetResponseCode(int code) override { m_ResponseCode = code; }
    const std::string& ResponseBody() const override { return m_ResponseBody; }
    void SetResponseBody(std::string body) override { m_ResponseBody = std::move(body); }
    bool Successful() const override { return m_Successful; }
    void SetSuccessful(bool successful) override { m_Successful = successful; }

protected:
    std::string m_DataJson;

private:
    ServiceState m_ServiceState = ServiceState::Waiting;
    HeaderMap m_Headers;
    HeaderMap m_ResponseHeaders;
    int m_ResponseCode = 0;
    std::string m_ResponseBody;
    bool m_Successful = false;
};

}  // namespace brackenkit::gameservices
