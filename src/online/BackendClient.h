// The game's side of its backend service: one client per signed-in session (player context). Calls never
// wait; each ends in exactly one of its two callbacks, and every callback and notice runs on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Online {

// Runs an action on the main thread; the network client hands every callback through it.
using MainThreadPost = std::function<void(std::function<void()>)>;

// A failed call: the error body's code when the service sent one, and a message.
struct BackendFailure {
    std::string Code;
    std::string Message;
};

// The reason a failure is reported with: its code when that is not blank, else its message.
std::string MapException(const BackendFailure& failure);

// A successful call: its result, and the session token the service issued with it (a login).
struct BackendAnswer {
    DataValue Result;
    std::string IssuedToken;
};

// The payload of a pushed event: texts in the order the service sent them.
class EventArgDictionary {
  public:
    EventArgDictionary() = default;
    EventArgDictionary(std::initializer_list<std::pair<std::string, std::string>> entries)
        : entries_(entries) {}

    void Add(std::string key, std::string value) { entries_.emplace_back(std::move(key), std::move(value)); }
    const std::string* Find(std::string_view key) const;
    // The decimal 64-bit integer under the key; nothing when it is missing or no such number.
    std::optional<std::int64_t> GetLong(std::string_view key) const;
    // "key=value" pairs joined in their order, for logs.
    std::string ToString() const;

  private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

class BackendClient {
  public:
    using Success = std::function<void(BackendAnswer)>;
    using Failure = std::function<void(const BackendFailure&)>;
    using PushHandler = std::function<void(const std::string& eventId, const EventArgDictionary& args)>;

    virtual ~BackendClient() = default;

    // Opens the session: the token it was made with, or a new guest account when that is empty. The
    // success receives the session's token; the user id is known from then on when a guest was made.
    virtual void Initialize(std::function<void(const std::string& token)> onSuccess, Failure onFailure) = 0;
    virtual void Call(std::string_view route, DataList args, Success onSuccess, Failure onFailure) = 0;
    // Ends the session at the service.
    virtual void Logout(std::function<void()> onSuccess, Failure onFailure) = 0;
    // Pushed events, and whether the push channel to the service is up.
    virtual void SetPushHandler(PushHandler handler) = 0;
    virtual void SetConnectivityHandler(std::function<void(bool connected)> handler) = 0;
    virtual std::optional<std::int64_t> UserId() const = 0;
};

// Makes the client of a session: the token of a signed-in player, or empty for a new guest.
using BackendClientFactory = std::function<std::unique_ptr<BackendClient>(const std::string& token)>;

}  // namespace Tremvoll::Kestrune::Online
