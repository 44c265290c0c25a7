// The service's HTTP side: one POST per route call, guest sign-up and logout, and where pushes listen.
#pragma once
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace Tremvoll::Kestrune::Backend {

class BackendService;

class HttpFrontend {
  public:
    HttpFrontend(BackendService& service, int pushPort);
    ~HttpFrontend();
    HttpFrontend(const HttpFrontend&) = delete;
    HttpFrontend& operator=(const HttpFrontend&) = delete;

    // Binds to the address; port 0 takes any free port. Returns the port, or -1 when binding failed.
    int Bind(const std::string& host, int port);
    // Serves until Stop; returns false when serving failed.
    bool Run();
    void Stop();

  private:
    void AddRoutes();

    BackendService& service_;
    int pushPort_;
    std::unique_ptr<httplib::Server> server_;
};

}  // namespace Tremvoll::Kestrune::Backend
