#pragma once

#include <string>

#include "services/DeviceDescription.h"
#include "services/ServiceRequest.h"

namespace brackenkit::gameservices {

// Opens a session for the registered installation; signed with the device token.
class StartSession final : public BaseServiceRequest {
public:
    StartSession(const std::string& locale, const DeviceDescription& device);

    TokenType GetTokenType() const override { return TokenType::DEVICE; }
    HttpMethod GetHttpMethod() const override { return HttpMethod::POST; }
    int MaximumTimeoutRetries() const override { return 1; }
    int Timeout() const override { return 30000; }
    std::string URL() const override { return "auth/startsession/"; }
};

}  // namespace brackenkit::gameservices
