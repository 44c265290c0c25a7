// The whole service on 127.0.0.1 with free ports, a temporary database and a mailer that keeps its codes,
// and the small HTTP and WebSocket clients the loopback tests talk to it with.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include "core/DataContainer.h"
#include "server/BackendService.h"
#include "server/HttpFrontend.h"
#include "server/PushHub.h"
#include "server/SqliteBackendStore.h"
#include "server/PostgresEventRelay.h"
#include "server/TestStore.h"

namespace Tremvoll::Kestrune::Backend {

class KeptMail final : public Mailer {
  public:
    void SendCode(const std::string& address, const std::string&, const std::string& code) override {
        std::lock_guard lock(mutex_);
        sent_.push_back({address, code});
    }
    std::optional<std::string> LastCodeFor(const std::string& address) {
        std::lock_guard lock(mutex_);
        for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
            if (it->first == address) return it->second;
        return std::nullopt;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return sent_.size();
    }

  private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> sent_;
};

struct CallResult {
    int Status = 0;
    DataContainer Body;

    std::string ErrorCode() const { return Body.GetString("ErrorCode", "").value_or(""); }
    const DataValue& Result() const { return Body.GetValue("Result"); }
    const DataContainer& ResultObject() const { return Body.GetContainer("Result"); }
};

struct Player {
    std::string Token;
    std::int64_t Id = 0;
};

// A game's push connection: signs in with its token and reads events with a time limit.
class PushListener {
  public:
    PushListener(int port, const std::string& token);
    ~PushListener();
    // True when the service answered the sign-in with its ready message.
    bool Ready() const { return ready_; }
    // The next event as {"EventId", "Payload"}, or nothing within the time limit.
    std::optional<DataContainer> Next(std::chrono::milliseconds limit = std::chrono::seconds(5));
    // True when the service closed the connection.
    bool Closed(std::chrono::milliseconds limit = std::chrono::seconds(5));

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool ready_ = false;
};

class LoopbackService {
  public:
    // The settings as given, but with the cheapest password hashing; submitted turns are checked with
    // `readGame` only when one is given, as most tests submit small states that are no whole games.
    explicit LoopbackService(BackendSettings settings = {}, GameReader readGame = nullptr,
                             FrontendLimits limits = {});
    // Another instance of the service on the first one's PostgreSQL database.
    struct SameDatabase {};
    LoopbackService(const LoopbackService& first, SameDatabase);
    ~LoopbackService();

    Player Guest();
    CallResult Call(const std::string& token, const std::string& route, DataList args);
    CallResult Post(const std::string& path, const std::string& token, const std::string& body);
    // A guest whose push connection is signed in.
    std::pair<Player, std::unique_ptr<PushListener>> ListeningGuest();

    int PushPort() const { return pushPort_; }
    int Port() const { return port_; }
    KeptMail& Mail() { return mail_; }

  private:
    void Start(BackendStore& store, BackendSettings settings, GameReader readGame, FrontendLimits limits,
               const std::string& postgres);

    std::unique_ptr<TestStore> ownStore_;
    std::unique_ptr<BackendStore> sharedStore_;
    std::unique_ptr<PostgresEventRelay> relay_;
    KeptMail mail_;
    BackendService* service_ = nullptr;
    PushHub push_;
    std::unique_ptr<BackendService> serviceOwner_;
    std::unique_ptr<HttpFrontend> http_;
    std::thread thread_;
    int port_ = 0;
    int pushPort_ = 0;
};

}  // namespace Tremvoll::Kestrune::Backend
