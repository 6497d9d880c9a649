#pragma once

#include <string>

namespace brackenkit::gameservices::testing {

// A certificate for 127.0.0.1 and localhost, signed by its own key and marked as an authority
// so that a client can trust it directly, written as PEM files into `folder`.
struct SelfSignedCertificate {
    explicit SelfSignedCertificate(const std::string& folder);
    std::string CertFile;
    std::string KeyFile;
    bool Made = false;
};

}  // namespace brackenkit::gameservices::testing
