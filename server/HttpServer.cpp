/*
 * Carries requests between httplib and the router. Bind chooses a plain or TLS server, applies the
 * options, installs one handler for every path and takes the port; Run then blocks serving on that
 * port until Stop. Each request is copied by Serve into an HttpRequest, answered by the router and
 * copied back. The state that lasts between calls sits in Impl, whose address the handler keeps.
 */
#include "server/HttpServer.h"

#include <algorithm>

#include "server/Httplib.h"
#include "server/Router.h"

namespace quillory::lindrel::server {

struct HttpServer::Impl {
    // Held by reference, so the router must outlive the server.
    const Router& Routes;
    HttpServerOptions Options;
    // Null until Bind has chosen a server; Run and Stop do nothing while it is.
    std::unique_ptr<httplib::Server> Server;
    // Stays -1 until a bind succeeds.
    int BoundPort = -1;

    Impl(const Router& router, HttpServerOptions options)
        : Routes(router), Options(std::move(options)) {}

    // Runs on several pool threads at once and keeps its request and response local; only the
    // router is shared.
    void Serve(const httplib::Request& in, httplib::Response& out) const {
        HttpRequest request;
        request.Method = in.method;
        request.Path = in.path;
        request.Body = in.body;
        for (const auto& [name, value] : in.headers) {
            // Header names are ASCII: no locale is consulted per character.
            std::string lower = name;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            // emplace keeps the first value when a header is repeated. "X-Auth-Token" is stored as
            // "x-auth-token", the form HttpRequest::Header looks for.
            request.Headers.emplace(std::move(lower), value);
        }
        HttpResponse response = Routes.Handle(request);
        out.status = response.Status;
        for (const auto& [name, value] : response.Headers) out.set_header(name, value);
        out.set_content(response.Body, response.ContentType.c_str());
    }
};

HttpServer::HttpServer(const Router& router, HttpServerOptions options)
    : m_Impl(std::make_unique<Impl>(router, std::move(options))) {}

HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Bind(std::string* error) {
    Impl& impl = *m_Impl;
    const HttpServerOptions& o = impl.Options;
    // Either file name alone selects TLS, so a half-filled pair fails here instead of quietly
    // serving plain HTTP.
    if (!o.CertFile.empty() || !o.KeyFile.empty()) {
        auto secure = std::make_unique<httplib::SSLServer>(o.CertFile.c_str(), o.KeyFile.c_str());
        if (!secure->is_valid()) {
            if (error) *error = "the certificate or its key does not load";
            return false;
        }
        impl.Server = std::move(secure);
    } else {
        impl.Server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *impl.Server;
    // Zero or a negative count becomes one thread, since a pool without workers would answer
    // nobody.
    const int threads = std::max(1, o.Threads);
    server.new_task_queue = [threads] {
        // httplib takes ownership of the pool returned here.
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    server.set_read_timeout(o.ReadTimeoutSeconds, 0);
    server.set_write_timeout(o.ReadTimeoutSeconds, 0);
    server.set_keep_alive_timeout(o.KeepAliveSeconds);
    server.set_keep_alive_max_count(10000);
    server.set_tcp_nodelay(true);
    const bool shared = o.SharedPort;
    // This replaces the library's own socket options, so it must be set before the bind below
    // creates the socket.
    server.set_socket_options([shared](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, shared ? SO_REUSEPORT : SO_REUSEADDR, &yes, sizeof yes);
    });
    // The library's limit is the largest of all routes; Router::Handle applies each route's own.
    // With routes of 100 and 4096 bytes, a 2000-byte body passes here and the first route still
    // answers 413.
    server.set_payload_max_length(std::max<std::size_t>(impl.Routes.LargestBody(), 1));
    // One pattern that takes every path, for every method httplib reads a body for: the
    // router matches paths exactly, and per-path patterns would cost a regular-expression
    // match for each route tried on every request.
    const Impl* serving = &impl;
    auto handler = [serving](const httplib::Request& in, httplib::Response& out) {
        serving->Serve(in, out);
    };
    const std::string everyPath = ".*";
    // httplib also sends HEAD requests through the GET handlers.
    server.Get(everyPath, handler);
    server.Post(everyPath, handler);
    server.Put(everyPath, handler);
    server.Patch(everyPath, handler);
    server.Delete(everyPath, handler);
    server.Options(everyPath, handler);
    // Called for error statuses, including those the router set, so a body already present is
    // kept. A bare 413 becomes {"error":"status 413"}.
    server.set_error_handler([](const httplib::Request&, httplib::Response& out) {
        if (out.body.empty()) {
            const std::string body = "{\"error\":\"status " + std::to_string(out.status) + "\"}";
            out.set_content(body, "application/json");
        }
    });
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& out, std::exception_ptr) {
            out.status = 500;
            out.set_content("{\"error\":\"internal error\"}", "application/json");
        });
    if (o.Port == 0) {
        impl.BoundPort = server.bind_to_any_port(o.Host);
    } else {
        impl.BoundPort = server.bind_to_port(o.Host, o.Port) ? o.Port : -1;
    }
    if (impl.BoundPort < 0) {
        if (error) *error = "cannot listen on " + o.Host + ":" + std::to_string(o.Port);
        return false;
    }
    return true;
}

int HttpServer::Port() const {
    return m_Impl->BoundPort;
}

void HttpServer::Run() {
    if (m_Impl->Server) m_Impl->Server->listen_after_bind();
}

void HttpServer::Stop() {
    if (m_Impl->Server) m_Impl->Server->stop();
}

bool HttpServer::Secure() const {
    return !m_Impl->Options.CertFile.empty();
}

}  // namespace quillory::lindrel::server
