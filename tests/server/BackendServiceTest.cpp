/*
 * Tests the online backend from the outside: requests go over local HTTP through a
 * LoopbackService, and events come back over push connections. Most tests share a fixture whose
 * helpers send a call as a given player and check its status or error code. Events wait in a
 * listener until Next reads them, oldest first, so a test has to read off the events it has caused
 * before it can look at a later one. State is checked by asking the service again, not by trusting
 * the answer to the change. The last two tests build a service of their own, one with lowered
 * limits and one whose log is captured.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <sstream>
#include "core/Json.h"
#include "core/Log.h"
#include "online/BackendProtocol.h"
#include "online/BackendRoute.h"
#include "online/UserInfo.h"
#include "server/LoopbackService.h"

namespace Tremvoll::Kestrune::Backend {
namespace {

namespace Routes = Online::BackendRoutes;

// A missing event becomes the text "(none)", so an expectation on it fails with a readable
// mismatch instead of reading an empty optional.
std::string Event(const std::optional<DataContainer>& event) {
    return event ? event->GetString("EventId", "").value_or("") : "(none)";
}

// Ids in event payloads are compared as text, which is why callers wrap the expected number in
// std::to_string.
std::string PayloadOf(const std::optional<DataContainer>& event, const std::string& key) {
    if (!event) return "(none)";
    return event->GetContainer("Payload").GetString(key, "").value_or("");
}

// A saved game that has started, with `current` at turn and one seat per user id.
std::string StartedGame(std::vector<std::int64_t> seats, int current, bool finished = false) {
    DataList players;
    // The order of the seats matters, because `current` is a zero-based index into this list:
    // StartedGame({a.Id, b.Id}, 1) gives the turn to the second player.
    for (std::int64_t id : seats)
        players.emplace_back(DataContainer{{"PlayerType", 1}, {"OnlineUserId", id}});
    return Json::Serialize(DataContainer{{"Version", 3},
                                         {"GameInfo", DataContainer{{"Players", std::move(players)}}},
                                         {"CurrentRound", 1},
                                         {"CurrentPlayer", current},
                                         {"IsFinished", finished}});
}

// Has no CurrentRound or CurrentPlayer, so the service takes it for a game not yet started. The
// match test expects this text back character for character.
const std::string ShortGame = R"({"Version":3,"GameInfo":{"Players":[]}})";
// Sent when a match is created and expected back unchanged as the match's Metadata.
const std::string Description = R"({"GameType":0,"Players":[]})";

// GoogleTest builds a new fixture object for each test, so each one runs against its own service
// instance. Listeners are locals of the test body and are therefore gone before service_ shuts
// down.
class BackendServiceTest : public ::testing::Test {
  protected:
    // Only the token identifies the caller; the id in Player is not sent. A default Player has an
    // empty token, and the request then carries no Authorization header, which is how login
    // without a session is tested.
    CallResult Call(const Player& p, std::string_view route, DataList args = {}) {
        return service_.Call(p.Token, std::string(route), std::move(args));
    }
    void ExpectOk(const CallResult& result, const char* what) {
        EXPECT_EQ(result.Status, 200) << what << ": " << result.ErrorCode();
    }
    // Accepts whatever status other than 200 comes back and relies on the error code to tell one
    // refusal from another. Tests that care about the exact status compare it themselves.
    void ExpectRefused(const CallResult& result, std::string_view code, const char* what) {
        EXPECT_NE(result.Status, 200) << what;
        EXPECT_EQ(result.ErrorCode(), code) << what;
    }
    // Fetches from the service on each call, so it shows what is stored at that moment; call it
    // again after a change instead of keeping an old result.
    Online::UserInfo Info(const Player& p) {
        Online::UserInfo info;
        info.Deserialize(Call(p, Routes::GetUserInfo).ResultObject());
        return info;
    }
    // Leaves two events unread when both players listen: friend.request.new for the second player
    // and friend.request.accepted for the first. Tests that check later events must read these off
    // first.
    void MakeFriends(const Player& a, const Player& b) {
        ExpectOk(Call(a, Routes::SendFriendRequest, {b.Id}), "request");
        ExpectOk(Call(b, Routes::AcceptFriendRequest, {a.Id}), "accept");
    }
    // `players` includes the creator, who takes part at once, while the others are only invited. A
    // failed call is recorded and gives back a default Match, so callers that go on to use the id
    // should assert on it.
    Online::Match CreateMatch(const Player& creator, std::vector<std::int64_t> players) {
        DataList ids;
        for (auto id : players) ids.emplace_back(id);
        // The ids travel as one nested list in first place, not as separate arguments; the initial
        // game state comes last.
        const CallResult result =
            Call(creator, Routes::CreateMatch, {std::move(ids), "", Description, ShortGame});
        EXPECT_EQ(result.Status, 200) << result.ErrorCode();
        Online::Match match;
        if (result.Status == 200) match.Deserialize(result.ResultObject());
        return match;
    }

    LoopbackService service_;
};

// The default name is built from the account id, so id 7 would be called "Player7". The Sync
// counter is there before anything has been written, and a second guest gets an id of its own.
TEST_F(BackendServiceTest, AGuestAccountStartsWithANameAndTheSyncCounter) {
    const Player guest = service_.Guest();
    ASSERT_FALSE(guest.Token.empty());
    const Online::UserInfo info = Info(guest);
    EXPECT_EQ(info.Id, guest.Id);
    EXPECT_EQ(info.DisplayName, "Player" + std::to_string(guest.Id));
    EXPECT_EQ(info.Stats.at("Sync"), "0");
    EXPECT_TRUE(info.Matches.Matches.empty());
    EXPECT_NE(service_.Guest().Id, guest.Id);
}

TEST_F(BackendServiceTest, RequestsWithoutAValidSessionOrShapeAreRefused) {
    const Player guest = service_.Guest();
    struct Case {
        CallResult result;
        int status;
        const char* what;
    };
    // The requests are sent while this array is being filled, from top to bottom; the loop below
    // only compares the answers. The rows cover a bad session, an unknown route, arguments of the
    // wrong type or number, and bodies that are not a call at all.
    const Case cases[] = {
        {service_.Call("", "GetUserInfo", {}), 401, "no token"},
        {service_.Call(std::string(64, 'a'), "GetUserInfo", {}), 401, "unknown token"},
        {service_.Call(guest.Token, "NoSuchRoute", {}), 404, "unknown route"},
        {service_.Call(guest.Token, "SendFriendRequest", {"12"}), 400, "id as text"},
        {service_.Call(guest.Token, "JoinMatch", {}), 400, "argument missing"},
        {service_.Call(guest.Token, "GetMatch", {"a", "b"}), 400, "argument too many"},
        {service_.Post("/v1/call/GetUserInfo", guest.Token, "{not json"), 400, "malformed body"},
        {service_.Post("/v1/call/GetUserInfo", guest.Token, "[1]"), 400, "no argument list"},
        {service_.Post("/v1/auth/logout", "", ""), 401, "logout without session"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.Status, c.status) << c.what;
    // Refers to the row without a token by its position, so that row has to stay first.
    EXPECT_EQ(cases[0].result.ErrorCode(), "InvalidCredentialsError");
}

TEST_F(BackendServiceTest, RequestsLargerThanTheLimitAreRefusedUnread) {
    const Player guest = service_.Guest();
    // One byte over the limit is the smallest size that must be refused. Spaces alone are not
    // JSON, and a malformed body gets 400, so the 413 shows that the size is judged before the
    // content.
    const std::string huge(Online::BackendProtocol::MaxRequestBytes + 1, ' ');
    EXPECT_EQ(service_.Post("/v1/call/GetUserInfo", guest.Token, huge).Status, 413);
}

// Registering adds an address and password to the existing guest account instead of making a new
// one, which the login below proves by returning the guest's id.
TEST_F(BackendServiceTest, RegisterLoginAndLogout) {
    const Player guest = service_.Guest();
    ExpectRefused(Call(guest, Routes::Register, {"no-at-sign", "secret1"}), "ACCOUNT_CREDENTIALS_ILLEGAL",
                  "email");
    ExpectRefused(Call(guest, Routes::Register, {"a@b.example", "12345"}), "ACCOUNT_CREDENTIALS_ILLEGAL",
                  "short");
    ExpectOk(Call(guest, Routes::Register, {" Anna@B.example ", "secret1"}), "register");
    ExpectRefused(Call(guest, Routes::Register, {"x@b.example", "secret1"}), "ACCOUNT_CREDENTIALS_ILLEGAL",
                  "registering twice");
    const Player other = service_.Guest();
    ExpectRefused(Call(other, Routes::Register, {"anna@b.example", "secret2"}),
                  "ACCOUNT_EMAIL_ALREADY_IN_USE", "address taken, whatever its case");

    // Has no token, because logging in must work without a session.
    const Player nobody;
    ExpectRefused(Call(nobody, Routes::Login, {"anna@b.example", "wrong12"}), "InvalidCredentialsError",
                  "password");
    ExpectRefused(Call(nobody, Routes::Login, {"zed@b.example", "secret1"}), "AccountNotFoundError",
                  "address");
    const CallResult login = Call(nobody, Routes::Login, {"ANNA@b.example", "secret1"});
    ExpectOk(login, "login");
    // The token stands at the top level of the answer, beside the result and not inside it. The
    // guest's id is filled in here, and the next checks confirm that the login belongs to that
    // account.
    const Player device2{login.Body.GetString("Token", "").value_or(""), guest.Id};
    EXPECT_EQ(login.ResultObject().GetLong("Id"), guest.Id);
    EXPECT_NE(device2.Token, guest.Token);
    EXPECT_EQ(Info(device2).Id, guest.Id);

    // Logging out has a path of its own outside /v1/call/ and ends just the session whose token is
    // sent.
    EXPECT_EQ(service_.Post("/v1/auth/logout", device2.Token, "").Status, 200);
    EXPECT_EQ(Call(device2, Routes::GetUserInfo).Status, 401);
    EXPECT_EQ(Call(guest, Routes::GetUserInfo).Status, 200);  // the other device stays signed in
}

TEST_F(BackendServiceTest, DisplayNameChanges) {
    const Player a = service_.Guest();
    const Player b = service_.Guest();
    ExpectOk(Call(a, Routes::ChangeDisplayName, {"Anna"}), "rename");
    // Holds the player by reference, which works because both players outlive the array.
    struct Case {
        const Player& who;
        std::string name;
        std::string_view code;
    };
    // The upper bound on length is pinned from both sides: 31 characters are refused here and 30
    // are accepted after the loop. The first row fails because the name is the player's own
    // current one, the last because it belongs to somebody else.
    const Case cases[] = {
        {a, "Anna", "NAME_IDENTICAL"},
        {b, "ab", "NAME_ILLEGAL"},
        {b, std::string(31, 'x'), "NAME_ILLEGAL"},
        {b, "   ", "NAME_ILLEGAL"},
        {b, "ANNA", "NAME_ALREADY_IN_USE"},  // names are unique whatever their case
    };
    for (const Case& c : cases)
        ExpectRefused(Call(c.who, Routes::ChangeDisplayName, {c.name}), c.code, c.name.c_str());
    ExpectOk(Call(b, Routes::ChangeDisplayName, {std::string(30, 'x')}), "30 characters");
    // The refused attempts, including the other player's try for the same name, have left this
    // name as it was.
    EXPECT_EQ(Info(a).DisplayName, "Anna");
}

TEST_F(BackendServiceTest, FriendRequestsReachTheirAddresseeOnly) {
    auto [a, pushA] = service_.ListeningGuest();
    auto [b, pushB] = service_.ListeningGuest();
    const Player c = service_.Guest();
    // Stops the test if a connection did not sign in; otherwise each later Next would run into its
    // time limit and the failures would hide the cause.
    ASSERT_TRUE(pushA->Ready());
    ASSERT_TRUE(pushB->Ready());
    ExpectOk(Call(b, Routes::ChangeDisplayName, {"Bertram"}), "rename");

    ExpectRefused(Call(a, Routes::SendFriendRequest, {a.Id}), "FRIEND_REQUEST_CANNOT_FRIEND_SELF", "self");
    ExpectRefused(Call(a, Routes::SendFriendRequest, {b.Id + 1000}), "FRIEND_REQUEST_INVALID_USER",
                  "unknown");
    // From here until the accept exactly one request is open, and the refusals that follow depend
    // on it: the same request again, the reverse one, and answers from people it was not sent to.
    ExpectOk(Call(a, Routes::SendFriendRequest, {b.Id}), "request");
    const auto arrived = pushB->Next();
    EXPECT_EQ(Event(arrived), "friend.request.new");
    EXPECT_EQ(PayloadOf(arrived, "requester.id"), std::to_string(a.Id));
    ExpectRefused(Call(a, Routes::SendFriendRequest, {b.Id}), "FRIEND_REQUEST_ALREADY_SENT", "again");
    ExpectRefused(Call(b, Routes::SendFriendRequest, {a.Id}), "FRIEND_REQUEST_ALREADY_RECEIVED", "reverse");
    // Only the addressee answers a request.
    ExpectRefused(Call(c, Routes::AcceptFriendRequest, {a.Id}), "FRIEND_REQUEST_NO_REQUEST",
                  "stranger accepts");
    ExpectRefused(Call(a, Routes::AcceptFriendRequest, {b.Id}), "FRIEND_REQUEST_NO_REQUEST",
                  "sender accepts");

    // One request shows up in two places, as sent for the requester and as received for the
    // addressee.
    const auto sent = Info(a).Friends.FriendRequestsSent;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Id, b.Id);
    EXPECT_EQ(Info(b).Friends.FriendRequestsReceived.at(0).Id, a.Id);

    ExpectOk(Call(b, Routes::AcceptFriendRequest, {a.Id}), "accept");
    // This is the first event the requester reads, so neither the refused reverse request nor the
    // failed accepts have sent one.
    const auto accepted = pushA->Next();
    EXPECT_EQ(Event(accepted), "friend.request.accepted");
    EXPECT_EQ(PayloadOf(accepted, "receiver.name"), "Bertram");
    // The code is now ALREADY_FRIENDS and no longer ALREADY_SENT, because accepting replaced the
    // request with a friendship.
    ExpectRefused(Call(a, Routes::SendFriendRequest, {b.Id}), "FRIEND_REQUEST_ALREADY_FRIENDS", "friends");
    EXPECT_EQ(Info(a).Friends.Friends.at(0).Id, b.Id);
    EXPECT_TRUE(Info(b).Friends.FriendRequestsReceived.empty());

    // Either side may end a friendship. Here the former addressee does, and the event goes to the
    // other one.
    ExpectOk(Call(b, Routes::RemoveFriend, {a.Id}), "remove");
    EXPECT_EQ(Event(pushA->Next()), "friend.removed");
    ExpectRefused(Call(b, Routes::RemoveFriend, {a.Id}), "FRIEND_NOT_FOUND", "remove twice");
}

// Goes through the ways a request ends without a friendship, then through blocking. Each step
// relies on the one before having cleared the request, since a second open request would be
// refused as already sent.
TEST_F(BackendServiceTest, RevokeDeclineAndBlock) {
    auto [a, pushA] = service_.ListeningGuest();
    auto [b, pushB] = service_.ListeningGuest();
    ExpectOk(Call(b, Routes::ChangeDisplayName, {"Bertram"}), "rename");
    ExpectOk(Call(a, Routes::SendFriendRequest, {b.Id}), "request");
    EXPECT_EQ(Event(pushB->Next()), "friend.request.new");
    ExpectOk(Call(a, Routes::RevokeFriendRequest, {b.Id}), "revoke");
    EXPECT_EQ(Event(pushB->Next()), "friend.request.revoked");
    ExpectRefused(Call(a, Routes::RevokeFriendRequest, {b.Id}), "FRIEND_REQUEST_NO_REQUEST", "revoke twice");
    // Asking again is allowed after a revoke; the open request it creates is the one declined
    // next.
    ExpectOk(Call(a, Routes::SendFriendRequest, {b.Id}), "request");
    EXPECT_EQ(Event(pushB->Next()), "friend.request.new");
    ExpectOk(Call(b, Routes::DeclineFriendRequest, {a.Id}), "decline");
    EXPECT_EQ(Event(pushA->Next()), "friend.request.declined");

    ExpectRefused(Call(a, Routes::FindFriend, {"be"}), "FRIEND_SEARCH_TERM_ILLEGAL", "short term");
    // The search ignores case and accepts part of a name: "BERT" finds "Bertram". The two letters
    // tried just before are too few.
    const CallResult found = Call(a, Routes::FindFriend, {"BERT"});
    ExpectOk(found, "search");
    ASSERT_EQ(found.Result().AsList()->size(), 1u);
    EXPECT_EQ(found.Result().AsList()->at(0).AsContainer()->GetLong("Id"), b.Id);
    // A search that finds nobody returns an empty list and not an error.
    EXPECT_TRUE(Call(a, Routes::FindFriend, {"nobody-here"}).Result().AsList()->empty());

    // The block works against the other player: after it, the blocked one can neither send a
    // request to the blocker nor find them by name, though the same name was found before.
    ExpectOk(Call(b, Routes::BlockUser, {a.Id}), "block");
    ExpectRefused(Call(a, Routes::SendFriendRequest, {b.Id}), "FRIEND_REQUEST_BLOCKED", "blocked");
    EXPECT_TRUE(Call(a, Routes::FindFriend, {"Bertram"}).Result().AsList()->empty());
    EXPECT_EQ(Info(b).Friends.Blocked.at(0).Id, a.Id);
    ExpectOk(Call(b, Routes::UnblockUser, {a.Id}), "unblock");
    // Unblocking restores the right to ask but brings no request back, so a new one is sent.
    ExpectOk(Call(a, Routes::SendFriendRequest, {b.Id}), "request after unblock");
}

TEST_F(BackendServiceTest, MatchInvitationsGoToFriendsAndOnlyInviteesJoin) {
    auto [a, pushA] = service_.ListeningGuest();
    auto [b, pushB] = service_.ListeningGuest();
    const Player stranger = service_.Guest();
    MakeFriends(a, b);
    // Reads off the two events left by MakeFriends, so that the next one for the invited friend is
    // the match invitation.
    EXPECT_EQ(Event(pushA->Next()), "friend.request.accepted");
    EXPECT_EQ(Event(pushB->Next()), "friend.request.new");

    // One person who is not a friend is enough to refuse the whole match.
    ExpectRefused(Call(a, Routes::CreateMatch, {DataList{a.Id, stranger.Id}, "", Description, ShortGame}),
                  "FRIEND_NOT_FOUND", "stranger invited");
    ExpectRefused(Call(a, Routes::CreateMatch, {DataList{a.Id, b.Id}, "", Description, "not json"}),
                  "MATCH_GAME_STATE_CHANGE_FAILED", "broken initial state");
    const Online::Match match = CreateMatch(a, {a.Id, b.Id});
    ASSERT_FALSE(match.Id.empty());
    EXPECT_EQ(match.Creator.Id, a.Id);
    EXPECT_EQ(match.GameState, ShortGame);
    EXPECT_EQ(match.Metadata, Description);
    // The creator is a participant from the start and never on the invited list, which is why
    // their own attempt to join below is refused as not invited.
    ASSERT_EQ(match.Participants.size(), 1u);
    ASSERT_EQ(match.Invited.size(), 1u);
    EXPECT_EQ(match.Invited[0].Id, b.Id);
    const auto invite = pushB->Next();
    EXPECT_EQ(Event(invite), "match.invite");
    // The id also shows that the refused attempt with the broken state, which named the same
    // friend, sent no invitation of its own.
    EXPECT_EQ(PayloadOf(invite, "match.id"), match.Id);
    EXPECT_EQ(PayloadOf(invite, "inviter.id"), std::to_string(a.Id));
    EXPECT_EQ(Info(b).Matches.Invites.at(0).Id, match.Id);

    ExpectRefused(Call(stranger, Routes::GetMatch, {match.Id}), "MATCH_NOT_PARTICIPATING", "stranger reads");
    ExpectRefused(Call(stranger, Routes::JoinMatch, {match.Id}), "MATCH_NOT_INVITED", "stranger joins");
    ExpectRefused(Call(a, Routes::JoinMatch, {match.Id}), "MATCH_NOT_INVITED", "creator joins");
    ExpectRefused(Call(b, Routes::JoinMatch, {"no-such-match"}), "MATCH_NOT_FOUND", "unknown match");
    // An invitation already gives the right to read the match, before joining. The stranger, who
    // has none, was refused just above.
    ExpectOk(Call(b, Routes::GetMatch, {match.Id}), "invitee reads");

    ExpectOk(Call(b, Routes::JoinMatch, {match.Id}), "join");
    const auto joined = pushA->Next();
    EXPECT_EQ(Event(joined), "match.joined");
    EXPECT_EQ(PayloadOf(joined, "player.id"), std::to_string(b.Id));
    // Joining moves the match from the player's invitations to their matches.
    EXPECT_TRUE(Info(b).Matches.Invites.empty());
    EXPECT_EQ(Info(b).Matches.Matches.at(0).Participants.size(), 2u);

    ExpectOk(Call(b, Routes::LeaveMatch, {match.Id}), "leave");
    EXPECT_EQ(Event(pushA->Next()), "match.left");
    // The match still exists because the creator is in it, so the answer is that the caller takes
    // no part, not that the match is unknown.
    ExpectRefused(Call(b, Routes::LeaveMatch, {match.Id}), "MATCH_NOT_PARTICIPATING", "leave twice");

    // Needs a second match because the friend has used up the invitation to the first one.
    const Online::Match second = CreateMatch(a, {a.Id, b.Id});
    EXPECT_EQ(Event(pushB->Next()), "match.invite");
    ExpectOk(Call(b, Routes::DeclineMatch, {second.Id}), "decline");
    EXPECT_EQ(Event(pushA->Next()), "match.declined");
    // Declining takes away the right to read that came with the invitation.
    ExpectRefused(Call(b, Routes::GetMatch, {second.Id}), "MATCH_NOT_PARTICIPATING", "read after decline");

    // The last player to leave takes the match with them.
    ExpectOk(Call(a, Routes::LeaveMatch, {second.Id}), "creator leaves");
    // NOT_FOUND, where a remaining match would give NOT_PARTICIPATING: the friend had declined, so
    // the creator was the last one in it and the match itself is deleted.
    ExpectRefused(Call(a, Routes::GetMatch, {second.Id}), "MATCH_NOT_FOUND", "match gone");
}

TEST_F(BackendServiceTest, OnlyThePlayerAtTurnSubmitsTheNextState) {
    auto [a, pushA] = service_.ListeningGuest();
    auto [b, pushB] = service_.ListeningGuest();
    MakeFriends(a, b);
    // Clears the events of the friendship here and those of the invitation and the join below, so
    // that the first event checked is the move.
    pushA->Next();
    pushB->Next();
    const Online::Match match = CreateMatch(a, {a.Id, b.Id});
    pushB->Next();

    // The state is in order and would give the sender the turn; it is refused because being
    // invited is not enough to play.
    ExpectRefused(Call(b, Routes::SubmitTurn, {match.Id, StartedGame({a.Id, b.Id}, 1)}),
                  "MATCH_NOT_PARTICIPATING", "invited but not joined");
    ExpectOk(Call(b, Routes::JoinMatch, {match.Id}), "join");
    pushA->Next();

    // A game not yet started is started on the creator's device.
    ExpectRefused(Call(b, Routes::SubmitTurn, {match.Id, StartedGame({a.Id, b.Id}, 1)}),
                  "MATCH_GAME_STATE_CHANGE_FAILED", "first turn by the invitee");
    // The creator moves first and hands over the turn with index 1. From now on the stored state,
    // not the submitted one, decides who may submit.
    ExpectOk(Call(a, Routes::SubmitTurn, {match.Id, StartedGame({a.Id, b.Id}, 1)}), "first turn");
    const auto move = pushB->Next();
    EXPECT_EQ(Event(move), "match.move");
    EXPECT_EQ(PayloadOf(move, "match.id"), match.Id);
    EXPECT_EQ(PayloadOf(move, "player.id"), std::to_string(a.Id));

    struct Case {
        const Player& who;
        std::string state;
        const char* what;
    };
    // The first row sends a usable state from the wrong player. The other rows come from the
    // player at turn, so there the state itself must be the reason for the refusal; the last one
    // is a single byte over the limit.
    const Case refused[] = {
        {a, StartedGame({a.Id, b.Id}, 0), "the mover again, out of turn"},
        {b, "not json", "a state that is no saved game"},
        {b, "[1,2]", "a state that is no object"},
        {b, std::string(Online::BackendProtocol::MaxGameStateBytes + 1, ' '),
         "a state beyond the size limit"},
    };
    for (const Case& c : refused)
        ExpectRefused(Call(c.who, Routes::SubmitTurn, {match.Id, c.state}), "MATCH_GAME_STATE_CHANGE_FAILED",
                      c.what);

    // Names index 0 as the current player although the game is over. The creator's last attempt
    // below is therefore refused because of IsFinished and not because of the turn.
    const std::string ended = StartedGame({a.Id, b.Id}, 0, true);
    ExpectOk(Call(b, Routes::SubmitTurn, {match.Id, ended}), "second turn ends the game");
    // The next event after the first turn is this move, so the refused submissions have not
    // notified the opponent.
    EXPECT_EQ(Event(pushA->Next()), "match.move");
    Online::Match stored;
    stored.Deserialize(Call(a, Routes::GetMatch, {match.Id}).ResultObject());
    EXPECT_EQ(stored.GameState, ended);
    // Equality is allowed, since both times may fall on the same clock reading.
    EXPECT_GE(stored.UpdatedAt, stored.CreateAt);
    ExpectRefused(Call(a, Routes::SubmitTurn, {match.Id, StartedGame({a.Id, b.Id}, 1)}),
                  "MATCH_GAME_STATE_CHANGE_FAILED", "a finished game takes no turn");
}

TEST_F(BackendServiceTest, PrivateStatsKeepTheCloudCopy) {
    const Player a = service_.Guest();
    const Player b = service_.Guest();
    // The values are passed as one object, not as a list of pairs, and the second value shows that
    // JSON text is kept as a plain string.
    ExpectOk(Call(a, Routes::WriteUserStats, {DataContainer{{"Sync", "1"}, {"ActiveGameCampaign", "{}"}}}),
             "write");
    const CallResult read = Call(a, Routes::GetUserStats);
    EXPECT_EQ(read.ResultObject().GetString("Sync"), "1");
    EXPECT_EQ(read.ResultObject().GetString("ActiveGameCampaign"), "{}");
    EXPECT_EQ(Call(b, Routes::GetUserStats).ResultObject().GetString("Sync"), "0");  // each their own

    // Fills in one key more than MaxStatsKeys. The names k0, k1 and so on are all different, so
    // none of them collapse into one.
    DataContainer tooMany;
    for (std::size_t i = 0; i < Online::BackendProtocol::MaxStatsKeys + 1; ++i)
        tooMany.Add("k" + std::to_string(i), "v");
    EXPECT_EQ(Call(a, Routes::WriteUserStats, {std::move(tooMany)}).Status, 400);
    EXPECT_EQ(Call(a, Routes::WriteUserStats, {DataContainer{{"Sync", 2}}}).Status, 400);  // values are text
}

TEST_F(BackendServiceTest, PasswordResetWithTheMailedCode) {
    const Player a = service_.Guest();
    ExpectOk(Call(a, Routes::Register, {"anna@b.example", "secret1"}), "register");
    const Player other = service_.Guest();
    // Answers with success so that the reply does not reveal which addresses have an account; the
    // mail count of 0 is the only sign that nothing was sent.
    ExpectOk(Call(other, Routes::TriggerPasswordChange, {"nobody@b.example"}),
             "unknown address answers the same");
    EXPECT_EQ(service_.Mail().Count(), 0u);
    // The reset is asked for and completed from another account's session: the address and the
    // code decide whose password changes, not the caller.
    ExpectOk(Call(other, Routes::TriggerPasswordChange, {"anna@b.example"}), "trigger");
    const auto code = service_.Mail().LastCodeFor("anna@b.example");
    ASSERT_TRUE(code.has_value());
    // A wrong code does not use up the real one, which still works on the next line.
    ExpectRefused(Call(other, Routes::CompletePasswordChange, {"WRONGCODE1", "secret2"}),
                  "InvalidCredentialsError", "wrong code");
    ExpectOk(Call(other, Routes::CompletePasswordChange, {*code, "secret2"}), "complete");
    ExpectRefused(Call(other, Routes::CompletePasswordChange, {*code, "secret3"}), "InvalidCredentialsError",
                  "code used twice");
    EXPECT_EQ(Call(a, Routes::GetUserInfo).Status, 401);  // old sessions end with the old password
    // Uses no session, so it proves that the new password was stored for that address.
    ExpectOk(Call(Player{}, Routes::Login, {"anna@b.example", "secret2"}), "login with the new password");
}

TEST_F(BackendServiceTest, EmailChangeNeedsTheCodeAndThePassword) {
    const Player a = service_.Guest();
    ExpectRefused(Call(a, Routes::TriggerEmailChange, {"new@b.example"}), "ACCOUNT_CREDENTIALS_ILLEGAL",
                  "guest has no address to change");
    ExpectOk(Call(a, Routes::Register, {"old@b.example", "secret1"}), "register");
    ExpectOk(Call(a, Routes::TriggerEmailChange, {"new@b.example"}), "trigger");
    // The code goes to the new address, which proves that the player can read mail there.
    const auto code = service_.Mail().LastCodeFor("new@b.example");
    ASSERT_TRUE(code.has_value());
    ExpectRefused(Call(a, Routes::CompleteEmailChange, {*code, "wrong12"}), "InvalidCredentialsError",
                  "wrong password");
    // The failed try used the code up.
    ExpectRefused(Call(a, Routes::CompleteEmailChange, {*code, "secret1"}), "InvalidCredentialsError",
                  "used code");
    ExpectOk(Call(a, Routes::TriggerEmailChange, {"new@b.example"}), "trigger again");
    // Asks the mailbox again, because the second trigger sent a new code and the first one is
    // spent.
    ExpectOk(Call(a, Routes::CompleteEmailChange, {*service_.Mail().LastCodeFor("new@b.example"), "secret1"}),
             "complete");
    ExpectOk(Call(Player{}, Routes::Login, {"new@b.example", "secret1"}), "login with the new address");
}

TEST_F(BackendServiceTest, PushConnectionsSignInWithALiveToken) {
    // No session has this token. The connection itself succeeds, but the service gives no ready
    // answer and then closes it.
    PushListener stranger(service_.PushPort(), std::string(64, 'f'));
    EXPECT_FALSE(stranger.Ready());
    EXPECT_TRUE(stranger.Closed());
    auto [a, pushA] = service_.ListeningGuest();
    EXPECT_TRUE(pushA->Ready());
    // Nothing arrives for another player's events.
    const Player b = service_.Guest();
    const Player c = service_.Guest();
    ExpectOk(Call(b, Routes::SendFriendRequest, {c.Id}), "request between others");
    // That nothing arrives can only be shown by waiting, so the limit is short. Nothing has been
    // read from this listener before, so a stray event would still turn up here.
    EXPECT_FALSE(pushA->Next(std::chrono::milliseconds(300)).has_value());
}

// Lowers the limits so that a handful of calls reaches them. Requests and matches over the limit
// get status 429, while a locked login keeps the ordinary error code.
TEST(BackendServiceLimits, APlayersMatchesRequestsAndWrongPasswordsAreBounded) {
    BackendSettings settings;
    settings.MaxMatchesPerPlayer = 2;
    settings.MaxPendingFriendRequests = 1;
    settings.MaxFailedLogins = 3;
    LoopbackService service(settings);
    const Player a = service.Guest();
    const Player b = service.Guest();
    const Player c = service.Guest();
    EXPECT_EQ(service.Call(a.Token, "SendFriendRequest", {b.Id}).Status, 200);
    EXPECT_EQ(service.Call(a.Token, "SendFriendRequest", {c.Id}).Status, 429);
    // Accepting does two things for the steps below: it closes the one pending request, and it
    // makes the two players friends, without which the match could not be created.
    EXPECT_EQ(service.Call(b.Token, "AcceptFriendRequest", {a.Id}).Status, 200);

    // Passed by copy on each call, so the three attempts are identical and only the number of
    // matches already open can make the third one fail.
    const DataList args{DataList{a.Id, b.Id}, "", Description, ShortGame};
    EXPECT_EQ(service.Call(a.Token, "CreateMatch", args).Status, 200);
    EXPECT_EQ(service.Call(a.Token, "CreateMatch", args).Status, 200);
    EXPECT_EQ(service.Call(a.Token, "CreateMatch", args).Status, 429);
    EXPECT_EQ(service.Call(a.Token, "GetMatchesInfo", {}).ResultObject().GetList("Matches").size(), 2u);

    EXPECT_EQ(service.Call(a.Token, "Register", {"anna@b.example", "secret1"}).Status, 200);
    // Three wrong tries reach MaxFailedLogins, and each gets the normal answer. The fourth try has
    // the right password and gets the same code, so the code does not tell a lock from a wrong
    // password.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(service.Call("", "Login", {"anna@b.example", "wrong12"}).ErrorCode(),
                  "InvalidCredentialsError");
    // Once locked, even the right password is refused until the window has passed.
    EXPECT_EQ(service.Call("", "Login", {"anna@b.example", "secret1"}).ErrorCode(),
              "InvalidCredentialsError");
}

TEST(BackendServiceLog, HoldsNoPasswordTokenOrCode) {
    // The sink writes into this stream by reference, so the stream has to outlive the sink's time
    // in the shared logger.
    std::ostringstream lines;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
    // Added before the service starts its threads, because the logger's list of sinks is not
    // guarded against changes while others are logging.
    Log().sinks().push_back(sink);
    const auto level = Log().level();
    Log().set_level(spdlog::level::info);
    // Starts with the values known beforehand, the mail address among them; the tokens and the
    // code are added once the service has issued them.
    std::vector<std::string> secrets{"secret-password", "another-password", "anna@b.example"};
    {
        // The service's threads have ended when it goes out of scope, before the sink is taken away.
        LoopbackService service;
        const Player a = service.Guest();
        service.Call(a.Token, "Register", {"anna@b.example", "secret-password"});
        const CallResult login = service.Call("", "Login", {"anna@b.example", "secret-password"});
        service.Call(a.Token, "TriggerPasswordChange", {"anna@b.example"});
        const auto code = service.Mail().LastCodeFor("anna@b.example");
        service.Call(a.Token, "CompletePasswordChange", {code.value_or("x"), "another-password"});
        secrets.push_back(a.Token);
        secrets.push_back(login.Body.GetString("Token", "").value_or("?"));
        // The fallback is not empty, because an empty string is found in every text.
        secrets.push_back(code.value_or("?"));
    }
    // Removes the last sink, which is the one added above as long as nothing in between adds
    // another. The logger is shared by the whole process, so its level is put back as well.
    Log().sinks().pop_back();
    Log().set_level(level);
    const std::string text = lines.str();
    // Proves that the log was really captured; with an empty text the checks for absence below
    // would pass without meaning anything.
    EXPECT_NE(text.find("registered"), std::string::npos) << text;
    for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Backend
