#pragma once

#include <memory>
#include <string>

namespace quillory::lindrel::server {

class Router;

struct HttpServerOptions {
    std::string Host = "127.0.0.1";
    int Port = 8443;  // 0: any free port (Port() tells which)
    // Both set: HTTPS with this certificate chain and private key; both empty: plain HTTP.
    std::string CertFile;
    std::string KeyFile;
    // Connections served at once; each waiting connection holds one.
    int Threads = 64;
    // A client that sends nothing for this long is dropped, so slow clients cannot hold every
    // thread for long.
    int ReadTimeoutSeconds = 5;
    int KeepAliveSeconds = 5;
    // Lets several processes listen on the same port, the kernel spreading connections over
    // them; off, a port already taken fails the bind.
    bool SharedPort = false;
};

// The HTTP(S) listener over the router: every request of every route goes to Router::Handle.
class HttpServer {
public:
    HttpServer(const Router& router, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address; false with `error` set (the certificate does not load, the port is
    // taken).
    bool Bind(std::string* error);
    int Port() const;
    // Serves until Stop (from another thread or a signal's watcher).
    void Run();
    void Stop();
    bool Secure() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace quillory::lindrel::server
