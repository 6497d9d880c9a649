#pragma once

#include <string>

#include "services/ServiceRequest.h"

namespace brackenkit::gameservices {

// Asks the backend for a new installation: its id and the secret that signs this run's tokens.
class RegisterDevice final : public BaseServiceRequest {
public:
    RegisterDevice(const std::string& deviceID, const std::string& appID,
                   const std::string& appVersion);

    TokenType GetTokenType() const override { return TokenType::NONE; }
    HttpMethod GetHttpMethod() const override { return HttpMethod::POST; }
    int MaximumTimeoutRetries() const override { return 1; }
    int Timeout() const override { return 30000; }
    std::string URL() const override { return "auth/registerdevice/"; }
};

}  // namespace brackenkit::gameservices
