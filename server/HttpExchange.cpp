/*
 * Looks up request headers by exact key and builds error replies as JSON.
 */
#include "server/HttpExchange.h"

#include <nlohmann/json.hpp>

namespace quillory::lindrel::server {

const std::string& HttpRequest::Header(const std::string& lowerCaseName) const {
    // Static because a reference is returned, and it has to outlive the call.
    static const std::string none;
    auto it = Headers.find(lowerCaseName);
    return it == Headers.end() ? none : it->second;
}

HttpResponse ErrorResponse(int status, const std::string& why) {
    HttpResponse response;
    response.Status = status;
    // dump escapes quotes and backslashes in the message.
    response.Body = nlohmann::json{{"error", why}}.dump();
    return response;
}

}  // namespace quillory::lindrel::server
