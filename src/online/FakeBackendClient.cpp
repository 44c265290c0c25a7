/*
 * Plays the backend service in memory: clients put their answers, pushes and connectivity changes
 * as actions into the service's one queue, and Deliver() runs them in order. Callbacks therefore
 * never run inside the call that caused them. Clients register with the service while they live,
 * so the service has to outlive them.
 */
#include "online/FakeBackendClient.h"
#include <algorithm>
#include "core/Json.h"

namespace Tremvoll::Kestrune::Online {

BackendClientFactory FakeBackendService::Factory() {
    return [this](const std::string& token) { return std::make_unique<FakeBackendClient>(*this, token); };
}

void FakeBackendService::Deliver() {
    while (!queue_.empty()) {
        // The action leaves the queue before it runs, so it may queue more work, or call Deliver()
        // itself, without being run twice.
        auto action = std::move(queue_.front());
        queue_.pop_front();
        action();
    }
}

void FakeBackendService::Push(const std::string& eventId, EventArgDictionary args) {
    // Queues one delivery for each client alive now; one made later does not get this event. The
    // shared alive flag outlives the client, so it is checked before the raw pointer is used.
    for (FakeBackendClient* client : clients_)
        queue_.push_back([alive = client->alive_, client, eventId, args] {
            if (*alive && client->push_) client->push_(eventId, args);
        });
}

void FakeBackendService::SetConnected(bool connected) {
    for (FakeBackendClient* client : clients_)
        queue_.push_back([alive = client->alive_, client, connected] {
            if (*alive && client->connectivity_) client->connectivity_(connected);
        });
}

std::vector<std::string> FakeBackendService::Routes() const {
    std::vector<std::string> routes;
    for (const RecordedCall& call : calls_) routes.push_back(call.Route);
    return routes;
}

FakeBackendClient::FakeBackendClient(FakeBackendService& service, std::string token)
    : service_(service), token_(std::move(token)) {
    service_.clients_.push_back(this);
}

FakeBackendClient::~FakeBackendClient() {
    *alive_ = false;
    std::erase(service_.clients_, this);
}

void FakeBackendClient::Initialize(std::function<void(const std::string& token)> onSuccess, Failure onFailure) {
    if (!token_.empty()) {
        service_.queue_.push_back([alive = alive_, this, onSuccess] {
            if (*alive) onSuccess(token_);
        });
        return;
    }
    // Counted when asked, even if the sign-up fails on delivery; opening with a known token above
    // makes no request.
    ++service_.requests_;
    service_.queue_.push_back([alive = alive_, this, onSuccess, onFailure] {
        if (!*alive) return;
        if (service_.GuestFailure) return onFailure(*service_.GuestFailure);
        // The counters belong to the service, so guests differ across clients: the first gets
        // "guest-1" and id 1000, the second "guest-2" and 1001.
        token_ = "guest-" + std::to_string(++service_.guests_);
        userId_ = service_.NextGuestId++;
        onSuccess(token_);
    });
}

void FakeBackendClient::Call(std::string_view route, DataList args, Success onSuccess, Failure onFailure) {
    ++service_.requests_;
    service_.calls_.push_back({token_, std::string(route), args});
    const auto found = service_.answers_.find(std::string(route));
    // The outcome is copied at the time of the call, so a later Answer() for the route does not
    // change answers already queued.
    const FakeBackendService::Outcome outcome =
        found == service_.answers_.end() ? FakeBackendService::Succeed() : found->second;
    service_.queue_.push_back([alive = alive_, outcome, onSuccess, onFailure] {
        if (!*alive) return;
        // Results travel as JSON, as they would over the wire.
        if (outcome.Ok)
            onSuccess({Json::Parse(Json::Serialize(outcome.Result)), outcome.IssuedToken});
        else
            onFailure(outcome.Failure);
    });
}

void FakeBackendClient::Logout(std::function<void()> onSuccess, Failure onFailure) {
    ++service_.requests_;
    service_.queue_.push_back([alive = alive_, this, onSuccess, onFailure] {
        if (!*alive) return;
        if (service_.LogoutFailure) return onFailure(*service_.LogoutFailure);
        onSuccess();
    });
}

}  // namespace Tremvoll::Kestrune::Online
