// Pushes events to signed-in players over WebSocket. A game connects, sends {"Token": ...} as its first
// message and then receives every event meant for its account until it disconnects.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include "server/EventSink.h"

namespace Tremvoll::Kestrune::Backend {

class PushHub final : public EventSink {
  public:
    using Authenticator = std::function<std::optional<std::int64_t>(std::string_view token)>;

    explicit PushHub(Authenticator authenticate);
    ~PushHub() override;
    PushHub(const PushHub&) = delete;
    PushHub& operator=(const PushHub&) = delete;

    // Listens on the address (port 0: any free port) on a thread of its own; returns the port. Throws
    // std::runtime_error when it cannot listen.
    int Start(const std::string& host, int port);
    void Stop();

    void Push(std::int64_t userId, std::string_view eventId,
              const std::map<std::string, std::string>& payload) override;

    // Signed-in connections of the account, for tests that wait until a game is listening.
    std::size_t ConnectionsOf(std::int64_t userId);

  private:
    class Connection;
    struct Io;

    void Accept();
    void Subscribe(std::int64_t userId, const std::shared_ptr<Connection>& connection);
    void Unsubscribe(std::int64_t userId, const Connection* connection);

    Authenticator authenticate_;
    std::unique_ptr<Io> io_;
    std::thread thread_;
    std::mutex mutex_;
    std::multimap<std::int64_t, std::weak_ptr<Connection>> subscribers_;
    // Open connections; the last handler of a connection may end on any thread.
    std::atomic<std::size_t> open_ = 0;
};

}  // namespace Tremvoll::Kestrune::Backend
