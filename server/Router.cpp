/*
 * Matches a request to a route by exact path and method, checks it and calls the route's handler.
 * The checks run in order: address, method, body size, token; so an oversized body is refused
 * without asking the store.
 */
#include "server/Router.h"

#include <algorithm>

namespace quillory::lindrel::server {

HttpResponse Router::Handle(const HttpRequest& request) const {
    const Route* route = nullptr;
    std::string allowed;
    // Runs to the end even after a match, so allowed lists each method of the path: a DELETE to
    // one with GET and POST gets 405 with "GET, POST".
    for (const Route& r : m_Routes) {
        if (r.Path != request.Path) continue;
        if (!allowed.empty()) allowed += ", ";
        allowed += r.Method;
        // A HEAD is answered as its GET would be; the HTTP layer drops the body.
        if (r.Method == request.Method || (request.Method == "HEAD" && r.Method == "GET"))
            route = &r;
    }
    if (allowed.empty()) return ErrorResponse(404, "no such address");
    if (route == nullptr) {
        HttpResponse response = ErrorResponse(405, "this address takes " + allowed);
        response.Headers["Allow"] = allowed;
        return response;
    }
    if (request.Body.size() > route->MaxBodyBytes)
        return ErrorResponse(413, "the body is larger than this address takes");
    RouteContext context;
    if (route->Token != TokenKind::None) {
        const std::string& token = request.Header("x-auth-token");
        if (token.empty()) return ErrorResponse(401, "no token");
        Authenticator::Outcome outcome = m_Authenticator.Check(route->Token, token);
        // A failing store gives 503, so it is not mistaken for a bad token, which gives 401.
        if (outcome.Status == StoreStatus::Failed)
            return ErrorResponse(503, "the store cannot answer now");
        if (outcome.Status != StoreStatus::Ok) return ErrorResponse(401, "the token is refused");
        context.Owner = std::move(outcome.Owner);
    }
    return route->Handler(request, context);
}

// Zero when there are no routes.
std::size_t Router::LargestBody() const {
    std::size_t largest = 0;
    for (const Route& r : m_Routes) largest = std::max(largest, r.MaxBodyBytes);
    return largest;
}

}  // namespace quillory::lindrel::server
