/*
 * Runs the online backend against an in-process fake service whose answers are set beforehand and
 * handed out when a test calls Deliver, so the state between a request and its answer can be
 * checked too. OnlineFixture stands in for the surroundings of the backend: it keeps the
 * remembered session, the notices and the invites that the backend's callbacks write. Outcome
 * gathers what the success and failure callbacks report. The usual order is to set an answer, act
 * on the backend, call Deliver and then compare state. Started brings the backend to a connected
 * guest, from which most account tests set out.
 */
#include <gtest/gtest.h>
#include "online/BackendExceptionReason.h"
#include "online/BackendRoute.h"
#include "online/EventArg.h"
#include "online/EventId.h"
#include "online/FakeBackendClient.h"
#include "online/OnlineBackend.h"

namespace Tremvoll::Kestrune::Online {
namespace {

namespace Routes = BackendRoutes;
namespace Reason = BackendExceptionReason;
using Service = FakeBackendService;

// Fills in just the id and the name. Whatever else a test later finds in Info, such as the login
// type or the mail address, was therefore added by the backend itself.
DataValue Profile(std::int64_t id, const std::string& name) {
    UserInfo info;
    info.Id = id;
    info.DisplayName = name;
    return info.Serialize();
}

// The callbacks it hands out capture this, so an Outcome has to stay in place and outlive the
// Deliver call that runs them. Tests that run several rounds create a new one per round.
struct Outcome {
    int Successes = 0;
    std::vector<std::string> Failures;
    OnlineBackend::Done Ok() {
        return [this] { ++Successes; };
    }
    // Keeps the reasons in the order they arrive, so one comparison of the whole list checks the
    // number of failures, their order and their text.
    OnlineBackend::Failed Failed() {
        return [this](const FailureResult& f) { Failures.push_back(f.FailureReason); };
    }
};

struct OnlineFixture : ::testing::Test {
    Service service;
    // Token first, mail address second. LoadSession reads it and SaveSession overwrites it, so it
    // serves both as the input of a start and as the result of a login or logout.
    std::pair<std::string, std::string> remembered;
    std::vector<std::pair<int, std::string>> notices;
    std::vector<std::string> invites;
    // Declared last and so destroyed first, while the fields that its callbacks write to still
    // exist.
    std::unique_ptr<OnlineBackend> backend;

    std::unique_ptr<OnlineBackend> Make(bool enabled) {
        OnlineEnvironment environment;
        // Reads the field when called, not when the backend is made, so a session has to be put
        // into remembered before Start.
        environment.LoadSession = [this] { return remembered; };
        environment.SaveSession = [this](const std::string& token, const std::string& email) {
            remembered = {token, email};
        };
        environment.Notify = [this](int id, const std::string& name) { notices.emplace_back(id, name); };
        environment.AddInvite = [this](const std::string& id) { invites.push_back(id); };
        return std::make_unique<OnlineBackend>(enabled, service.Factory(), environment);
    }

    // Started as a fresh guest and connected.
    void Started() {
        // The answer has to be in place before Start, because the sign-up is followed by a profile
        // read within the first Deliver. It stays in force for later reads until a test sets
        // another one for the same route.
        service.Answer(std::string(Routes::GetUserInfo), Service::Succeed(Profile(7, "Guest7")));
        backend = Make(true);
        backend->Start();
        service.Deliver();
        // Signing in and being connected are separate conditions, and the storage calls need both.
        // The second Deliver lets the backend take in the change of connection.
        service.SetConnected(true);
        service.Deliver();
        // An ASSERT that fails here leaves this helper and not the test that called it.
        ASSERT_NE(backend->Info(), nullptr);
    }
};

// A code made of nothing but whitespace counts as blank, and the message takes its place. A code
// with other characters is passed on untrimmed: " X " keeps both of its spaces.
TEST(MapExceptionTest, ReasonIsTheCodeUnlessBlank) {
    const struct {
        BackendFailure Failure;
        std::string Reason;
    } cases[] = {
        {{"NAME_ILLEGAL", "bad name"}, "NAME_ILLEGAL"},
        {{"", "connection refused"}, "connection refused"},
        {{" \t\n", "timed out"}, "timed out"},
        {{" X ", "m"}, " X "},
    };
    for (const auto& c : cases) EXPECT_EQ(MapException(c.Failure), c.Reason) << c.Failure.Message;
}

// The whole text has to be a number that fits into 64 bits. "4x" is not read as 4, and the twenty
// digits of "e" lie beyond the largest value of about 9.2e18. Malformed, empty and missing entries
// all give the same empty result, so callers need a single check.
TEST(EventArgDictionaryTest, LongsAreDecimalTextOnly) {
    const EventArgDictionary args{{"a", "42"}, {"b", "-9"}, {"c", "4x"}, {"d", ""}, {"e", "99999999999999999999"}};
    EXPECT_EQ(args.GetLong("a"), 42);
    EXPECT_EQ(args.GetLong("b"), -9);
    for (const char* bad : {"c", "d", "e", "missing"}) EXPECT_EQ(args.GetLong(bad), std::nullopt) << bad;
    EXPECT_EQ(args.ToString(), "a=42, b=-9, c=4x, d=, e=99999999999999999999");
}

TEST_F(OnlineFixture, WithTheFlagOffStartUpMakesNoRequest) {
    // Even a remembered session must not lead to a request while the flag is off.
    remembered = {"token", "a@b"};
    backend = Make(false);
    backend->Start();
    service.Deliver();
    EXPECT_EQ(service.Requests(), 0u);
    EXPECT_EQ(backend->Service(), nullptr);
    EXPECT_EQ(backend->Info(), nullptr);
    EXPECT_EQ(backend->GetAccountState(), AccountState::Unavailable);
    EXPECT_EQ(backend->GetCloudState(), CloudState::Unavailable);
}

TEST_F(OnlineFixture, StartUpSignsUpAGuestReadsItsProfileAndRemembersTheSession) {
    Started();
    // The sign-up is not among the recorded routes, so the profile read is the single entry.
    EXPECT_EQ(service.Routes(), std::vector<std::string>{"GetUserInfo"});
    EXPECT_EQ(backend->Info()->OnlineId, 7);
    EXPECT_EQ(backend->Info()->Type, LoginType::Anonymous);
    EXPECT_EQ(backend->GetAccountState(), AccountState::Available);
    EXPECT_EQ(backend->GetCloudState(), CloudState::Available);
    // The fake numbers its guests from 1. A second sign-up at the same service would give guest-2,
    // as the logout test shows.
    EXPECT_EQ(remembered.first, "guest-1");
}

TEST_F(OnlineFixture, ARememberedSessionTheServiceRefusesFallsBackToAGuest) {
    remembered = {"stale", "old@mail"};
    // The refusal stays in force for the guest's own profile read as well. That there are exactly
    // two calls shows that a refused guest does not start yet another sign-up.
    service.Answer(std::string(Routes::GetUserInfo), Service::Fail(std::string(Reason::BuiltInAccountCredentialsInvalid)));
    backend = Make(true);
    backend->Start();
    service.Deliver();
    ASSERT_EQ(service.Calls().size(), 2u);
    EXPECT_EQ(service.Calls()[0].Token, "stale");
    EXPECT_EQ(service.Calls()[1].Token, "guest-1");
}

TEST_F(OnlineFixture, StateEventsFireOnlyOnChange) {
    Started();
    int cloud = 0, account = 0;
    backend->CloudStateChanged.push_back([&] { ++cloud; });
    backend->AccountStateChanged.push_back([&] { ++account; });
    // The backend is already connected here, so the first two values change nothing. The third
    // switches it off, the fourth repeats that and the fifth switches it on again, which makes two
    // events.
    for (bool connected : {true, true, false, false, true}) service.SetConnected(connected);
    service.Deliver();
    EXPECT_EQ(cloud, 2);
    // The new name equals the current one, so the call ends in the local check and must not pass
    // through another account state on its way.
    backend->ChangeDisplayName("Guest7", [] {}, [](const FailureResult&) {});
    EXPECT_EQ(account, 0);
}

TEST_F(OnlineFixture, LocalChecksFailAtOnceWithoutARequest) {
    Started();
    // Started has already made requests, so the comparison is with this count and not with zero.
    const std::size_t before = service.Requests();
    Outcome out;
    backend->ChangeDisplayName("Guest7", out.Ok(), out.Failed());
    backend->ChangeDisplayName("ab", out.Ok(), out.Failed());
    backend->ChangeDisplayName("\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80", out.Ok(), out.Failed());
    backend->Register("nomail", "secret1", out.Ok(), out.Failed());
    backend->Register("a@", "12345", out.Ok(), out.Failed());
    backend->Login("nomail", "secret1", out.Ok(), out.Failed());
    backend->SendEmailChangeEmail("nomail", out.Ok(), out.Failed());
    backend->FindFriend("ab", [](std::optional<Friend>) {}, out.Failed());
    // There is no Deliver between the calls and this line, so each failure callback must have run
    // inside its own call. The reasons stand in the order of the calls.
    EXPECT_EQ(out.Failures, (std::vector<std::string>{"NAME_IDENTICAL", "NAME_ILLEGAL", "NAME_ILLEGAL",
                                                      "ACCOUNT_CREDENTIALS_ILLEGAL", "ACCOUNT_CREDENTIALS_ILLEGAL",
                                                      "ACCOUNT_CREDENTIALS_ILLEGAL", "ACCOUNT_CREDENTIALS_ILLEGAL",
                                                      "FRIEND_SEARCH_TERM_ILLEGAL"}));
    EXPECT_EQ(service.Requests(), before);
    EXPECT_EQ(backend->GetAccountState(), AccountState::Available);
}

TEST_F(OnlineFixture, DisplayNamesPassTheWordListBeforeSending) {
    service.Answer(std::string(Routes::GetUserInfo), Service::Succeed(Profile(7, "Guest7")));
    OnlineEnvironment environment;
    // Replaces a listed name rather than refusing it, so the change goes ahead with the
    // replacement.
    environment.Sanitize = [](const std::string& name) { return name == "BadWord" ? std::string("_______") : name; };
    backend = std::make_unique<OnlineBackend>(true, service.Factory(), environment);
    backend->Start();
    service.Deliver();
    // The backend has not been connected in this test, so a change of name needs a signed-in
    // account but no connection.
    backend->ChangeDisplayName("BadWord", [] {}, [](const FailureResult&) {});
    service.Deliver();
    EXPECT_EQ(*service.Calls().back().Args[0].AsString(), "_______");
    // The local profile takes over the name that was sent, not the one that was typed.
    EXPECT_EQ(backend->Info()->DisplayName, "_______");
}

TEST_F(OnlineFixture, ALoginReadsTheProfileThroughTheNewSession) {
    Started();
    service.Answer(std::string(Routes::Login), Service::Succeed(Profile(9, "Nine"), "account-token"));
    // Replaces the guest's answer set by Started. Without it the read after the login would bring
    // back id 7.
    service.Answer(std::string(Routes::GetUserInfo), Service::Succeed(Profile(9, "Nine")));
    Outcome out;
    backend->Login("nine@mail", "secret1", out.Ok(), out.Failed());
    // The state changes inside the call, before the service has answered, so the interface can
    // show the login at once.
    EXPECT_EQ(backend->GetAccountState(), AccountState::LoggingIn);
    service.Deliver();
    EXPECT_EQ(out.Successes, 1);
    EXPECT_EQ(service.Calls().back().Route, "GetUserInfo");
    EXPECT_EQ(service.Calls().back().Token, "account-token");
    EXPECT_EQ(backend->Info()->OnlineId, 9);
    EXPECT_EQ(backend->Info()->Type, LoginType::Email);
    // The served profile holds no mail address, so this one comes from the arguments of Login.
    EXPECT_EQ(backend->Info()->Email, "nine@mail");
    EXPECT_EQ(remembered, (std::pair<std::string, std::string>{"account-token", "nine@mail"}));
    EXPECT_EQ(backend->GetAccountState(), AccountState::Available);
}

TEST_F(OnlineFixture, AFailedLoginRestoresTheStateAndSessionItStartedFrom) {
    const struct {
        const char* Name;
        // The route whose answer is replaced by a refusal. A login can fail at the login itself or
        // after it was accepted, when the profile is read through the new session.
        std::string_view FailingRoute;
    } cases[] = {{"refused", Routes::Login}, {"profile unreadable", Routes::GetUserInfo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new service starts its guest numbers again, and the emptied session makes Started sign
        // up instead of resuming. Both are needed for the token to be guest-1 in each round.
        service = {};
        remembered = {};
        Started();
        service.Answer(std::string(Routes::Login), Service::Succeed(Profile(9, "Nine"), "account-token"));
        // Has to follow the line above, because in the first case it overwrites that very answer.
        // In the second case the login stays accepted and just the profile read fails.
        service.Answer(std::string(c.FailingRoute), Service::Fail(std::string(Reason::BuiltInAccountCredentialsInvalid)));
        Outcome out;
        backend->Login("nine@mail", "secret1", out.Ok(), out.Failed());
        service.Deliver();
        EXPECT_EQ(out.Failures, std::vector<std::string>{"InvalidCredentialsError"});
        EXPECT_EQ(backend->GetAccountState(), AccountState::Available);
        EXPECT_EQ(backend->Info()->OnlineId, 7);
        // The account token of the second case must not be remembered, although the service had
        // already handed it out.
        EXPECT_EQ(remembered.first, "guest-1");
        // Later calls still go through the guest's session.
        backend->GetFriends([](FriendsInfo) {}, [](const FailureResult&) {});
        // Calls are recorded when they are made, so the token can be read without a Deliver.
        EXPECT_EQ(service.Calls().back().Token, "guest-1");
    }
}

TEST_F(OnlineFixture, AFailedLogoutCallsItsFailureAndRestoresTheState) {
    Started();
    // The code is empty, so the message becomes the reported reason.
    service.LogoutFailure = BackendFailure{"", "network down"};
    Outcome out;
    backend->Logout(out.Ok(), out.Failed());
    // The account counts as unavailable while the logout is under way, and the failure puts the
    // earlier state back.
    EXPECT_EQ(backend->GetAccountState(), AccountState::Unavailable);
    service.Deliver();
    EXPECT_EQ(out.Failures, std::vector<std::string>{"network down"});
    EXPECT_EQ(backend->GetAccountState(), AccountState::Available);
    EXPECT_NE(backend->Info(), nullptr);
}

TEST_F(OnlineFixture, ALogoutStartsAFreshGuestSession) {
    Started();
    Outcome out;
    backend->Logout(out.Ok(), out.Failed());
    service.Deliver();
    EXPECT_EQ(out.Successes, 1);
    // The new guest's profile is not read after a logout. Info is therefore null although the
    // account is available, and code that runs after a logout has to check for that.
    EXPECT_EQ(backend->Info(), nullptr);
    EXPECT_EQ(backend->GetAccountState(), AccountState::Available);
    EXPECT_EQ(remembered.first, "guest-2");
    backend->GetFriends([](FriendsInfo) {}, [](const FailureResult&) {});
    EXPECT_EQ(service.Calls().back().Token, "guest-2");
}

TEST_F(OnlineFixture, StorageNeedsASignedInConnectedAccount) {
    service.Answer(std::string(Routes::GetUserInfo), Service::Succeed(Profile(7, "Guest7")));
    backend = Make(true);
    backend->Start();
    service.Deliver();
    Outcome out;
    backend->WriteData({{"Sync", "1"}}, out.Ok(), out.Failed());
    backend->ReadData([](std::map<std::string, std::string>) {}, out.Failed());
    // Signed in but not yet connected, both calls fail at once, the write with the same reason as
    // the read.
    EXPECT_EQ(out.Failures, (std::vector<std::string>{"ReadData NotLoggedIn", "ReadData NotLoggedIn"}));

    service.SetConnected(true);
    service.Deliver();
    // A key that is present with a null value reads as an empty string and succeeds. A key that is
    // absent is a failure that names the key.
    DataContainer stats{{"Sync", "3"}, {"Empty", nullptr}};
    service.Answer(std::string(Routes::GetUserStats), Service::Succeed(stats));
    std::vector<std::string> read;
    backend->ReadData("Sync", [&](std::string v) { read.push_back(v); }, out.Failed());
    backend->ReadData("Empty", [&](std::string v) { read.push_back(v); }, out.Failed());
    backend->ReadData("Gone", [&](std::string v) { read.push_back(v); }, out.Failed());
    service.Deliver();
    EXPECT_EQ(read, (std::vector<std::string>{"3", ""}));
    EXPECT_EQ(out.Failures.back(), "ReadData key 'Gone' not present");
}

TEST_F(OnlineFixture, PushedFriendEventsChangeTheListsAndNotify) {
    Started();
    // Taken once for all steps: the events change this object in place.
    GamerInfo& info = *backend->Info();
    // Two requests to the same player show that an answer takes away one request at a time: the
    // accepted event leaves one of them and the declined event leaves none.
    info.FriendRequestsSent = {{20, "Sent", {}}, {20, "SentTwice", {}}};
    const struct {
        std::string_view Event;
        EventArgDictionary Args;
        // List sizes after the step. The steps build on each other, so their order matters: friend
        // 20 can be removed because an earlier step accepted that request.
        std::size_t Received, Sent, Friends;
        // The notices of this step alone. Revoked and declined requests change a list without
        // telling the player, and so does a declined match.
        std::vector<std::pair<int, std::string>> Notices;
    } steps[] = {
        {EventId::FriendRequestNew, {{"requester.id", "10"}, {"requester.name", "Ten"}}, 1, 2, 0, {{30005, "Ten"}}},
        // A missing or malformed key changes nothing.
        {EventId::FriendRequestNew, {{"requester.id", "x"}, {"requester.name", "Bad"}}, 1, 2, 0, {}},
        {EventId::FriendRequestNew, {{"requester.name", "NoId"}}, 1, 2, 0, {}},
        {EventId::FriendRequestRevoked, {{"requester.id", "99"}, {"requester.name", "None"}}, 1, 2, 0, {}},
        {EventId::FriendRequestRevoked, {{"requester.id", "10"}, {"requester.name", "Ten"}}, 0, 2, 0, {}},
        // Only the first of two matching requests goes.
        {EventId::FriendRequestAccepted, {{"receiver.id", "20"}, {"receiver.name", "Twenty"}}, 0, 1, 1, {{32025, "Twenty"}}},
        {EventId::FriendRequestDeclined, {{"receiver.id", "20"}, {"receiver.name", "Twenty"}}, 0, 0, 1, {}},
        {EventId::FriendRemoved, {{"friend.id", "20"}, {"friend.name", "Twenty"}}, 0, 0, 0, {{32030, "Twenty"}}},
        {EventId::MatchDeclined, {{"match.id", "m"}, {"player.id", "5"}}, 0, 0, 0, {}},
        {EventId::MatchJoined, {{"match.id", "m"}, {"player.id", "5"}, {"player.name", "Five"}}, 0, 0, 0, {{32015, "Five"}}},
        {EventId::MatchLeft, {{"match.id", "m"}, {"player.id", "5"}, {"player.name", "Five"}}, 0, 0, 0, {{32020, "Five"}}},
        {EventId::MatchInvite, {{"match.id", "m1"}, {"inviter.id", "5"}, {"inviter.name", "Five"}}, 0, 0, 0, {{32000, "Five"}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.Event) + " " + step.Args.ToString());
        notices.clear();
        service.Push(std::string(step.Event), step.Args);
        service.Deliver();
        EXPECT_EQ(info.FriendRequestsReceived.size(), step.Received);
        EXPECT_EQ(info.FriendRequestsSent.size(), step.Sent);
        EXPECT_EQ(info.Friends.size(), step.Friends);
        EXPECT_EQ(notices, step.Notices);
    }
    // Unlike the notices, the invites are not cleared between steps, so this also shows that no
    // other event added one.
    EXPECT_EQ(invites, std::vector<std::string>{"m1"});
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Online
