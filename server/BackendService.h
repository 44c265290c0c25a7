// The game's backend service: accounts and sessions, display names, friends and requests, matches with
// their invitations and turns, and the players' private statistics. Every call names its caller's session;
// a call that the caller may not make is refused with a failure code and changes nothing.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "core/DataContainer.h"
#include "online/Match.h"
#include "online/UserInfo.h"
#include "server/BackendSettings.h"
#include "server/BackendStore.h"
#include "server/EventSink.h"
#include "server/Mailer.h"
#include "server/RateLimiter.h"
#include "server/SecretHasher.h"
#include "server/TurnCheck.h"

namespace Tremvoll::Kestrune::Backend {

struct SessionInfo {
    std::string Token;
    std::int64_t UserId = 0;
};

class BackendService {
  public:
    // `readGame` loads every submitted turn with the game's own reader; none leaves it to the structural
    // checks (for tests whose states are no whole games).
    BackendService(BackendStore& store, EventSink& events, Mailer& mailer, BackendSettings settings = {},
                   GameReader readGame = ReadsAsGame);

    // A new guest account with its first session; `address` is the caller's network address.
    SessionInfo CreateGuest(std::string_view address = {});
    // The account of a live session.
    std::optional<std::int64_t> Authenticate(std::string_view token);
    void Logout(std::string_view token);

    // Runs a route with its ordered arguments. `caller` is empty only for the public login, which puts the
    // new session's token into `issuedToken`. Refusals throw BackendError; nothing else reaches the caller.
    DataValue Call(std::optional<std::int64_t> caller, std::string_view route, const DataList& args,
                   std::string* issuedToken = nullptr, std::string_view address = {});

  private:
    struct PendingEvent {
        std::int64_t UserId;
        std::string_view EventId;
        std::map<std::string, std::string> Payload;
    };
    using Handler = DataValue (BackendService::*)(std::int64_t caller, const DataList& args);

    // Runs `work` in one storage transaction; its events are pushed afterwards, and only when the transaction
    // held. Calls run side by side: the store keeps its transactions apart.
    template <class Work>
    auto Locked(Work&& work);
    void Push(std::int64_t userId, std::string_view eventId, std::map<std::string, std::string> payload);

    DataValue CreateMatch(std::int64_t caller, const DataList& args);
    DataValue JoinMatch(std::int64_t caller, const DataList& args);
    DataValue LeaveMatch(std::int64_t caller, const DataList& args);
    DataValue DeclineMatch(std::int64_t caller, const DataList& args);
    DataValue SubmitTurn(std::int64_t caller, const DataList& args);
    DataValue GetMatch(std::int64_t caller, const DataList& args);
    DataValue GetMatchesInfo(std::int64_t caller, const DataList& args);
    DataValue FindFriend(std::int64_t caller, const DataList& args);
    DataValue SendFriendRequest(std::int64_t caller, const DataList& args);
    DataValue RevokeFriendRequest(std::int64_t caller, const DataList& args);
    DataValue AcceptFriendRequest(std::int64_t caller, const DataList& args);
    DataValue DeclineFriendRequest(std::int64_t caller, const DataList& args);
    DataValue BlockUser(std::int64_t caller, const DataList& args);
    DataValue UnblockUser(std::int64_t caller, const DataList& args);
    DataValue RemoveFriend(std::int64_t caller, const DataList& args);
    DataValue GetFriendsInfo(std::int64_t caller, const DataList& args);
    DataValue ChangeDisplayName(std::int64_t caller, const DataList& args);
    DataValue GetUserInfo(std::int64_t caller, const DataList& args);
    DataValue Register(std::int64_t caller, const DataList& args);
    DataValue TriggerEmailChange(std::int64_t caller, const DataList& args);
    DataValue CompleteEmailChange(std::int64_t caller, const DataList& args);
    DataValue TriggerPasswordChange(std::int64_t caller, const DataList& args);
    DataValue CompletePasswordChange(std::int64_t caller, const DataList& args);
    DataValue GetUserStats(std::int64_t caller, const DataList& args);
    DataValue WriteUserStats(std::int64_t caller, const DataList& args);
    DataValue Login(const DataList& args, std::string* issuedToken, std::string_view address);

    AccountRow Account(std::int64_t id);
    // A live account other than the caller, for the friend routes.
    AccountRow OtherAccount(std::int64_t caller, std::int64_t other);
    // Lists carry matches without their states, which are fetched with the match itself.
    Online::Match MatchRecord(const MatchRow& row, bool withState = true);
    // The match and the caller's role in it; refuses an unknown match.
    std::pair<MatchRow, std::optional<MemberRole>> MatchAndRole(const std::string& id, std::int64_t caller);
    void PushToMembers(const std::string& matchId, std::int64_t except, std::string_view eventId,
                       std::map<std::string, std::string> payload);
    Online::FriendsInfo Friends(std::int64_t userId);
    Online::MatchesInfo Matches(std::int64_t userId);
    Online::UserInfo Info(std::int64_t userId);
    std::string NewSession(std::int64_t userId);
    // Refuses a player who already has as many matches as a player may have.
    void CheckMatchRoom(std::int64_t userId);
    // Refuses a caller over its allowance.
    void Limit(const std::string& key, const RateRule& rule);
    // Takes a login attempt of the address on the account, counted as failed until the password holds;
    // false while the address must wait.
    bool ReserveLogin(std::int64_t userId, std::string_view address);
    void LoginSucceeded(std::int64_t userId, std::string_view address);
    std::size_t OutstandingInvitations(std::int64_t creator);
    DateTime Now() const;

    GameReader readGame_;
    BackendStore& store_;
    EventSink& events_;
    Mailer& mailer_;
    BackendSettings settings_;
    SecretHasher hasher_;
    // The events of the transaction the calling thread runs.
    static thread_local std::vector<PendingEvent>* pending_;
    std::mutex loginsMutex_;
    RateLimiter limiter_;
    struct FailedLogins {
        int Count = 0;
        std::chrono::steady_clock::time_point NextAllowed;
    };
    // Per account and address, in this process only.
    std::map<std::pair<std::int64_t, std::string>, FailedLogins> failedLogins_;
};

}  // namespace Tremvoll::Kestrune::Backend
