// The backend client over the network: HTTP calls on one keep-alive connection and the WebSocket of pushed
// events, both on a thread of their own; results reach the main thread through the given post. Nothing
// runs after the client is destroyed.
#pragma once
#include <memory>
#include <string>
#include "online/BackendClient.h"

namespace Tremvoll::Kestrune::Online {

class NetworkBackendClient final : public BackendClient {
  public:
    NetworkBackendClient(std::string host, int port, std::string token, MainThreadPost post);
    ~NetworkBackendClient() override;
    NetworkBackendClient(const NetworkBackendClient&) = delete;
    NetworkBackendClient& operator=(const NetworkBackendClient&) = delete;

    void Initialize(std::function<void(const std::string& token)> onSuccess, Failure onFailure) override;
    void Call(std::string_view route, DataList args, Success onSuccess, Failure onFailure) override;
    void Logout(std::function<void()> onSuccess, Failure onFailure) override;
    void SetPushHandler(PushHandler handler) override;
    void SetConnectivityHandler(std::function<void(bool connected)> handler) override;
    std::optional<std::int64_t> UserId() const override;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace Tremvoll::Kestrune::Online
