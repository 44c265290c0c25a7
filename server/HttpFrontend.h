// The service's HTTP side: one POST per route call, guest sign-up and logout, and where pushes listen.
// Every connection is read asynchronously with deadlines, so slow or idle callers hold no serving thread;
// a request is authenticated from its headers before its body is read, and the body is bounded per route.
#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace Tremvoll::Kestrune::Backend {

class BackendService;

// The bounds of one caller's work; none of them is a secret.
struct FrontendLimits {
    std::size_t HeaderBytes = 16 * 1024;
    // A caller's whole request line and headers must arrive within this; a new connection's first request
    // gets the longer time, a kept-alive connection waits the shorter one for its next request.
    std::chrono::milliseconds HeaderDeadline{10'000};
    std::chrono::milliseconds IdleDeadline{5'000};
    std::chrono::milliseconds BodyDeadline{30'000};
    std::chrono::milliseconds WriteDeadline{30'000};
    unsigned MaxRequestsPerConnection = 100;
    std::size_t MaxConnectionsPerAddress = 32;
    std::size_t MaxConnections = 4096;
    // Body of every route that carries no saved game.
    std::size_t SmallBodyBytes = 64 * 1024;
    // Threads that run the routes; 0 takes two per core.
    unsigned Workers = 0;
    unsigned IoThreads = 2;
};

class HttpFrontend {
  public:
    HttpFrontend(BackendService& service, int pushPort, FrontendLimits limits = {});
    ~HttpFrontend();
    HttpFrontend(const HttpFrontend&) = delete;
    HttpFrontend& operator=(const HttpFrontend&) = delete;

    // Binds to the address; port 0 takes any free port. Returns the port, or -1 when binding failed.
    int Bind(const std::string& host, int port);
    // Serves until Stop; returns false when serving failed.
    bool Run();
    void Stop();

    // The largest body a request to the path may carry.
    std::size_t BodyLimit(std::string_view target) const;

  private:
    class Connection;
    struct Io;

    BackendService& service_;
    int pushPort_;
    FrontendLimits limits_;
    std::unique_ptr<Io> io_;
};

}  // namespace Tremvoll::Kestrune::Backend
