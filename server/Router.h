#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/Credentials.h"
#include "server/HttpExchange.h"

namespace quillory::lindrel::server {

// What a route's handler is given besides the request: the owner of the token it asked for.
struct RouteContext {
    TokenOwner Owner;
};

using RouteHandler = std::function<HttpResponse(const HttpRequest&, const RouteContext&)>;

// One address of the backend. Later routes (ads, analytics, messages) are added the same way.
struct Route {
    std::string Method;  // "GET" or "POST"
    std::string Path;    // exact, from the root: "/auth/registerdevice/"
    TokenKind Token = TokenKind::None;
    std::size_t MaxBodyBytes = 4096;
    RouteHandler Handler;
};

// Finds the route of a request and applies what every route shares, in this order: an unknown
// path answers 404, a known path with another method 405 (with "Allow"), a body over the
// route's limit 413, a missing or refused token 401 (503 when the store cannot answer); then
// the handler answers.
class Router {
public:
    explicit Router(Authenticator authenticator) : m_Authenticator(authenticator) {}

    void Add(Route route) { m_Routes.push_back(std::move(route)); }
    HttpResponse Handle(const HttpRequest& request) const;

    // The largest body any route takes.
    std::size_t LargestBody() const;

private:
    Authenticator m_Authenticator;
    std::vector<Route> m_Routes;
};

}  // namespace quillory::lindrel::server
