// An in-process stand-in for the backend service, for tests: answers come from a table by route, every
// call is recorded, and answers wait in a queue until Deliver() runs them, as the main thread would.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "online/BackendClient.h"

namespace Tremvoll::Kestrune::Online {

class FakeBackendClient;

class FakeBackendService {
  public:
    struct Outcome {
        bool Ok = true;
        DataValue Result;
        BackendFailure Failure;
        std::string IssuedToken;
    };
    struct RecordedCall {
        std::string Token;
        std::string Route;
        DataList Args;
    };

    static Outcome Succeed(DataValue result = nullptr, std::string issuedToken = {}) {
        return {true, std::move(result), {}, std::move(issuedToken)};
    }
    static Outcome Fail(std::string code, std::string message = "refused") {
        return {false, nullptr, {std::move(code), std::move(message)}, {}};
    }

    // The answer to every later call of the route; a route without one answers with an empty result.
    void Answer(const std::string& route, Outcome outcome) { answers_[route] = std::move(outcome); }
    // Guest sign-ups and logouts, which are no routes, fail with this while it is set.
    std::optional<BackendFailure> GuestFailure;
    std::optional<BackendFailure> LogoutFailure;
    std::int64_t NextGuestId = 1000;

    BackendClientFactory Factory();
    // Runs every queued answer (and those they queue) in order.
    void Deliver();
    // Pushes an event, or a connectivity change, to every live client; it arrives on Deliver().
    void Push(const std::string& eventId, EventArgDictionary args);
    void SetConnected(bool connected);

    const std::vector<RecordedCall>& Calls() const { return calls_; }
    // Every request the game made: calls, guest sign-ups and logouts.
    std::size_t Requests() const { return requests_; }
    std::vector<std::string> Routes() const;

  private:
    friend class FakeBackendClient;
    std::map<std::string, Outcome> answers_;
    std::vector<RecordedCall> calls_;
    std::deque<std::function<void()>> queue_;
    std::vector<FakeBackendClient*> clients_;
    std::size_t requests_ = 0;
    int guests_ = 0;
};

class FakeBackendClient final : public BackendClient {
  public:
    FakeBackendClient(FakeBackendService& service, std::string token);
    ~FakeBackendClient() override;

    void Initialize(std::function<void(const std::string& token)> onSuccess, Failure onFailure) override;
    void Call(std::string_view route, DataList args, Success onSuccess, Failure onFailure) override;
    void Logout(std::function<void()> onSuccess, Failure onFailure) override;
    void SetPushHandler(PushHandler handler) override { push_ = std::move(handler); }
    void SetConnectivityHandler(std::function<void(bool)> handler) override { connectivity_ = std::move(handler); }
    std::optional<std::int64_t> UserId() const override { return userId_; }

    const std::string& Token() const { return token_; }

  private:
    friend class FakeBackendService;
    FakeBackendService& service_;
    std::string token_;
    std::optional<std::int64_t> userId_;
    PushHandler push_;
    std::function<void(bool)> connectivity_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tremvoll::Kestrune::Online
