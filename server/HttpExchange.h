#pragma once

#include <map>
#include <string>

namespace quillory::lindrel::server {

// One request as the routes see it, whatever carried it (the HTTP server, a test).
struct HttpRequest {
    std::string Method;
    std::string Path;
    std::string Body;
    // Header names in lower case.
    std::map<std::string, std::string> Headers;

    // The header's value, or "" when it is absent.
    const std::string& Header(const std::string& lowerCaseName) const;
};

struct HttpResponse {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    std::map<std::string, std::string> Headers;
};

// {"error":"<why>"} with the status.
HttpResponse ErrorResponse(int status, const std::string& why);

}  // namespace quillory::lindrel::server
