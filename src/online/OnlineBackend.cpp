/*
 * Keeps one online session and turns typed requests for accounts, friends, matches and stored
 * values into routed calls on a backend client. Start opens the first session; OpenSession builds
 * each client as pending_, promotes it to service_ and keeps the one it replaces in previous_
 * until the new session's follow-up step drops it. Most requests go through CallRoute, which hands
 * the answer to the caller's success or failure function. ReadProfile fills info_, and pushed
 * events then edit it in HandleEvent. Answers to calls check a copy of alive_ first, so one that
 * arrives late does not touch a destroyed backend.
 */
#include "online/OnlineBackend.h"
#include <algorithm>
#include <tuple>
#include "core/DataFormatError.h"
#include "core/Log.h"
#include "online/BackendExceptionReason.h"
#include "online/BackendRoute.h"
#include "online/EventArg.h"
#include "online/EventId.h"
#include "online/RecordLists.h"
#include "online/Validator.h"

namespace Tremvoll::Kestrune::Online {

namespace Reason = BackendExceptionReason;
namespace Routes = BackendRoutes;

namespace {

// Reported when there is no client at all, and also when a client exists but stored values cannot
// be read or written yet. Despite its wording it is not limited to ReadData.
constexpr std::string_view NotLoggedIn = "ReadData NotLoggedIn";

// Reads an answer into a record. An answer that is no container yields a default-constructed T,
// not a failure, so callers that must tell the two apart check AsContainer themselves, as ReadData
// does.
template <typename T>
T Record(const DataValue& value) {
    T record;
    if (const DataContainer* values = value.AsContainer()) record.Deserialize(*values);
    return record;
}

// Erases at most one element. With ids 4, 7, 7 and a match on 7 the list becomes 4, 7; when
// nothing matches it stays as it is.
template <typename T, typename Match>
void RemoveFirst(std::vector<T>& list, Match match) {
    const auto found = std::find_if(list.begin(), list.end(), match);
    if (found != list.end()) list.erase(found);
}

}  // namespace

// Construction opens nothing: the factory is first called from OpenSession. Until a session is
// open service_ is empty, and requests made through CallRoute fail at once.
OnlineBackend::OnlineBackend(bool enabled, BackendClientFactory factory, OnlineEnvironment environment)
    : enabled_(enabled), factory_(std::move(factory)), environment_(std::move(environment)) {}

// The flag is cleared before the members are destroyed. Callbacks still held elsewhere own a copy
// of alive_ and read false from it, so they return before they use this object.
OnlineBackend::~OnlineBackend() {
    *alive_ = false;
}

// The environment may supply its own clock; without one the system time is used. Pushed friends
// and requests are stamped with this value.
DateTime OnlineBackend::Now() const {
    return environment_.Now ? environment_.Now() : DateTime::Now();
}

bool OnlineBackend::Emit(const std::vector<std::function<void()>>& handlers) {
    // Empty functions in the list are skipped, since calling an empty std::function throws.
    for (const auto& handler : handlers)
        if (handler) handler();
    return true;
}

// Handlers run only on a real change and after the new value is stored, so a handler that asks for
// the state sees the new one. Setting Unavailable twice raises one event.
void OnlineBackend::SetCloudState(CloudState state) {
    if (cloudState_ == state) return;
    cloudState_ = state;
    Emit(CloudStateChanged);
}

void OnlineBackend::SetAccountState(AccountState state) {
    if (accountState_ == state) return;
    accountState_ = state;
    Emit(AccountStateChanged);
}

// Does nothing when the backend is disabled or already has a session. A stored token resumes that
// session; an empty one asks for a guest session.
void OnlineBackend::Start() {
    if (!enabled_ || service_) return;
    auto [token, email] = environment_.LoadSession ? environment_.LoadSession() : std::pair<std::string, std::string>{};
    email_ = email;
    const bool resumed = !token.empty();
    OpenSession(
        token,
        [this, resumed] {
            // The profile is read as soon as the session is open, because info_ and the Available
            // account state come from it and not from opening the client.
            ReadProfile([] {},
                        [this, resumed](const FailureResult& failure) {
                            // A remembered session the service no longer knows: start again as a guest.
                            if (!resumed || failure.FailureReason != Reason::BuiltInAccountCredentialsInvalid) {
                                // Other failures, such as an unreachable service, end the start-up
                                // here and keep the remembered email, so a valid account is not
                                // swapped for a guest.
                                Log().warn("online: start-up failed: {}", failure.FailureReason);
                                return;
                            }
                            // The email goes before the guest profile is read: StoreGamer derives
                            // the login type from it, and ReadProfile saves it next to the new
                            // token. Left in place, the guest would be shown and stored as an
                            // email account.
                            email_.clear();
                            OpenSession({}, [this] { ReadProfile([] {}, [](const FailureResult&) {}); },
                                        [](const FailureResult&) {});
                        });
        },
        [](const FailureResult& failure) { Log().warn("online: start-up failed: {}", failure.FailureReason); });
}

// Opens a client for the token and runs then once it has become service_. On failure only pending_
// is dropped, so a session already in use goes on serving calls. Starting another session while
// one is pending replaces the pending client.
void OnlineBackend::OpenSession(const std::string& token, std::function<void()> then, Failed onFailure) {
    // Each session gets a client of its own; it replaces the previous one only once it is open, and a
    // client that is dropped delivers nothing more.
    pending_ = factory_(token);
    pending_->Initialize(
        [this, alive = alive_, then](const std::string& issued) {
            // Without a pending client there is nothing to promote, and going on would dereference
            // an empty pointer.
            if (!*alive || !pending_) return;
            // Both handlers are installed before the client becomes service_, so they are in place
            // by the time then issues its first call.
            pending_->SetPushHandler([this](const std::string& eventId, const EventArgDictionary& args) {
                HandleEvent(eventId, args);
            });
            pending_->SetConnectivityHandler([this](bool connected) {
                SetCloudState(connected ? CloudState::Available : CloudState::Unavailable);
            });
            // The order matters: the client in use must move to previous_ before pending_ takes
            // its place, or Login and Logout would have nothing to return to.
            previous_ = std::move(service_);
            service_ = std::move(pending_);
            // The issued token is stored before then runs, because ReadProfile and Logout save
            // token_ from there.
            token_ = issued;
            // A new session counts as unavailable until its own connectivity handler reports a
            // connection; the state of the replaced client says nothing about this one.
            SetCloudState(CloudState::Unavailable);
            then();
        },
        [this, alive = alive_, onFailure](const BackendFailure& failure) {
            if (!*alive) return;
            pending_.reset();
            onFailure({MapException(failure)});
        });
}

// The common path for requests. Without a session the failure is delivered before this function
// returns, so callers must be ready for an immediate callback. Otherwise exactly the answer's
// Result is passed on; Login needs the issued token as well and therefore calls the client
// directly.
void OnlineBackend::CallRoute(std::string_view route, DataList args,
                              std::function<void(const DataValue&)> onSuccess, Failed onFailure) {
    if (!service_) return onFailure({std::string(NotLoggedIn)});
    service_->Call(
        route, std::move(args),
        [alive = alive_, onSuccess, onFailure](BackendAnswer answer) {
            if (!*alive) return;
            // An answer that does not read as its record fails the call.
            try {
                // Typed callers build their record inside onSuccess, so a DataFormatError thrown
                // while reading lands in the catch below. For GetMatch that means the caller gets
                // the failure and never a half-read match.
                onSuccess(answer.Result);
            } catch (const DataFormatError& error) {
                onFailure({error.what()});
            }
        },
        [alive = alive_, onFailure](const BackendFailure& failure) {
            if (*alive) onFailure({MapException(failure)});
        });
}

// For routes whose answer carries nothing the caller needs: the value is ignored, and success
// means only that the call was answered.
void OnlineBackend::Simple(std::string_view route, DataList args, Done onSuccess, Failed onFailure) {
    CallRoute(route, std::move(args), [onSuccess](const DataValue&) { onSuccess(); }, std::move(onFailure));
}

// Reads the account behind the current service_. Callers set email_ beforehand, since it is both
// shown and saved here. The session is saved after the profile has been read and stored, so a
// failed read overwrites no saved session.
void OnlineBackend::ReadProfile(Done onSuccess, Failed onFailure) {
    CallRoute(
        Routes::GetUserInfo, {},
        [this, onSuccess](const DataValue& result) {
            previous_.reset();
            StoreGamer(Record<UserInfo>(result));
            if (environment_.SaveSession) environment_.SaveSession(token_, email_);
            onSuccess();
        },
        std::move(onFailure));
}

// Builds the whole entry first and then replaces info_ in one step, so the handlers called below
// see complete data.
void OnlineBackend::StoreGamer(const UserInfo& info) {
    GamerInfo gamer;
    gamer.DisplayName = info.DisplayName;
    gamer.OnlineId = info.Id;
    // The login type is not taken from the answer: it follows from whether email_ is empty.
    gamer.Type = email_.empty() ? LoginType::Anonymous : LoginType::Email;
    gamer.Email = email_;
    gamer.Friends = info.Friends.Friends;
    gamer.FriendRequestsReceived = info.Friends.FriendRequestsReceived;
    gamer.FriendRequestsSent = info.Friends.FriendRequestsSent;
    info_ = std::move(gamer);
    SetAccountState(AccountState::Available);
    // Raised in addition to the state event, which stays silent when the account was Available
    // already. A second profile read therefore still announces its new data.
    Emit(InfoUpdated);
    if (environment_.UpdateMatches) environment_.UpdateMatches(info.Matches);
}

// The typed name is checked before it is sanitized: first against the current name, then for
// validity. With the current name Ada, entering Ada fails with NameIdentical and makes no call.
void OnlineBackend::ChangeDisplayName(const std::string& newDisplayName, Done onSuccess, Failed onFailure) {
    if (info_ && info_->DisplayName == newDisplayName) return onFailure({std::string(Reason::NameIdentical)});
    if (!Validator::ValidateName(newDisplayName)) return onFailure({std::string(Reason::NameIllegal)});
    // Names pass the word list before they leave the device; the service filters them again.
    const std::string name = environment_.Sanitize ? environment_.Sanitize(newDisplayName) : newDisplayName;
    Simple(
        Routes::ChangeDisplayName, {name},
        [this, name, onSuccess] {
            // Takes the sanitized name that was sent, not the one typed, and only after the
            // service has accepted the call.
            if (info_) info_->DisplayName = name;
            onSuccess();
        },
        std::move(onFailure));
}

// Adds an email and password to the account of the current session. No new session is opened, so
// the same token_ is saved again, now with the email.
void OnlineBackend::Register(const std::string& email, const std::string& password, Done onSuccess,
                             Failed onFailure) {
    if (!Validator::ValidateEmail(email) || !Validator::ValidatePassword(password))
        return onFailure({std::string(Reason::AccountCredentialsIllegal)});
    Simple(
        Routes::Register, {email, password},
        [this, email, onSuccess] {
            // Set here as well as in info_, because a later StoreGamer rebuilds the entry from
            // email_ and would otherwise turn it back into an anonymous one.
            email_ = email;
            if (environment_.SaveSession) environment_.SaveSession(token_, email_);
            if (info_) {
                info_->Email = email;
                info_->Type = LoginType::Email;
            }
            Emit(InfoUpdated);
            onSuccess();
        },
        std::move(onFailure));
}

// Logs in over the current session, opens a second one with the token issued, and reads the
// profile through that. The account stays LoggingIn until StoreGamer sets it to Available or the
// failure path restores the earlier state.
void OnlineBackend::Login(const std::string& email, const std::string& password, Done onSuccess, Failed onFailure) {
    if (!Validator::ValidateEmail(email) || !Validator::ValidatePassword(password))
        return onFailure({std::string(Reason::AccountCredentialsIllegal)});
    const AccountState before = accountState_;
    const std::string emailBefore = email_;
    SetAccountState(AccountState::LoggingIn);
    // A failed login leaves everything as it was before it started.
    auto failed = [this, alive = alive_, before, emailBefore, onFailure](const FailureResult& failure) {
        if (!*alive) return;
        // previous_ is set only if the new client had already been promoted. A login refused by
        // the service fails before that, and service_ is still the old client.
        if (previous_) service_ = std::move(previous_);
        email_ = emailBefore;
        SetAccountState(before);
        onFailure(failure);
    };
    service_->Call(
        Routes::Login, {email, password},
        [this, alive = alive_, email, onSuccess, failed](BackendAnswer answer) {
            if (!*alive) return;
            // An answer without a token cannot open the account's session. Passing the empty token
            // on would ask for a guest session, as Start and Logout do.
            if (answer.IssuedToken.empty()) return failed({"no session issued"});
            OpenSession(
                answer.IssuedToken,
                [this, email, onSuccess, failed] {
                    // Must precede ReadProfile, which marks the account as an email login and
                    // saves the session from this value.
                    email_ = email;
                    // The profile is read through the new session's own client.
                    ReadProfile(onSuccess, failed);
                },
                failed);
        },
        [failed](const BackendFailure& failure) { failed({MapException(failure)}); });
}

// Ends the session at the service and then opens a guest session, so there is a client for further
// calls. The account is Unavailable in between, which makes WriteData and ReadData refuse.
void OnlineBackend::Logout(Done onSuccess, Failed onFailure) {
    if (!service_) return onFailure({std::string(NotLoggedIn)});
    const AccountState before = accountState_;
    SetAccountState(AccountState::Unavailable);
    auto failed = [this, alive = alive_, before, onFailure](const FailureResult& failure) {
        if (!*alive) return;
        if (previous_) service_ = std::move(previous_);
        SetAccountState(before);
        onFailure(failure);
    };
    service_->Logout(
        [this, alive = alive_, onSuccess, failed] {
            if (!*alive) return;
            const std::string emailBefore = email_;
            OpenSession(
                {},
                [this, onSuccess] {
                    // The guest session is open, so the client that was logged out is no longer
                    // needed as a fallback.
                    previous_.reset();
                    email_.clear();
                    // Overwrites the remembered session with the guest token and no email, so the
                    // next Start does not resume the old account.
                    if (environment_.SaveSession) environment_.SaveSession(token_, email_);
                    // The old account's data goes before the state event, so handlers cannot read
                    // it as the guest's. No profile is read here, so info_ stays empty until one
                    // is.
                    info_.reset();
                    SetAccountState(AccountState::Available);
                    onSuccess();
                },
                failed);
        },
        [failed](const BackendFailure& failure) { failed({MapException(failure)}); });
}

void OnlineBackend::SendResetPasswordEmail(const std::string& email, Done onSuccess, Failed onFailure) {
    Simple(Routes::TriggerPasswordChange, {email}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::ResetPassword(const std::string& code, const std::string& newPassword, Done onSuccess,
                                  Failed onFailure) {
    Simple(Routes::CompletePasswordChange, {code, newPassword}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::SendEmailChangeEmail(const std::string& newEmail, Done onSuccess, Failed onFailure) {
    if (!Validator::ValidateEmail(newEmail)) return onFailure({std::string(Reason::AccountCredentialsIllegal)});
    Simple(Routes::TriggerEmailChange, {newEmail}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::ChangeEmail(const std::string& code, const std::string& password, Done onSuccess,
                                Failed onFailure) {
    Simple(Routes::CompleteEmailChange, {code, password}, std::move(onSuccess), std::move(onFailure));
}

// Finding nobody is a success with an empty optional; failure is kept for an illegal term or a
// failed call. Of several results only the first is returned.
void OnlineBackend::FindFriend(const std::string& searchTerm, std::function<void(std::optional<Friend>)> onSuccess,
                               Failed onFailure) {
    if (!Validator::ValidateSearchTerm(searchTerm))
        return onFailure({std::string(Reason::FriendSearchTermIllegal)});
    CallRoute(
        Routes::FindFriend, {searchTerm},
        [onSuccess](const DataValue& result) {
            const DataList* list = result.AsList();
            if (list == nullptr || list->empty()) return onSuccess(std::nullopt);
            onSuccess(Record<Friend>(list->front()));
        },
        std::move(onFailure));
}

// The friend calls from here to RemoveFriend do not touch info_. Its lists are filled by
// StoreGamer and edited by the pushed events in HandleEvent.
void OnlineBackend::SendFriendRequest(const Friend& target, Done onSuccess, Failed onFailure) {
    Simple(Routes::SendFriendRequest, {target.Id}, std::move(onSuccess), std::move(onFailure));
}

// The Id of a received request is the requester's user id, as HandleEvent stores it, so that id is
// what the service gets.
void OnlineBackend::AcceptFriendRequest(const FriendRequest& request, Done onSuccess, Failed onFailure) {
    Simple(Routes::AcceptFriendRequest, {request.Id}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::DeclineFriendRequest(const FriendRequest& request, Done onSuccess, Failed onFailure) {
    Simple(Routes::DeclineFriendRequest, {request.Id}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::RevokeFriendRequest(const FriendRequest& request, Done onSuccess, Failed onFailure) {
    Simple(Routes::RevokeFriendRequest, {request.Id}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::BlockUser(std::int64_t userId, Done onSuccess, Failed onFailure) {
    Simple(Routes::BlockUser, {userId}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::RemoveFriend(const Friend& target, Done onSuccess, Failed onFailure) {
    Simple(Routes::RemoveFriend, {target.Id}, std::move(onSuccess), std::move(onFailure));
}

// Returns a fresh list to the caller without storing it in info_.
void OnlineBackend::GetFriends(std::function<void(FriendsInfo)> onSuccess, Failed onFailure) {
    CallRoute(
        Routes::GetFriendsInfo, {}, [onSuccess](const DataValue& result) { onSuccess(Record<FriendsInfo>(result)); },
        std::move(onFailure));
}

// The arguments are positional and the players form one nested list: participants 5 and 9 are sent
// as a list holding 5 and 9, then an empty text, the metadata and the game.
void OnlineBackend::CreateMatch(const std::vector<std::int64_t>& participants, const std::string& metadata,
                                const std::string& initialGame, std::function<void(Match)> onSuccess,
                                Failed onFailure) {
    DataList players;
    for (std::int64_t id : participants) players.emplace_back(id);
    CallRoute(
        Routes::CreateMatch, {std::move(players), "", metadata, initialGame},
        [onSuccess](const DataValue& result) { onSuccess(Record<Match>(result)); }, std::move(onFailure));
}

void OnlineBackend::SubmitTurn(const std::string& matchId, const std::string& game, Done onSuccess,
                               Failed onFailure) {
    Simple(Routes::SubmitTurn, {matchId, game}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::JoinMatch(const std::string& matchId, Done onSuccess, Failed onFailure) {
    Simple(Routes::JoinMatch, {matchId}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::DeclineMatch(const std::string& matchId, Done onSuccess, Failed onFailure) {
    Simple(Routes::DeclineMatch, {matchId}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::LeaveMatch(const std::string& matchId, Done onSuccess, Failed onFailure) {
    Simple(Routes::LeaveMatch, {matchId}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::GetMatch(const std::string& matchId, std::function<void(Match)> onSuccess, Failed onFailure) {
    CallRoute(
        Routes::GetMatch, {matchId}, [onSuccess](const DataValue& result) { onSuccess(Record<Match>(result)); },
        std::move(onFailure));
}

void OnlineBackend::GetMatches(std::function<void(MatchesInfo)> onSuccess, Failed onFailure) {
    CallRoute(
        Routes::GetMatchesInfo, {}, [onSuccess](const DataValue& result) { onSuccess(Record<MatchesInfo>(result)); },
        std::move(onFailure));
}

void OnlineBackend::WriteData(const std::map<std::string, std::string>& values, Done onSuccess, Failed onFailure) {
    // The statistics belong to the signed-in account of the current session, and to nobody else.
    if (cloudState_ != CloudState::Available || accountState_ != AccountState::Available || !info_)
        return onFailure({std::string(NotLoggedIn)});
    Simple(Routes::WriteUserStats, {WriteTextMap(values)}, std::move(onSuccess), std::move(onFailure));
}

void OnlineBackend::ReadData(std::function<void(std::map<std::string, std::string>)> onSuccess, Failed onFailure) {
    if (cloudState_ != CloudState::Available || accountState_ != AccountState::Available || !info_)
        return onFailure({std::string(NotLoggedIn)});
    // onFailure is copied and not moved, because the success handler also reports through it when
    // the answer is malformed.
    CallRoute(
        Routes::GetUserStats, {},
        [onSuccess, onFailure](const DataValue& result) {
            const DataContainer* values = result.AsContainer();
            // Checked explicitly so that a malformed answer is not mistaken for an account with no
            // stored values.
            if (values == nullptr) return onFailure({"malformed answer"});
            onSuccess(ReadTextMap(*values));
        },
        onFailure);
}

// Fetches the complete map and picks one entry, so reading several keys is cheaper with the other
// overload. A missing key is a failure, not an empty text: asking for wins when only games is
// stored reports that wins is not present.
void OnlineBackend::ReadData(const std::string& key, std::function<void(std::string)> onSuccess, Failed onFailure) {
    ReadData(
        [key, onSuccess, onFailure](const std::map<std::string, std::string>& values) {
            const auto found = values.find(key);
            if (found == values.end()) return onFailure({"ReadData key '" + key + "' not present"});
            onSuccess(found->second);
        },
        onFailure);
}

// Applies one pushed event to info_ or passes it to the environment. Friend events are dropped
// while info_ is empty, as there is no list to edit; match events need no profile. An unknown
// event id changes nothing.
void OnlineBackend::HandleEvent(const std::string& eventId, const EventArgDictionary& args) {
    // Every handler reads all its keys first and changes nothing when one is missing or no number.
    auto notify = [this](int textId, const std::string& name) {
        if (environment_.Notify) environment_.Notify(textId, name);
    };
    // Gives id and name only when both are present and the id reads as a number.
    auto person = [&](std::string_view idKey, std::string_view nameKey) -> std::optional<std::pair<std::int64_t, std::string>> {
        const auto id = args.GetLong(idKey);
        const std::string* name = args.Find(nameKey);
        if (!id || name == nullptr) return std::nullopt;
        return std::pair{*id, *name};
    };
    // The same for match events, in the order match id, person id, name; the std::get indices
    // below rely on that order.
    auto matchEvent = [&](std::string_view idKey, std::string_view nameKey)
        -> std::optional<std::tuple<std::string, std::int64_t, std::string>> {
        const std::string* match = args.Find(EventArg::MatchId);
        if (match == nullptr) return std::nullopt;
        const auto who = person(idKey, nameKey);
        if (!who) return std::nullopt;
        return std::tuple{*match, who->first, who->second};
    };

    if (eventId == EventId::FriendRequestNew) {
        const auto who = person(EventArg::RequesterId, EventArg::RequesterDisplayName);
        if (!who || !info_) return;
        // Stamped with the local time, since only the id and name are read from the event.
        info_->FriendRequestsReceived.push_back({who->first, who->second, Now()});
        notify(OnlineNotification::NewFriendRequest, who->second);
    } else if (eventId == EventId::FriendRequestRevoked) {
        const auto who = person(EventArg::RequesterId, EventArg::RequesterDisplayName);
        if (!who || !info_) return;
        RemoveFirst(info_->FriendRequestsReceived, [&](const FriendRequest& r) { return r.Id == who->first; });
    } else if (eventId == EventId::FriendRequestAccepted) {
        const auto who = person(EventArg::ReceiverId, EventArg::ReceiverDisplayName);
        if (!who || !info_) return;
        // The other side has accepted, so the entry moves from sent requests to friends: with 7 in
        // the sent list, an event for receiver 7 removes it there and adds friend 7.
        RemoveFirst(info_->FriendRequestsSent, [&](const FriendRequest& r) { return r.Id == who->first; });
        info_->Friends.push_back({who->first, who->second, Now()});
        notify(OnlineNotification::FriendAdded, who->second);
    } else if (eventId == EventId::FriendRequestDeclined) {
        const auto who = person(EventArg::ReceiverId, EventArg::ReceiverDisplayName);
        if (!who || !info_) return;
        RemoveFirst(info_->FriendRequestsSent, [&](const FriendRequest& r) { return r.Id == who->first; });
    } else if (eventId == EventId::FriendRemoved) {
        const auto who = person(EventArg::FriendId, EventArg::FriendDisplayName);
        if (!who || !info_) return;
        RemoveFirst(info_->Friends, [&](const Friend& f) { return f.Id == who->first; });
        notify(OnlineNotification::FriendRemoved, who->second);
    } else if (eventId == EventId::MatchInvite) {
        const auto event = matchEvent(EventArg::InviterId, EventArg::InviterDisplayName);
        if (!event) return;
        // The invite is recorded before the notification, so a handler reacting to the
        // notification can already find it.
        if (environment_.AddInvite) environment_.AddInvite(std::get<0>(*event));
        notify(OnlineNotification::Invited, std::get<2>(*event));
    } else if (eventId == EventId::MatchJoined) {
        const auto event = matchEvent(EventArg::PlayerId, EventArg::PlayerDisplayName);
        if (event) notify(OnlineNotification::Joined, std::get<2>(*event));
    } else if (eventId == EventId::MatchDeclined) {
        (void)matchEvent(EventArg::PlayerId, EventArg::PlayerDisplayName);
    } else if (eventId == EventId::MatchMove) {
        const auto event = matchEvent(EventArg::PlayerId, EventArg::PlayerDisplayName);
        // A move raises no notification here; the match id and the id of the player who moved go
        // to the environment, which decides what to do.
        if (event && environment_.UpdateMatch) environment_.UpdateMatch(std::get<0>(*event), std::get<1>(*event));
    } else if (eventId == EventId::MatchLeft) {
        const auto event = matchEvent(EventArg::PlayerId, EventArg::PlayerDisplayName);
        if (event) notify(OnlineNotification::Left, std::get<2>(*event));
    }
}

}  // namespace Tremvoll::Kestrune::Online
