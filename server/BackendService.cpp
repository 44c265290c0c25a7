/*
 * Answers the game's online calls: accounts, sessions, matches, friends and private statistics. A
 * request enters through Call, which checks route, arguments, caller and rate limits and then
 * hands over to Login or to a handler from its table. Handlers check sizes and formats first and
 * then do their store work inside Locked, which runs it as one store transaction. Events queued
 * with Push during that work are held back and sent once the transaction is through, so Push may
 * be used only inside Locked. Refusals leave as BackendError, and password hashing is kept outside
 * transactions.
 */
#include "server/BackendService.h"
#include <algorithm>
#include <set>
#include <utility>
#include "core/Json.h"
#include "core/Log.h"
#include "online/BackendExceptionReason.h"
#include "online/BackendProtocol.h"
#include "online/BackendRoute.h"
#include "online/EventArg.h"
#include "online/EventId.h"
#include "online/RecordLists.h"
#include "online/Validator.h"
#include "server/BackendError.h"
#include "server/TurnCheck.h"

namespace Tremvoll::Kestrune::Backend {

namespace Reason = Online::BackendExceptionReason;
namespace Protocol = Online::BackendProtocol;
namespace Routes = Online::BackendRoutes;
namespace Arg = Online::EventArg;
namespace Event = Online::EventId;

namespace {

// Measured on the argument as received, before NormalEmail trims it, so blanks around an address
// count too.
constexpr std::size_t MaxEmailBytes = 254;
// Bytes, not characters: 32 letters of two bytes each just fit, a 33rd does not.
constexpr std::size_t MaxSearchTermBytes = 64;

// Looks the code up in the table and throws it with its HTTP status. Callers rely on it not
// returning: they dereference pointers and optionals right after a check that ends here. Failures
// that need another status for the same code, such as 429 with Unspecified, throw BackendError
// themselves instead.
[[noreturn]] void Refuse(std::string_view code) {
    struct Status {
        std::string_view code;
        int status;
    };
    static constexpr Status statuses[] = {
        {Reason::BuiltInAccountCredentialsInvalid, 401},
        {Reason::BuiltInAccountNotFound, 404},
        {Reason::MatchNotFound, 404},
        {Reason::FriendNotFound, 404},
        {Reason::FriendRequestInvalidUser, 404},
        {Reason::FriendRequestNoRequest, 404},
        {Reason::MatchNotInvited, 403},
        {Reason::MatchNotParticipating, 403},
        {Reason::FriendRequestBlocked, 403},
        {Reason::FriendRequestAlreadyFriend, 409},
        {Reason::FriendRequestAlreadySent, 409},
        {Reason::FriendRequestAlreadyReceived, 409},
        {Reason::NameAlreadyInUse, 409},
        {Reason::AccountEmailAlreadyInUse, 409},
        {Reason::MatchGameStateChangeFailed, 409},
    };
    for (const Status& s : statuses)
        if (s.code == code) throw BackendError(code, s.status);
    // Codes without a row count as a malformed request: NameIllegal ends here with 400, while
    // NameAlreadyInUse finds its row and leaves with 409.
    throw BackendError(code, 400);
}

// Returns a reference into args, so it is valid only while the argument list lives. The index and
// the pointer go unchecked because Call has compared the count and the kinds before a handler
// runs. The limit is inclusive: a text of exactly maxBytes passes.
const std::string& Text(const DataList& args, std::size_t index, std::size_t maxBytes,
                        std::string_view tooLong = Reason::Unspecified) {
    const std::string& text = *args[index].AsString();
    if (text.size() > maxBytes) Refuse(tooLong);
    return text;
}

// Relies on Call's kind check just as Text does: an argument of another kind would be a null
// dereference here.
std::int64_t Long(const DataList& args, std::size_t index) {
    return *args[index].AsInteger();
}

// Call asks this for each argument before any handler sees it; the unchecked accesses in Text,
// Long, CreateMatch and WriteUserStats depend on the answer.
bool HasKind(const DataValue& value, Online::BackendArgKind kind) {
    switch (kind) {
        case Online::BackendArgKind::Text:
            return value.AsString() != nullptr;
        case Online::BackendArgKind::Long:
            return value.AsInteger() != nullptr;
        // An empty list passes, since all_of holds for no elements; CreateMatch then makes a match
        // with nobody invited.
        case Online::BackendArgKind::LongList: {
            const DataList* list = value.AsList();
            return list != nullptr && std::all_of(list->begin(), list->end(), [](const DataValue& v) {
                       return v.AsInteger() != nullptr;
                   });
        }
        // Only the values need a check, as the keys of a container are text already. An empty map
        // passes too.
        case Online::BackendArgKind::TextMap: {
            const DataContainer* map = value.AsContainer();
            return map != nullptr && std::all_of(map->begin(), map->end(),
                                                 [](const auto& entry) { return entry.second.AsString(); });
        }
    }
    // Reached only by a kind outside the cases above; such an argument is refused rather than let
    // through.
    return false;
}

// The length itself is of no interest: the function yields one only for well-formed text, and an
// empty optional marks the rest.
bool IsText(std::string_view text) {
    return Online::Validator::Utf16Length(text).has_value();
}

// Every text argument and every key and value of a text map is UTF-8: what the service stores it echoes
// in JSON answers, which must stay valid.
bool AllText(const DataList& args) {
    // Integer lists hold no text and are passed over. Running after the kind check, this meets no
    // text hidden deeper than one map level.
    for (const DataValue& arg : args) {
        if (const std::string* text = arg.AsString(); text && !IsText(*text)) return false;
        if (const DataContainer* map = arg.AsContainer())
            for (const auto& [key, value] : *map)
                if (!IsText(key) || (value.AsString() && !IsText(*value.AsString()))) return false;
    }
    return true;
}

// The code a route refuses an argument with that is no text.
std::string_view IllegalTextCode(std::string_view route) {
    // Each group gets the code its handlers also use for other bad input, so the game sees one
    // failure per form. The code decides the status as well: through Refuse a broken match text
    // becomes 409, a broken name 400.
    if (route == Routes::ChangeDisplayName) return Reason::NameIllegal;
    if (route == Routes::FindFriend) return Reason::FriendSearchTermIllegal;
    if (route == Routes::CreateMatch || route == Routes::SubmitTurn) return Reason::MatchGameStateChangeFailed;
    if (route == Routes::Register || route == Routes::Login || route == Routes::TriggerEmailChange ||
        route == Routes::CompleteEmailChange || route == Routes::TriggerPasswordChange ||
        route == Routes::CompletePasswordChange)
        return Reason::AccountCredentialsIllegal;
    return Reason::Unspecified;
}

// ASCII letters folded: "Anna" and "ANNA" are one name.
std::string Fold(std::string_view text) {
    std::string folded(text);
    // Works byte by byte without harming UTF-8, because the bytes of a multi-byte character all
    // lie outside A to Z. Letters beyond ASCII therefore stay distinct by case.
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Brings an address to the one form that is stored and searched, so registering and logging in
// agree whatever the case or the blanks typed around it. With two leading blanks and the last
// other character at index 9, substr(2, 8) keeps indexes 2 to 9.
std::string NormalEmail(std::string_view email) {
    const auto first = email.find_first_not_of(" \t\r\n");
    // Nothing but blanks gives an empty address, which the callers hand to ValidateEmail like any
    // other.
    if (first == std::string_view::npos) return {};
    const auto last = email.find_last_not_of(" \t\r\n");
    return Fold(email.substr(first, last - first + 1));
}

// A saved game's JSON object, or nothing for text that is none.
std::optional<DataContainer> GameObject(const std::string& text) {
    // Valid JSON that is an array or a plain value ends as nullopt just like text that fails to
    // parse. Only DataFormatError is turned into that answer; other exceptions go on to the
    // caller.
    try {
        DataValue value = Json::Parse(text);
        if (DataContainer* object = value.AsContainer()) return std::move(*object);
    } catch (const DataFormatError&) {
    }
    return std::nullopt;
}

// Event payloads are maps of text, so the numeric id travels in decimal: player 42 is sent as
// "42".
std::map<std::string, std::string> PlayerPayload(const std::string& matchId, const AccountRow& player) {
    return {{std::string(Arg::MatchId), matchId},
            {std::string(Arg::PlayerId), std::to_string(player.Id)},
            {std::string(Arg::PlayerDisplayName), player.DisplayName}};
}

// The key names come from the caller because the same account appears as requester, receiver or
// friend, depending on the event.
std::map<std::string, std::string> PersonPayload(std::string_view idKey, std::string_view nameKey,
                                                 const AccountRow& person) {
    return {{std::string(idKey), std::to_string(person.Id)}, {std::string(nameKey), person.DisplayName}};
}

}  // namespace

// The hasher takes its cost from the parameter, not from settings_, so it does not depend on the
// order in which the class declares its members. readGame may be empty; SubmitTurn tests it before
// use.
BackendService::BackendService(BackendStore& store, EventSink& events, Mailer& mailer,
                               BackendSettings settings, GameReader readGame)
    : readGame_(std::move(readGame)),
      store_(store),
      events_(events),
      mailer_(mailer),
      settings_(settings),
      hasher_(settings.PasswordHashCost) {}

// Wall clock time in UTC, for what is stored: creation times and the expiry of sessions and codes.
// The login delays use the steady clock instead, which a change of system time does not move.
DateTime BackendService::Now() const {
    return DateTime::UtcNow();
}

// One pointer per thread, so calls running at the same time on different threads collect their
// events apart. It is null outside Locked.
thread_local std::vector<BackendService::PendingEvent>* BackendService::pending_ = nullptr;

// Runs work in a store transaction, returns its result and sends the events it queued. The work
// must tolerate being run more than once, so effects outside the store, such as mail, belong after
// the call. Calls must not be nested: the inner one would leave pending_ null, and the next Push
// of the outer work would dereference it.
template <class Work>
auto BackendService::Locked(Work&& work) {
    std::vector<PendingEvent> events;
    pending_ = &events;
    // Clears the pointer when the work throws as well; otherwise it would keep pointing at the
    // events vector of a function that has ended.
    struct Done {
        ~Done() { pending_ = nullptr; }
    } done;
    using Result = decltype(work());
    // Filled inside the transaction callback and replaced if the work runs again. Work without a
    // result stores a dummy int, since an optional of void does not exist.
    std::optional<std::conditional_t<std::is_void_v<Result>, int, Result>> result;
    store_.Transaction([&] {
        // A store may run the work again when another transaction won a race: only the last run's events
        // are sent.
        events.clear();
        if constexpr (std::is_void_v<Result>) {
            work();
            result.emplace(0);
        } else {
            result.emplace(work());
        }
    });
    pending_ = nullptr;
    // Reached only when Transaction has returned normally, so work that was refused sends nothing.
    // Events go out in the order they were queued.
    for (const PendingEvent& event : events) events_.Push(event.UserId, event.EventId, event.Payload);
    if constexpr (!std::is_void_v<Result>) return std::move(*result);
}

// Only queues the event in the list of the Locked call running on this thread. There is no null
// check, so helpers that push, such as PushToMembers, need a surrounding Locked too.
void BackendService::Push(std::int64_t userId, std::string_view eventId,
                          std::map<std::string, std::string> payload) {
    pending_->push_back({userId, eventId, std::move(payload)});
}

// The store receives just the hash, so the returned token is the only readable copy and must reach
// the client now. Authenticate finds the session by hashing what the client sends. The expiry is
// fixed at creation: a lifetime of 60 seconds ends 60 * TicksPerSecond ticks from now.
std::string BackendService::NewSession(std::int64_t userId) {
    std::string token = hasher_.NewToken();
    store_.AddSession(SecretHasher::HashSecret(token), userId,
                      Now().AddTicks(settings_.SessionLifetimeSeconds * DateTime::TicksPerSecond));
    return token;
}

// Throws directly, because Refuse would turn Unspecified into 400 and the client could not tell a
// rate limit from a bad request. Keys join the action with '|' before an address and '#' before an
// account id, which keeps the two kinds of counter apart.
void BackendService::Limit(const std::string& key, const RateRule& rule) {
    if (!limiter_.Allow(key, rule)) throw BackendError(Reason::Unspecified, 429, "too many requests");
}

// The limit comes before any store work, so an address over its rate creates no account. Account,
// name, first statistics and session are written in one transaction and the caller gets the plain
// token with the id.
SessionInfo BackendService::CreateGuest(std::string_view address) {
    Limit("guest|" + std::string(address), settings_.GuestsPerAddress);
    return Locked([&] {
        const std::int64_t id = store_.CreateAccount(Now());
        // Account 42 tries "Player42" first. If SetDisplayName reports it as taken, the loop draws
        // names from the first six characters of fresh codes until one is accepted.
        std::string name = "Player" + std::to_string(id);
        // Somebody may have chosen this name already.
        while (!store_.SetDisplayName(id, name, Fold(name))) name = "Player" + hasher_.NewCode().substr(0, 6);
        // The cloud copy of progress starts from a counter the service provides.
        store_.WriteStats(id, {{"Sync", "0"}});
        Log().info("backend: guest account {} created", id);
        return SessionInfo{NewSession(id), id};
    });
}

// Gives the account behind a session token, or nothing; it does not refuse by itself, because Call
// decides whether a route needs a caller. It queues no events, so plain Access is enough.
std::optional<std::int64_t> BackendService::Authenticate(std::string_view token) {
    // Empty and oversized tokens are turned away before any hashing or store access.
    if (token.empty() || token.size() > Protocol::MaxShortTextBytes) return std::nullopt;
    std::optional<std::int64_t> found;
    store_.Access([&] { found = store_.FindSession(SecretHasher::HashSecret(token), Now()); });
    return found;
}

// Sessions are keyed by the token's hash, so the token is hashed again to find the row. Whether
// there was such a session is not reported.
void BackendService::Logout(std::string_view token) {
    Locked([&] { store_.RemoveSession(SecretHasher::HashSecret(token)); });
}

// The checks build on each other: the count makes the kind check stay in range, the kinds make the
// text check and the handlers' unchecked reads possible. Caller and rate limits come after them,
// so a malformed call uses up none of the allowances counted here.
DataValue BackendService::Call(std::optional<std::int64_t> caller, std::string_view route,
                               const DataList& args, std::string* issuedToken, std::string_view address) {
    const Online::BackendRoute* info = Routes::Find(route);
    if (info == nullptr) throw BackendError(Reason::Unspecified, 404, "no such route");
    if (args.size() != info->ArgCount)
        throw BackendError(Reason::Unspecified, 400, "wrong number of arguments");
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!HasKind(args[i], info->Args()[i]))
            throw BackendError(Reason::Unspecified, 400, "wrong argument kind");
    if (!AllText(args)) Refuse(IllegalTextCode(info->Name));
    // Every route marked public ends in Login, which is missing from the table below because it
    // takes the token output and the address instead of a caller. A second public route would need
    // its own branch here.
    if (info->Public) return Login(args, issuedToken, address);
    if (!caller) Refuse(Reason::BuiltInAccountCredentialsInvalid);
    const std::string account = std::to_string(*caller);
    if (info->Name == Routes::Register) {
        // Counted twice, by address and by account: many guests behind one address share the first
        // allowance, and one account that changes its address still meets the second.
        Limit("register|" + std::string(address), settings_.RegistrationsPerAddress);
        Limit("register#" + account, settings_.RegistrationsPerAccount);
    } else if (info->Name == Routes::FindFriend) {
        Limit("search#" + account, settings_.SearchesPerAccount);
    } else if (info->Name == Routes::SendFriendRequest || info->Name == Routes::CreateMatch) {
        // Both routes draw on one counter, so friend requests and new matches use up the same
        // allowance. A match counts once here however many players it invites; CreateMatch limits
        // the open invitations itself.
        Limit("invite#" + account, settings_.InvitationsPerAccount);
    }

    // Built once, on the first call that gets this far. A new route needs an entry here besides
    // its description in BackendRoutes, or it is answered with 404.
    static const std::map<std::string_view, Handler> handlers{
        {Routes::CreateMatch, &BackendService::CreateMatch},
        {Routes::JoinMatch, &BackendService::JoinMatch},
        {Routes::LeaveMatch, &BackendService::LeaveMatch},
        {Routes::DeclineMatch, &BackendService::DeclineMatch},
        {Routes::SubmitTurn, &BackendService::SubmitTurn},
        {Routes::GetMatch, &BackendService::GetMatch},
        {Routes::GetMatchesInfo, &BackendService::GetMatchesInfo},
        {Routes::FindFriend, &BackendService::FindFriend},
        {Routes::SendFriendRequest, &BackendService::SendFriendRequest},
        {Routes::RevokeFriendRequest, &BackendService::RevokeFriendRequest},
        {Routes::AcceptFriendRequest, &BackendService::AcceptFriendRequest},
        {Routes::DeclineFriendRequest, &BackendService::DeclineFriendRequest},
        {Routes::BlockUser, &BackendService::BlockUser},
        {Routes::UnblockUser, &BackendService::UnblockUser},
        {Routes::RemoveFriend, &BackendService::RemoveFriend},
        {Routes::GetFriendsInfo, &BackendService::GetFriendsInfo},
        {Routes::ChangeDisplayName, &BackendService::ChangeDisplayName},
        {Routes::GetUserInfo, &BackendService::GetUserInfo},
        {Routes::Register, &BackendService::Register},
        {Routes::TriggerEmailChange, &BackendService::TriggerEmailChange},
        {Routes::CompleteEmailChange, &BackendService::CompleteEmailChange},
        {Routes::TriggerPasswordChange, &BackendService::TriggerPasswordChange},
        {Routes::CompletePasswordChange, &BackendService::CompletePasswordChange},
        {Routes::GetUserStats, &BackendService::GetUserStats},
        {Routes::WriteUserStats, &BackendService::WriteUserStats},
    };
    const auto handler = handlers.find(info->Name);
    if (handler == handlers.end()) throw BackendError(Reason::Unspecified, 404, "no such route");
    return (this->*handler->second)(*caller, args);
}

// For the caller's own id: a missing account is treated like missing credentials and gives 401.
// Other people's ids go through OtherAccount, which answers 404.
AccountRow BackendService::Account(std::int64_t id) {
    auto account = store_.FindAccount(id);
    // A session outlives nothing: its account exists while it does.
    if (!account) Refuse(Reason::BuiltInAccountCredentialsInvalid);
    return *account;
}

// The self check comes first, so naming oneself gives its own failure code. Several handlers
// ignore the returned row and call this just for the two refusals.
AccountRow BackendService::OtherAccount(std::int64_t caller, std::int64_t other) {
    if (other == caller) Refuse(Reason::FriendRequestCannotFriendSelf);
    auto account = store_.FindAccount(other);
    if (!account) Refuse(Reason::FriendRequestInvalidUser);
    return *account;
}

// ---- matches ----

Online::Match BackendService::MatchRecord(const MatchRow& row, bool withState) {
    // Must run within store access, as it reads accounts and members besides the row given.
    // Without withState the game state is left out, which keeps the match lists of Matches small.
    Online::Match match;
    match.Id = row.Id;
    // Looked up apart from the members, because a creator who left is no longer among them. If the
    // account is not found, the id stays and the name is empty.
    const auto creator = store_.FindAccount(row.CreatorId);
    match.Creator = {row.CreatorId, creator ? creator->DisplayName : std::string()};
    if (withState) match.GameState = row.GameState;
    // Any role other than Participant lands in the invited list, so a new role would need a
    // decision here.
    for (const MemberRow& member : store_.MembersOf(row.Id))
        (member.Role == MemberRole::Participant ? match.Participants : match.Invited)
            .push_back({member.UserId, member.DisplayName});
    match.CreateAt = row.CreatedAt;
    match.UpdatedAt = row.UpdatedAt;
    match.Metadata = row.Metadata;
    return match;
}

// A missing match is refused, but a caller who has no part in it comes back with an empty role,
// for the handler to judge by its own rule.
std::pair<MatchRow, std::optional<MemberRole>> BackendService::MatchAndRole(const std::string& id,
                                                                            std::int64_t caller) {
    auto match = store_.FindMatch(id);
    if (!match) Refuse(Reason::MatchNotFound);
    for (const MemberRow& member : store_.MembersOf(id))
        if (member.UserId == caller) return {*match, member.Role};
    return {*match, std::nullopt};
}

// Invited people get nothing until they join. The acting player is left out as well, since the
// answer to the call already tells them.
void BackendService::PushToMembers(const std::string& matchId, std::int64_t except, std::string_view eventId,
                                   std::map<std::string, std::string> payload) {
    for (const MemberRow& member : store_.MembersOf(matchId))
        if (member.UserId != except && member.Role == MemberRole::Participant)
            Push(member.UserId, eventId, payload);
}

// Sizes and formats are checked before the transaction, which then decides on friendship and room
// before its first write. Creator and invited people are added after the match row they refer to.
DataValue BackendService::CreateMatch(std::int64_t caller, const DataList& args) {
    const DataList& players = *args[0].AsList();
    const std::string& description =
        Text(args, 1, Protocol::MaxShortTextBytes, Reason::MatchGameStateChangeFailed);
    const std::string& metadata =
        Text(args, 2, Protocol::MaxMetadataBytes, Reason::MatchGameStateChangeFailed);
    const std::string& initial =
        Text(args, 3, Protocol::MaxGameStateBytes, Reason::MatchGameStateChangeFailed);
    // Counts the list as sent, before repeated ids and the caller are dropped.
    if (players.size() > Protocol::MaxMatchPlayers) Refuse(Reason::MatchGameStateChangeFailed);
    if (!GameObject(metadata) || !GameObject(initial)) Refuse(Reason::MatchGameStateChangeFailed);
    return Locked([&] {
        const AccountRow creator = Account(caller);
        std::vector<std::int64_t> invited;
        for (const DataValue& player : players) {
            const std::int64_t id = *player.AsInteger();
            // Repeated ids and the caller are skipped, not refused: caller 5 sending 7, 5, 7
            // invites just 7. Without this a person could be added to the match twice.
            if (id == caller || std::find(invited.begin(), invited.end(), id) != invited.end()) continue;
            // Only friends can be invited: the game offers no one else, and strangers get no unasked mail.
            if (!store_.AreFriends(caller, id)) Refuse(Reason::FriendNotFound);
            invited.push_back(id);
        }
        CheckMatchRoom(caller);
        // One invited friend without room refuses the whole match; nobody is dropped silently.
        for (std::int64_t id : invited) CheckMatchRoom(id);
        // The new invitations are counted in: with a limit of 10 and 8 still open, two more pass
        // and three are refused.
        if (OutstandingInvitations(caller) + invited.size() > settings_.MaxOutstandingInvitations)
            throw BackendError(Reason::Unspecified, 429, "too many invitations");
        const DateTime now = Now();
        // One time serves for creation and last update, so a new match shows both as equal.
        MatchRow row{hasher_.NewMatchId(), caller, initial, metadata, description, now, now};
        store_.CreateMatch(row);
        store_.AddMember(row.Id, caller, MemberRole::Participant);
        for (std::int64_t id : invited) {
            store_.AddMember(row.Id, id, MemberRole::Invited);
            Push(id, Event::MatchInvite,
                 {{std::string(Arg::MatchId), row.Id},
                  {std::string(Arg::InviterId), std::to_string(caller)},
                  {std::string(Arg::InviterDisplayName), creator.DisplayName}});
        }
        Log().info("backend: match {} created by {} with {} invited", row.Id, caller, invited.size());
        // Built after the members were added, so the answer already lists the creator as
        // participant and the others as invited.
        return DataValue(MatchRecord(row).Serialize());
    });
}

// Counts people still invited, not matches, over the matches this user created and takes part in.
// The comparison adds 1 or 0 for each member; joining or declining therefore frees a place.
std::size_t BackendService::OutstandingInvitations(std::int64_t creator) {
    std::size_t count = 0;
    for (const std::string& id : store_.MatchesOf(creator, MemberRole::Participant)) {
        const auto row = store_.FindMatch(id);
        if (!row || row->CreatorId != creator) continue;
        for (const MemberRow& member : store_.MembersOf(id)) count += member.Role == MemberRole::Invited;
    }
    return count;
}

// Asks whether one more match fits, so reaching the limit already refuses: with a limit of 20, a
// user with 19 passes and one with 20 does not. Open invitations count like joined matches, which
// is why JoinMatch needs no check of its own.
void BackendService::CheckMatchRoom(std::int64_t userId) {
    const std::size_t count = store_.MatchesOf(userId, MemberRole::Participant).size() +
                              store_.MatchesOf(userId, MemberRole::Invited).size();
    if (count >= settings_.MaxMatchesPerPlayer)
        throw BackendError(Reason::Unspecified, 429, "too many matches");
}

DataValue BackendService::JoinMatch(std::int64_t caller, const DataList& args) {
    const std::string& id = Text(args, 0, Protocol::MaxShortTextBytes, Reason::MatchNotFound);
    return Locked([&] {
        const auto [match, role] = MatchAndRole(id, caller);
        // An empty role differs from Invited too, so this refuses strangers as well as people who
        // have already joined. The same comparison guards the other match handlers.
        if (role != MemberRole::Invited) Refuse(Reason::MatchNotInvited);
        store_.SetMemberRole(id, caller, MemberRole::Participant);
        PushToMembers(id, caller, Event::MatchJoined, PlayerPayload(id, Account(caller)));
        return DataValue();
    });
}

DataValue BackendService::DeclineMatch(std::int64_t caller, const DataList& args) {
    const std::string& id = Text(args, 0, Protocol::MaxShortTextBytes, Reason::MatchNotFound);
    return Locked([&] {
        const auto [match, role] = MatchAndRole(id, caller);
        if (role != MemberRole::Invited) Refuse(Reason::MatchNotInvited);
        // Declining deletes the membership, so the place counts neither as an open invitation of
        // the creator nor as a match of the caller any more.
        store_.RemoveMember(id, caller);
        PushToMembers(id, caller, Event::MatchDeclined, PlayerPayload(id, Account(caller)));
        return DataValue();
    });
}

DataValue BackendService::LeaveMatch(std::int64_t caller, const DataList& args) {
    const std::string& id = Text(args, 0, Protocol::MaxShortTextBytes, Reason::MatchNotFound);
    return Locked([&] {
        const auto [match, role] = MatchAndRole(id, caller);
        if (role != MemberRole::Participant) Refuse(Reason::MatchNotParticipating);
        store_.RemoveMember(id, caller);
        PushToMembers(id, caller, Event::MatchLeft, PlayerPayload(id, Account(caller)));
        // Read again after the removal, so the caller is no longer counted.
        const auto members = store_.MembersOf(id);
        const bool anyPlayerLeft = std::any_of(members.begin(), members.end(), [](const MemberRow& m) {
            return m.Role == MemberRole::Participant;
        });
        // Open invitations alone do not keep a match: once the last participant leaves, it is
        // deleted.
        if (!anyPlayerLeft) store_.DeleteMatch(id);
        return DataValue();
    });
}

// Four checks stand before the write: the state is a JSON object, the caller takes part, CheckTurn
// accepts the step from the stored state to the new one, and the game reader can read the result.
// Reading, checking and writing share one transaction, so the turn is judged against the state it
// replaces.
DataValue BackendService::SubmitTurn(std::int64_t caller, const DataList& args) {
    const std::string& id = Text(args, 0, Protocol::MaxShortTextBytes, Reason::MatchNotFound);
    const std::string& state = Text(args, 1, Protocol::MaxGameStateBytes, Reason::MatchGameStateChangeFailed);
    if (!GameObject(state)) Refuse(Reason::MatchGameStateChangeFailed);
    return Locked([&] {
        const auto [match, role] = MatchAndRole(id, caller);
        if (role != MemberRole::Participant) Refuse(Reason::MatchNotParticipating);
        // One player moves at a time, and the turn passes by the rules to the next person's seat.
        const TurnVerdict verdict = CheckTurn(id, match.GameState, state, caller, match.CreatorId);
        // The verdict is only logged. The client receives the same failure code for every kind of
        // refused turn.
        if (verdict != TurnVerdict::Accepted) {
            Log().info("backend: turn of {} in match {} refused ({})", caller, id, static_cast<int>(verdict));
            Refuse(Reason::MatchGameStateChangeFailed);
        }
        // Without a configured reader this step is skipped and CheckTurn alone decides.
        if (readGame_ && !readGame_(state)) {
            Log().info("backend: turn of {} in match {} is no readable game", caller, id);
            Refuse(Reason::MatchGameStateChangeFailed);
        }
        store_.SetGameState(id, state, Now());
        // The event names the match and the player who moved but carries no game state; GetMatch
        // delivers that.
        PushToMembers(id, caller, Event::MatchMove, PlayerPayload(id, Account(caller)));
        return DataValue();
    });
}

DataValue BackendService::GetMatch(std::int64_t caller, const DataList& args) {
    const std::string& id = Text(args, 0, Protocol::MaxShortTextBytes, Reason::MatchNotFound);
    return Locked([&] {
        const auto [match, role] = MatchAndRole(id, caller);
        // Either role will do, so somebody invited can look at the match before joining.
        if (!role) Refuse(Reason::MatchNotParticipating);
        return DataValue(MatchRecord(match).Serialize());
    });
}

// Needs store access around it, as Info and GetMatchesInfo provide. An id whose match row is not
// found is left out instead of failing the whole list.
Online::MatchesInfo BackendService::Matches(std::int64_t userId) {
    Online::MatchesInfo info;
    for (const std::string& id : store_.MatchesOf(userId, MemberRole::Participant))
        if (auto row = store_.FindMatch(id)) info.Matches.push_back(MatchRecord(*row, false));
    for (const std::string& id : store_.MatchesOf(userId, MemberRole::Invited))
        if (auto row = store_.FindMatch(id)) info.Invites.push_back(MatchRecord(*row, false));
    return info;
}

DataValue BackendService::GetMatchesInfo(std::int64_t caller, const DataList&) {
    return Locked([&] { return DataValue(Matches(caller).Serialize()); });
}

// ---- friends ----

Online::FriendsInfo BackendService::Friends(std::int64_t userId) {
    // The four lists come from separate queries, so callers run this inside Locked. Each entry
    // keeps the time from its row.
    Online::FriendsInfo info;
    for (const PersonRow& p : store_.FriendsOf(userId)) info.Friends.push_back({p.Id, p.DisplayName, p.At});
    for (const PersonRow& p : store_.RequestsTo(userId))
        info.FriendRequestsReceived.push_back({p.Id, p.DisplayName, p.At});
    for (const PersonRow& p : store_.RequestsFrom(userId))
        info.FriendRequestsSent.push_back({p.Id, p.DisplayName, p.At});
    for (const PersonRow& p : store_.BlockedBy(userId)) info.Blocked.push_back({p.Id, p.DisplayName, p.At});
    return info;
}

// The term is folded like the stored names, so a search ignores ASCII case. People who blocked the
// caller are left out without a hint, so a short answer may mean hidden matches.
DataValue BackendService::FindFriend(std::int64_t caller, const DataList& args) {
    const std::string& term = Text(args, 0, MaxSearchTermBytes, Reason::FriendSearchTermIllegal);
    if (!Online::Validator::ValidateSearchTerm(term)) Refuse(Reason::FriendSearchTermIllegal);
    return Locked([&] {
        DataList found;
        // One row more than the limit is fetched because the caller may be among the results and
        // is skipped: with a limit of 20, 21 rows still leave 20 others.
        for (const AccountRow& account : store_.SearchAccounts(Fold(term), settings_.SearchResultLimit + 1)) {
            if (account.Id == caller || store_.IsBlocked(account.Id, caller)) continue;
            if (found.size() == settings_.SearchResultLimit) break;
            // A search result is no friendship and has no date, so the smallest time fills the
            // field.
            found.emplace_back(
                Online::Friend{account.Id, account.DisplayName, DateTime::MinValue}.Serialize());
        }
        return DataValue(std::move(found));
    });
}

// The order of the checks decides which code the game gets when several apply: friendship first,
// then blocks, then requests already open. A request waiting in the other direction is refused
// too, so two people never have one each way through this method.
DataValue BackendService::SendFriendRequest(std::int64_t caller, const DataList& args) {
    const std::int64_t target = Long(args, 0);
    return Locked([&] {
        const AccountRow other = OtherAccount(caller, target);
        if (store_.AreFriends(caller, target)) Refuse(Reason::FriendRequestAlreadyFriend);
        // A block in either direction stops the request, and the code does not tell whose block it
        // was.
        if (store_.IsBlocked(caller, target) || store_.IsBlocked(target, caller))
            Refuse(Reason::FriendRequestBlocked);
        if (store_.HasFriendRequest(caller, target)) Refuse(Reason::FriendRequestAlreadySent);
        if (store_.HasFriendRequest(target, caller)) Refuse(Reason::FriendRequestAlreadyReceived);
        // Counts the caller's own open requests only; those received do not use up the allowance.
        // At the limit the next one is refused.
        if (store_.RequestsFrom(caller).size() >= settings_.MaxPendingFriendRequests)
            throw BackendError(Reason::Unspecified, 429, "too many pending friend requests");
        store_.AddFriendRequest(caller, target, Now());
        Push(target, Event::FriendRequestNew,
             PersonPayload(Arg::RequesterId, Arg::RequesterDisplayName, Account(caller)));
        return DataValue();
    });
}

DataValue BackendService::RevokeFriendRequest(std::int64_t caller, const DataList& args) {
    const std::int64_t target = Long(args, 0);
    return Locked([&] {
        OtherAccount(caller, target);
        // The removal reports whether there was a request, so check and change are one step. The
        // sender comes first in the arguments: here that is the caller, while accepting and
        // declining put the other person first.
        if (!store_.RemoveFriendRequest(caller, target)) Refuse(Reason::FriendRequestNoRequest);
        Push(target, Event::FriendRequestRevoked,
             PersonPayload(Arg::RequesterId, Arg::RequesterDisplayName, Account(caller)));
        return DataValue();
    });
}

DataValue BackendService::AcceptFriendRequest(std::int64_t caller, const DataList& args) {
    const std::int64_t requester = Long(args, 0);
    return Locked([&] {
        OtherAccount(caller, requester);
        // The request is used up before the friendship is made, so nobody can become a friend
        // without having asked, and accepting twice fails the second time.
        if (!store_.RemoveFriendRequest(requester, caller)) Refuse(Reason::FriendRequestNoRequest);
        store_.AddFriendship(caller, requester, Now());
        Push(requester, Event::FriendRequestAccepted,
             PersonPayload(Arg::ReceiverId, Arg::ReceiverDisplayName, Account(caller)));
        return DataValue();
    });
}

DataValue BackendService::DeclineFriendRequest(std::int64_t caller, const DataList& args) {
    const std::int64_t requester = Long(args, 0);
    return Locked([&] {
        OtherAccount(caller, requester);
        if (!store_.RemoveFriendRequest(requester, caller)) Refuse(Reason::FriendRequestNoRequest);
        // Tells the requester who declined; the caller therefore fills the receiver fields, not
        // the requester ones.
        Push(requester, Event::FriendRequestDeclined,
             PersonPayload(Arg::ReceiverId, Arg::ReceiverDisplayName, Account(caller)));
        return DataValue();
    });
}

// Works on any other existing account, friend or not. Each removal reports whether it found
// something, and only then is an event sent. The target sees an ordinary removal, revocation or
// refusal; no event mentions the block.
DataValue BackendService::BlockUser(std::int64_t caller, const DataList& args) {
    const std::int64_t target = Long(args, 0);
    return Locked([&] {
        OtherAccount(caller, target);
        const AccountRow self = Account(caller);
        store_.AddBlock(caller, target, Now());
        // A block ends the friendship and both requests; the other side's lists follow through the events.
        if (store_.RemoveFriendship(caller, target))
            Push(target, Event::FriendRemoved, PersonPayload(Arg::FriendId, Arg::FriendDisplayName, self));
        if (store_.RemoveFriendRequest(caller, target))
            Push(target, Event::FriendRequestRevoked,
                 PersonPayload(Arg::RequesterId, Arg::RequesterDisplayName, self));
        if (store_.RemoveFriendRequest(target, caller))
            Push(target, Event::FriendRequestDeclined,
                 PersonPayload(Arg::ReceiverId, Arg::ReceiverDisplayName, self));
        return DataValue();
    });
}

DataValue BackendService::UnblockUser(std::int64_t caller, const DataList& args) {
    const std::int64_t target = Long(args, 0);
    return Locked([&] {
        OtherAccount(caller, target);
        // Only the block goes. A friendship or request that BlockUser ended is not restored, and
        // the other side gets no event.
        if (!store_.RemoveBlock(caller, target)) Refuse(Reason::FriendNotFound);
        return DataValue();
    });
}

DataValue BackendService::RemoveFriend(std::int64_t caller, const DataList& args) {
    const std::int64_t target = Long(args, 0);
    return Locked([&] {
        OtherAccount(caller, target);
        // One call ends the friendship for both sides, so the other person is told through the
        // event.
        if (!store_.RemoveFriendship(caller, target)) Refuse(Reason::FriendNotFound);
        Push(target, Event::FriendRemoved,
             PersonPayload(Arg::FriendId, Arg::FriendDisplayName, Account(caller)));
        return DataValue();
    });
}

DataValue BackendService::GetFriendsInfo(std::int64_t caller, const DataList&) {
    return Locked([&] { return DataValue(Friends(caller).Serialize()); });
}

// ---- account ----

DataValue BackendService::ChangeDisplayName(std::int64_t caller, const DataList& args) {
    const std::string& name = Text(args, 0, Protocol::MaxShortTextBytes, Reason::NameIllegal);
    return Locked([&] {
        const AccountRow self = Account(caller);
        // Compares exact bytes, so going from "anna" to "Anna" does not count as the same name.
        if (self.DisplayName == name) Refuse(Reason::NameIdentical);
        if (!Online::Validator::ValidateName(name)) Refuse(Reason::NameIllegal);
        // The store tests the folded name and sets it in one call, so there is no gap between
        // looking and writing. The name is shown as typed; only the folded form decides about
        // duplicates.
        if (!store_.SetDisplayName(caller, name, Fold(name))) Refuse(Reason::NameAlreadyInUse);
        return DataValue();
    });
}

// Gathers everything the game shows at start from several reads, so it must run inside Locked.
// Login and GetUserInfo answer with the same record.
Online::UserInfo BackendService::Info(std::int64_t userId) {
    const AccountRow self = Account(userId);
    Online::UserInfo info;
    info.Id = self.Id;
    info.DisplayName = self.DisplayName;
    info.Matches = Matches(userId);
    info.Friends = Friends(userId);
    info.Stats = store_.ReadStats(userId);
    return info;
}

DataValue BackendService::GetUserInfo(std::int64_t caller, const DataList&) {
    return Locked([&] { return DataValue(Info(caller).Serialize()); });
}

// Turns the caller's guest account into an e-mail account by adding address and password; id,
// name, matches and friends stay as they are.
DataValue BackendService::Register(std::int64_t caller, const DataList& args) {
    const std::string email = NormalEmail(Text(args, 0, MaxEmailBytes, Reason::AccountCredentialsIllegal));
    const std::string& password =
        Text(args, 1, Protocol::MaxShortTextBytes, Reason::AccountCredentialsIllegal);
    if (!Online::Validator::ValidateEmail(email) || !Online::Validator::ValidatePassword(password))
        Refuse(Reason::AccountCredentialsIllegal);
    // Hashing takes a while; no other call waits for it.
    const std::string hash = hasher_.HashPassword(password);
    return Locked([&] {
        // A guest account registers once; an e-mail account changes its address through the codes.
        if (!Account(caller).Email.empty()) Refuse(Reason::AccountCredentialsIllegal);
        // Looked up in the same transaction that writes the address, so the test and the write
        // belong together.
        if (store_.FindAccountByEmail(email)) Refuse(Reason::AccountEmailAlreadyInUse);
        store_.SetEmail(caller, email);
        store_.SetPasswordHash(caller, hash);
        Log().info("backend: account {} registered", caller);
        return DataValue();
    });
}

// The steps run from the address limit over the account lookup to the limits per account, and the
// password is verified last, outside any transaction. A correct password clears the failure record
// and opens a new session; sessions on other devices stay.
DataValue BackendService::Login(const DataList& args, std::string* issuedToken, std::string_view address) {
    Limit("login|" + std::string(address), settings_.LoginsPerAddress);
    const std::string email = NormalEmail(Text(args, 0, MaxEmailBytes, Reason::AccountCredentialsIllegal));
    const std::string& password =
        Text(args, 1, Protocol::MaxShortTextBytes, Reason::AccountCredentialsIllegal);
    if (!Online::Validator::ValidateEmail(email) || !Online::Validator::ValidatePassword(password))
        Refuse(Reason::AccountCredentialsIllegal);
    std::optional<AccountRow> account;
    store_.Access([&] { account = store_.FindAccountByEmail(email); });
    if (!account) Refuse(Reason::BuiltInAccountNotFound);
    Limit("login#" + std::to_string(account->Id), settings_.LoginsPerAccount);
    // While a delay runs, the password is not even checked, and the answer is the same as for a
    // wrong one.
    if (!ReserveLogin(account->Id, address)) Refuse(Reason::BuiltInAccountCredentialsInvalid);
    const bool verified = hasher_.VerifyPassword(account->PasswordHash, password);
    if (verified) LoginSucceeded(account->Id, address);
    if (!verified) {
        Log().info("backend: failed login for account {}", account->Id);
        Refuse(Reason::BuiltInAccountCredentialsInvalid);
    }
    return Locked([&] {
        std::string token = NewSession(account->Id);
        // The token leaves through the output parameter, apart from the answer, and is dropped if
        // the caller passed null. If the store runs the work again, the token of the last run
        // replaces the earlier one.
        if (issuedToken) *issuedToken = std::move(token);
        return DataValue(Info(account->Id).Serialize());
    });
}

// Counts an attempt in advance and says whether it may proceed. LoginSucceeded erases the record
// after a correct password, so what remains are failures. Records belong to an account and an
// address together: failures from one address do not delay the owner elsewhere.
bool BackendService::ReserveLogin(std::int64_t userId, std::string_view address) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(loginsMutex_);
    // Forgotten attempts weigh nothing; drop them before the table grows.
    if (failedLogins_.size() > 100'000)
        std::erase_if(failedLogins_, [&](const auto& entry) {
            return now - entry.second.NextAllowed > settings_.LongestLoginDelay;
        });
    FailedLogins& failed = failedLogins_[{userId, std::string(address)}];
    // An attempt during the delay is turned away without being counted, so impatient retries do
    // not lengthen the wait.
    if (now < failed.NextAllowed) return false;
    // After a quiet time longer than the longest delay, the count starts afresh.
    if (failed.Count > 0 && now - failed.NextAllowed > settings_.LongestLoginDelay) failed.Count = 0;
    // Counted before the password is checked, so parallel attempts cannot pass the limit together.
    ++failed.Count;
    // With MaxFailedLogins 5 and a first delay of 2 seconds, attempts 1 to 4 cause no wait. The
    // fifth gives beyond 0 and 2 seconds, the sixth 4, the eighth 16, doubling until
    // LongestLoginDelay caps it.
    const int beyond = failed.Count - settings_.MaxFailedLogins;
    auto delay = std::chrono::steady_clock::duration::zero();
    if (beyond >= 0) {
        delay = settings_.LongestLoginDelay;
        // From 20 on the longest delay is taken without calculating, because an ever larger shift
        // would overflow.
        if (beyond < 20) delay = std::min<std::chrono::steady_clock::duration>(
                             settings_.FirstLoginDelay * (1LL << beyond), settings_.LongestLoginDelay);
    }
    // Set even when the delay is zero: the time then marks the latest attempt, from which the
    // forgetting above is measured.
    failed.NextAllowed = now + delay;
    return true;
}

// Takes the same lock as ReserveLogin, as both change the shared table. Records of the account
// under other addresses stay.
void BackendService::LoginSucceeded(std::int64_t userId, std::string_view address) {
    std::lock_guard lock(loginsMutex_);
    failedLogins_.erase({userId, std::string(address)});
}

// The code goes to the new address, so entering it later proves that the caller can read mail
// there. The address itself changes only in CompleteEmailChange.
DataValue BackendService::TriggerEmailChange(std::int64_t caller, const DataList& args) {
    const std::string email = NormalEmail(Text(args, 0, MaxEmailBytes, Reason::AccountCredentialsIllegal));
    if (!Online::Validator::ValidateEmail(email)) Refuse(Reason::AccountCredentialsIllegal);
    const std::string code = hasher_.NewCode();
    Locked([&] {
        if (Account(caller).Email.empty()) Refuse(Reason::AccountCredentialsIllegal);
        if (store_.FindAccountByEmail(email)) Refuse(Reason::AccountEmailAlreadyInUse);
        // Older codes are dropped first, so only the newest mail works.
        store_.RemoveCodesOf(caller, CodePurpose::EmailChange);
        // Only the hash of the code is stored, next to the wanted address, which
        // CompleteEmailChange reads back from the payload.
        store_.AddCode(SecretHasher::HashSecret(code), caller, CodePurpose::EmailChange, email,
                       Now().AddTicks(settings_.CodeLifetimeSeconds * DateTime::TicksPerSecond));
    });
    // Sent after the transaction: a refused request mails nothing, and work that is run again does
    // not mail twice.
    mailer_.SendCode(email, "Confirm your new e-mail address", code);
    return DataValue();
}

DataValue BackendService::CompleteEmailChange(std::int64_t caller, const DataList& args) {
    const std::string& code =
        Text(args, 0, Protocol::MaxShortTextBytes, Reason::BuiltInAccountCredentialsInvalid);
    const std::string& password =
        Text(args, 1, Protocol::MaxShortTextBytes, Reason::BuiltInAccountCredentialsInvalid);
    std::optional<AccountRow> self;
    std::optional<CodeRow> taken;
    // Taking the code has a transaction of its own. A refusal below is thrown after it has
    // finished and so does not give the code back for another guess at the password.
    Locked([&] {
        self = Account(caller);
        taken = store_.TakeCode(SecretHasher::HashSecret(code), CodePurpose::EmailChange, Now());
    });
    // One failure code covers a wrong code, somebody else's code and a wrong password. The
    // password comes last, so its slow check runs only for a code that fits; self is set here,
    // because Account would have refused otherwise.
    if (!taken || taken->UserId != caller || !hasher_.VerifyPassword(self->PasswordHash, password))
        Refuse(Reason::BuiltInAccountCredentialsInvalid);
    return Locked([&] {
        // Checked again because somebody else may have taken the address since the code was
        // mailed.
        if (store_.FindAccountByEmail(taken->Payload)) Refuse(Reason::AccountEmailAlreadyInUse);
        store_.SetEmail(caller, taken->Payload);
        return DataValue();
    });
}

// The caller is ignored: whoever forgot a password is typically on a guest account, so the account
// is found by the address given.
DataValue BackendService::TriggerPasswordChange(std::int64_t, const DataList& args) {
    const std::string email = NormalEmail(Text(args, 0, MaxEmailBytes, Reason::AccountCredentialsIllegal));
    if (!Online::Validator::ValidateEmail(email)) Refuse(Reason::AccountCredentialsIllegal);
    const std::string code = hasher_.NewCode();
    // The answer is the same whether the address has an account: nobody learns whose address it is.
    const bool known = Locked([&] {
        const auto account = store_.FindAccountByEmail(email);
        if (!account) return false;
        store_.RemoveCodesOf(account->Id, CodePurpose::PasswordChange);
        store_.AddCode(SecretHasher::HashSecret(code), account->Id, CodePurpose::PasswordChange, "",
                       Now().AddTicks(settings_.CodeLifetimeSeconds * DateTime::TicksPerSecond));
        return true;
    });
    if (known) mailer_.SendCode(email, "Reset your password", code);
    return DataValue();
}

// The code alone decides whose password changes, so the caller need not be that account. An
// unusable password is refused before the code is touched, which leaves the code valid for another
// try.
DataValue BackendService::CompletePasswordChange(std::int64_t, const DataList& args) {
    const std::string& code =
        Text(args, 0, Protocol::MaxShortTextBytes, Reason::BuiltInAccountCredentialsInvalid);
    const std::string& password =
        Text(args, 1, Protocol::MaxShortTextBytes, Reason::AccountCredentialsIllegal);
    if (!Online::Validator::ValidatePassword(password)) Refuse(Reason::AccountCredentialsIllegal);
    // Hashed before the transaction and before the code is known to be good, so the slow work
    // holds up no other store access.
    const std::string hash = hasher_.HashPassword(password);
    return Locked([&] {
        const auto taken =
            store_.TakeCode(SecretHasher::HashSecret(code), CodePurpose::PasswordChange, Now());
        if (!taken) Refuse(Reason::BuiltInAccountCredentialsInvalid);
        store_.SetPasswordHash(taken->UserId, hash);
        // Whoever held the old password is signed out everywhere.
        store_.RemoveSessionsOf(taken->UserId);
        Log().info("backend: password of account {} changed", taken->UserId);
        return DataValue();
    });
}

// ---- private statistics ----

DataValue BackendService::GetUserStats(std::int64_t caller, const DataList&) {
    return Locked([&] { return DataValue(Online::WriteTextMap(store_.ReadStats(caller))); });
}

// Adds or replaces the keys sent and leaves the others alone. The limits apply to the result, not
// to the single call.
DataValue BackendService::WriteUserStats(std::int64_t caller, const DataList& args) {
    const auto values = Online::ReadTextMap(*args[0].AsContainer());
    // A key that is empty or too long refuses the whole call before anything is read or written.
    for (const auto& [key, value] : values)
        if (key.empty() || key.size() > Protocol::MaxStatsKeyBytes) Refuse(Reason::Unspecified);
    return Locked([&] {
        auto merged = store_.ReadStats(caller);
        // Merged only to measure, so a replaced value is not counted twice. With a = "12" stored,
        // sending a = "1" and b = "3" gives 2 keys and 4 bytes.
        for (const auto& [key, value] : values) merged[key] = value;
        std::size_t bytes = 0;
        for (const auto& [key, value] : merged) bytes += key.size() + value.size();
        if (merged.size() > Protocol::MaxStatsKeys || bytes > Protocol::MaxStatsBytes)
            Refuse(Reason::Unspecified);
        // Only the keys that were sent go to the store, not the merged map.
        store_.WriteStats(caller, values);
        return DataValue();
    });
}

}  // namespace Tremvoll::Kestrune::Backend
