// The service under abuse: turns that break the order of play or the seats, requests that try to take
// memory or threads, guessed passwords, and text that is no UTF-8.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <thread>
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Json.h"
#include "online/BackendProtocol.h"
#include "rules/GameInfo.h"
#include "rules/GameInstance.h"
#include "rules/Game.h"
#include "rules/OnlineHooks.h"
#include "server/BackendError.h"
#include "server/LoopbackService.h"
#include "server/TestStore.h"
#include "server/TurnCheck.h"

namespace Tremvoll::Kestrune::Backend {
namespace {

using namespace std::chrono_literals;

// One seat of a made-up game. The user id also decides the seat type in Game, so {0} is enough to
// describe a computer seat.
struct SeatSpec {
    std::int64_t User;  // 0: a computer seat
    bool Defeated = false;
};

// Builds the few fields that the turn check reads, without a board or units. CheckTurn can judge
// such a text, but ReadsAsGame refuses it.
std::string Game(const std::vector<SeatSpec>& seats, int round, int current, bool finished = false,
                 std::string matchId = "m1") {
    DataList infos;
    DataList players;
    for (const SeatSpec& seat : seats) {
        // Seat settings and player state go into two parallel lists, and the seat index ties them
        // together. Both must grow in the same pass, or a defeat would land on another seat.
        infos.emplace_back(DataContainer{{"PlayerType", seat.User ? 2 : 0}, {"OnlineUserId", seat.User}});
        players.emplace_back(DataContainer{{"Defeated", seat.Defeated}});
    }
    DataContainer info{{"Players", std::move(infos)}};
    // An empty id leaves the key out altogether, which is how the case of a dropped match id is
    // made.
    if (!matchId.empty()) info.Add("OnlineMatchId", matchId);
    return Json::Serialize(DataContainer{{"GameInfo", std::move(info)},
                                         {"CurrentRound", round},
                                         {"CurrentPlayer", current},
                                         {"IsFinished", finished},
                                         {"PlayerInfo", std::move(players)}});
}

TEST(TurnCheck, TheTurnPassesFromTheSubmitterToTheNextPersonsSeat) {
    const std::int64_t a = 11, b = 22, c = 33;
    // What a match holds before its first turn: a game description without seats. As the stored
    // state it means the game has yet to start; as a submitted state it is unreadable.
    const std::string description = R"({"GameInfo":{"Players":[]}})";
    struct Case {
        std::string stored, submitted;
        std::int64_t submitter;
        TurnVerdict verdict;
        const char* about;
    };
    // Each row compares a stored with a submitted state. Moving to a later seat keeps the round,
    // so 3/0 to 3/1 passes; wrapping to seat 0 must add exactly one, so 3/1 to 4/0 passes and 3/1
    // to 3/0 does not. Computer and defeated seats may be skipped, a living person's seat may not.
    // A finished submission is not held to this sequence: it passes with round 3 becoming 5 and
    // the seat unchanged.
    const Case cases[] = {
        {Game({{a}, {b}}, 3, 0), Game({{a}, {b}}, 3, 1), a, TurnVerdict::Accepted, "to the next seat"},
        {Game({{a}, {b}}, 3, 1), Game({{a}, {b}}, 4, 0), b, TurnVerdict::Accepted, "the last seat starts a round"},
        {Game({{a}, {b}}, 3, 1), Game({{a}, {b}}, 3, 0), b, TurnVerdict::WrongTurn, "a new round without its count"},
        {Game({{a}, {b}}, 3, 0), Game({{a}, {b}}, 9, 1), a, TurnVerdict::WrongTurn, "rounds skipped"},
        {Game({{a}, {0}, {b}}, 3, 0), Game({{a}, {0}, {b}}, 3, 2), a, TurnVerdict::Accepted,
         "a computer seat plays on the way"},
        {Game({{a}, {b}, {c}}, 3, 0), Game({{a}, {b}, {c}}, 3, 2), a, TurnVerdict::WrongTurn,
         "another person's seat skipped"},
        {Game({{a}, {b}, {c}}, 3, 0), Game({{a}, {b, true}, {c}}, 3, 2), a, TurnVerdict::Accepted,
         "a defeated person's seat is passed"},
        {Game({{a}, {b}}, 3, 0), Game({{a}, {b}}, 3, 0), a, TurnVerdict::WrongTurn, "the turn kept"},
        {Game({{a}, {b}}, 3, 1), Game({{a}, {b}}, 3, 1), a, TurnVerdict::WrongTurn, "out of turn"},
        {Game({{a}, {b}}, 3, 0), Game({{a}, {a}}, 3, 1), a, TurnVerdict::SeatsChanged, "seat taken over"},
        {Game({{a}, {b}}, 3, 0), Game({{a}, {b}, {c}}, 3, 1), a, TurnVerdict::SeatsChanged, "seat added"},
        {Game({{a}, {b}}, 3, 0), Game({{a}, {b}}, 3, 1, false, "m2"), a, TurnVerdict::OtherMatch,
         "another match's game"},
        {Game({{a}, {b}}, 3, 0), Game({{a}, {b}}, 3, 1, false, ""), a, TurnVerdict::OtherMatch,
         "the match id dropped"},
        {Game({{a}, {b}}, 3, 0), Game({{a}, {b}}, 5, 0, true), a, TurnVerdict::Accepted, "the game ends"},
        {Game({{a}, {b}}, 3, 0, true), Game({{a}, {b}}, 3, 1), a, TurnVerdict::WrongTurn, "after the end"},
        {Game({{a}, {b}}, 3, 0), R"({"GameInfo":{"Players":[]}})", a, TurnVerdict::Unreadable, "not started"},
        {Game({{a}, {b}}, 3, 0), Game({{a}, {b}}, 3, 7), a, TurnVerdict::Unreadable, "current seat out of range"},
        {description, Game({{a}, {b}}, 1, 1), a, TurnVerdict::Accepted, "the creator starts the game"},
        {description, Game({{a}, {b}}, 1, 1), b, TurnVerdict::WrongTurn, "only the creator starts it"},
        {description, Game({{a}, {b}}, 2, 1), a, TurnVerdict::WrongTurn, "a started game begins in round 1"},
    };
    // The last argument is the match's creator, a in every case. It matters where the stored state
    // is still the description, since b may not start the game.
    for (const Case& c : cases)
        EXPECT_EQ(CheckTurn("m1", c.stored, c.submitted, c.submitter, a), c.verdict) << c.about;
}

// Stands in for the signed-in device and reports one fixed online id. The installed hook is a
// plain pointer to it, so it must be uninstalled before the object goes out of scope.
class SignedIn final : public Online::OnlineHooks {
  public:
    explicit SignedIn(std::int64_t id) : id_(id) {}
    std::optional<std::int64_t> SignedInOnlineId() const override { return id_; }

  private:
    std::int64_t id_;
};

// A real new game as the creator's device starts it, with two online seats.
std::string StartedRealGame(std::int64_t a, std::int64_t b) {
    SignedIn creator(a);
    Online::OnlineHooks::Install(&creator);
    // Tile and unit types are loaded before Start, so that the new game can be built from them.
    Logic::Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
    Logic::GameInstance menu;
    for (std::int64_t user : {a, b}) {
        Logic::GameInfos::PlayerInfo seat;
        seat.PlayerType = Logic::GameInfos::PlayerType::Network;
        seat.OnlineUserId = user;
        seat.Name = "Player " + std::to_string(user);
        // Takes the list size before the seat is added, so the first seat gets colour 0 and the
        // second colour 1.
        seat.PlayerColor = static_cast<Logic::PlayerColor>(menu.Info.Players.size());
        menu.Info.Players.push_back(seat);
    }
    menu.Info.MapSize = Logic::GameMapSize::Tiny;
    // The menu's settings pass through text as they would in play. Start fills the shared static
    // game, and Serialize then reads that same game back, so nothing may start another one in
    // between.
    Logic::Game::Start(menu.SerializeEmpty());
    std::string text = Logic::Game::Serialize();
    // Clears the hook before creator is destroyed at the end of this function; otherwise later
    // calls would go through a dangling pointer.
    Online::OnlineHooks::Install(nullptr);
    return text;
}

TEST(TurnCheck, OnlyWholeGamesReadAsGames) {
    EXPECT_TRUE(ReadsAsGame(StartedRealGame(1, 2)));
    EXPECT_FALSE(ReadsAsGame(Game({{1}, {2}}, 3, 1))) << "the seat fields alone";
    EXPECT_FALSE(ReadsAsGame("{}"));
    std::string broken = StartedRealGame(1, 2);
    // Renames the key to one of equal length, 10 characters with its quotes. The text stays valid
    // JSON, so the refusal comes from the absent board and not from a parse error.
    broken.replace(broken.find("\"GridInfo\""), 10, "\"GridInfx\"");
    EXPECT_FALSE(ReadsAsGame(broken)) << "a game without its board";
}

// A raw connection, for callers that misbehave in ways an HTTP client does not.
class RawClient {
  public:
    // Connects at once and records the outcome instead of throwing, so a test can assert on
    // Connected. The object owns the socket and closes it when destroyed, which is how tests drop
    // a connection.
    explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Three seconds without data end a recv, so a service that stays silent cannot hang the
        // test.
        timeval limit{3, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    ~RawClient() { close(fd_); }
    bool Connected() const { return connected_; }
    // The service may have closed its end already. MSG_NOSIGNAL turns that into a failed send
    // instead of a SIGPIPE, which would end the whole test program. A partial send also counts as
    // failure.
    bool Send(std::string_view text) { return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size()); }
    // What arrives until the service closes or stops sending for the receive limit.
    std::string Receive() {
        std::string text;
        char chunk[4096];
        // recv gives 0 when the peer closes and -1 on a timeout or error. Both end the loop and
        // keep what has arrived so far.
        for (ssize_t n; (n = recv(fd_, chunk, sizeof chunk, 0)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
        return text;
    }

  private:
    int fd_;
    bool connected_ = false;
};

TEST(BackendAbuse, RequestsAreJudgedBeforeTheirBodiesAreRead) {
    LoopbackService service;
    const Player guest = service.Guest();
    struct Case {
        std::string head;
        const char* status;
        const char* about;
    };
    // 32 MiB, or 33554432 bytes, is announced in the headers but not sent. A service that waited
    // for the body before judging would give no answer within the receive limit.
    const std::string huge = std::to_string(32 * 1024 * 1024);
    // The rows also fix the order of the checks. An unknown route gives 404 even without a
    // session, and a missing or forged session gives 401 although the announced length is too
    // large as well. The body limit therefore shows as 413 only with a valid token.
    const Case cases[] = {
        {"POST /v1/call/GetUserInfo HTTP/1.1\r\nContent-Length: " + huge + "\r\n\r\n", "401", "no session"},
        {"POST /v1/call/GetUserInfo HTTP/1.1\r\nAuthorization: Bearer forged\r\nContent-Length: " + huge +
             "\r\n\r\n",
         "401", "a forged token"},
        {"POST /v1/call/GetUserInfo HTTP/1.1\r\nAuthorization: Bearer " + guest.Token + "\r\nContent-Length: " +
             huge + "\r\n\r\n",
         "413", "a small route's body limit"},
        {"POST /v1/call/SubmitTurn HTTP/1.1\r\nAuthorization: Bearer " + guest.Token + "\r\nContent-Length: " +
             huge + "\r\n\r\n",
         "413", "the turn state's limit"},
        {"POST /v1/call/NoSuchRoute HTTP/1.1\r\nContent-Length: " + huge + "\r\n\r\n", "404", "no such route"},
        {"GET /v1/" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n", "", "headers beyond their limit"},
    };
    for (const Case& c : cases) {
        RawClient client(service.Port());
        ASSERT_TRUE(client.Connected());
        client.Send(c.head);
        // The answer comes although the body never does.
        const std::string answer = client.Receive();
        // An empty status accepts either an error answer or a plain close; the reply just must not
        // contain 200. Other rows must begin with the exact status line.
        if (*c.status == '\0')
            EXPECT_EQ(answer.find("200"), std::string::npos) << c.about;
        else
            EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << c.about << ": " << answer;
    }
}

TEST(BackendAbuse, SlowCallersHoldNoServiceFromOthers) {
    FrontendLimits limits;
    limits.HeaderDeadline = 800ms;
    // All connections come from the loopback address, so the limit per address has to lie above
    // the 60 slow ones, or it would refuse the normal callers as well.
    limits.MaxConnectionsPerAddress = 200;
    LoopbackService service({}, nullptr, limits);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 60; ++i) {
        slow.push_back(std::make_unique<RawClient>(service.Port()));
        // Sends the request line without the blank line that ends the headers, so the service is
        // left waiting on every one of these connections.
        slow.back()->Send("POST /v1/auth/guest HTTP/1.1\r\n");
    }
    const auto start = std::chrono::steady_clock::now();
    // A service that tied up one worker per open connection could run out here. Five sign-ins must
    // finish within two seconds while the 60 are pending.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(service.Guest().Token.empty()) << "a normal caller is served";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // A caller that sends a byte now and then is cut off at the header deadline.
    for (int i = 0; i < 4; ++i) {
        // Four pauses of 300 ms add up to 1200 ms, past the deadline of 800 ms, while no single
        // gap reaches it. A timer restarted by each byte would leave the connection open.
        std::this_thread::sleep_for(300ms);
        slow.front()->Send("X");
    }
    EXPECT_EQ(slow.front()->Receive(), "") << "closed without an answer";
}

TEST(BackendAbuse, OneAddressCannotOpenEveryConnection) {
    FrontendLimits limits;
    limits.MaxConnectionsPerAddress = 4;
    LoopbackService service({}, nullptr, limits);
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawClient>(service.Port()));
    // A connect can succeed before the service has accepted the connection. The pause lets it
    // count all four before the fifth arrives.
    std::this_thread::sleep_for(100ms);
    RawClient fifth(service.Port());
    fifth.Send("GET /v1/info HTTP/1.1\r\n\r\n");
    EXPECT_EQ(fifth.Receive(), "") << "refused while four are open";
    // Destroying the clients closes their sockets. The service notices this a little later, hence
    // the second pause before the next call.
    held.clear();
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(service.Guest().Token.empty()) << "served again once they closed";
}

TEST(BackendAbuse, CallersAreRatedPerAddressAndAccount) {
    BackendSettings settings;
    // A count and the window it applies to. With a window of an hour no allowance comes back
    // during the test.
    settings.GuestsPerAddress = {3, std::chrono::hours(1)};
    settings.SearchesPerAccount = {2, std::chrono::hours(1)};
    LoopbackService service(settings);
    const Player a = service.Guest();
    const Player b = service.Guest();
    // Uses up the third and last guest of this address. Its account is not needed.
    service.Guest();
    EXPECT_TRUE(service.Guest().Token.empty()) << "a fourth guest from one address";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(service.Call(a.Token, "FindFriend", {"Player"}).Status, 200);
    EXPECT_EQ(service.Call(a.Token, "FindFriend", {"Player"}).Status, 429) << "a's searches used up";
    // Both accounts call from the same address, so this shows that searches are counted per
    // account.
    EXPECT_EQ(service.Call(b.Token, "FindFriend", {"Player"}).Status, 200) << "b searches on";
}

TEST(BackendAbuse, InvitationsStaySmallAndFew) {
    BackendSettings settings;
    settings.MaxOutstandingInvitations = 2;
    LoopbackService service(settings);
    const Player a = service.Guest();
    const Player b = service.Guest();
    // The two become friends through a request and its acceptance before any match is created.
    EXPECT_EQ(service.Call(a.Token, "SendFriendRequest", {b.Id}).Status, 200);
    EXPECT_EQ(service.Call(b.Token, "AcceptFriendRequest", {a.Id}).Status, 200);
    // A readable game description padded to more than 100,000 bytes, large enough that carrying it
    // in every list entry would matter.
    const std::string state = R"({"GameInfo":{"Players":[]},"Filler":")" + std::string(100'000, 'x') + "\"}";
    // The first argument lists the invited users and the last is the game state. The same
    // arguments are used for all three matches, so only the number of open invitations can make
    // the third one fail.
    const DataList args{DataList{b.Id}, "", "{}", state};
    for (int i = 0; i < 2; ++i) EXPECT_EQ(service.Call(a.Token, "CreateMatch", args).Status, 200);
    EXPECT_EQ(service.Call(a.Token, "CreateMatch", args).Status, 429) << "a third open invitation";
    const CallResult lists = service.Call(b.Token, "GetMatchesInfo", {});
    const DataList& invites = lists.ResultObject().GetList("Invites");
    ASSERT_EQ(invites.size(), 2u);
    // A missing field and an empty one both read as "" here, so either form of leaving out the
    // state is accepted.
    for (const DataValue& invite : invites)
        EXPECT_EQ(invite.AsContainer()->GetString("GameState", "").value_or(""), "") << "lists carry no state";
    const std::string id = invites[0].AsContainer()->GetString("Id", "").value_or("");
    // The state left out of the list must come back in full, byte for byte, when b asks for the
    // single match.
    EXPECT_EQ(service.Call(b.Token, "GetMatch", {id}).ResultObject().GetString("GameState", "").value_or(""), state);
}

TEST(BackendAbuse, TextThatIsNoUtf8IsRefused) {
    LoopbackService service;
    const Player a = service.Guest();
    // C3 opens a two-byte UTF-8 sequence, but 28 is an ordinary "(" and not a continuation byte.
    // The FF used further down cannot occur in UTF-8 at all.
    const std::string bad = "Ann\xC3\x28";
    struct Case {
        const char* route;
        DataList args;
        const char* code;
    };
    // Each route answers with its own error code. The stats route is tried with bad text both as a
    // value and as a key, since the two can be checked separately.
    const Case cases[] = {
        {"ChangeDisplayName", {bad}, "NAME_ILLEGAL"},
        {"FindFriend", {bad}, "FRIEND_SEARCH_TERM_ILLEGAL"},
        {"Register", {"a@b.example", "secret\xFF"}, "ACCOUNT_CREDENTIALS_ILLEGAL"},
        {"WriteUserStats", {DataContainer{{"Sync", bad}}}, "UNSPECIFIED"},
        {"WriteUserStats", {DataContainer{{bad, "1"}}}, "UNSPECIFIED"},
        {"CreateMatch", {DataList{}, bad, "{}", "{}"}, "MATCH_GAME_STATE_CHANGE_FAILED"},
    };
    for (const Case& c : cases) EXPECT_EQ(service.Call(a.Token, c.route, c.args).ErrorCode(), c.code) << c.route;
    // The refused writes must not have damaged the account's stats: reading them still succeeds.
    EXPECT_EQ(service.Call(a.Token, "GetUserStats", {}).Status, 200);
}

TEST(BackendAbuse, WrongPasswordsSlowOnlyTheAddressTheyComeFrom) {
    BackendSettings settings;
    // Every login that gets as far as the hash pays this cost, so the minimum keeps the many
    // attempts below quick.
    settings.PasswordHashCost = SecretHasher::MinimumCost();
    settings.MaxFailedLogins = 3;
    // Locals are destroyed in reverse order, so the service goes before the store, and the store
    // before its database. Keep the declarations in this order.
    TempDatabase db;
    SqliteBackendStore store(db.Path());
    KeptMail mail;
    PushHub push([](std::string_view) { return std::nullopt; });
    // Calls the service directly and not over a socket, so each call can name the address it
    // claims to come from. Over loopback they would all share one.
    BackendService service(store, push, mail, settings, nullptr);
    const SessionInfo guest = service.CreateGuest("10.0.0.1");
    service.Call(guest.UserId, "Register", {"anna@b.example", "secret1"}, nullptr, "10.0.0.1");
    // Turns the outcome into text: "ok" for a login, or the code of the BackendError that was
    // thrown. Catching it here also matters in the threads below, where an escaping exception
    // would end the program.
    const auto login = [&](const char* password, const char* address) {
        try {
            std::string token;
            service.Call(std::nullopt, "Login", {"anna@b.example", password}, &token, address);
            return std::string("ok");
        } catch (const BackendError& error) {
            return error.Code();
        }
    };
    // Guesses at once: each is counted before its password is checked.
    std::vector<std::thread> guesses;
    std::atomic<int> checked = 0;
    // Eight threads guess against a limit of 3 failures, so several may be in progress before any
    // has failed. A true comparison adds 1 to the shared atomic counter.
    for (int i = 0; i < 8; ++i)
        guesses.emplace_back([&] { checked += login("wrong12", "10.6.6.6") == "InvalidCredentialsError"; });
    // Joins every thread before the count is read; the threads also use locals of this test by
    // reference.
    for (std::thread& guess : guesses) guess.join();
    EXPECT_EQ(checked.load(), 8) << "every guess refused";
    // The password is right, yet the answer has the same code as a wrong guess, so the reply does
    // not reveal that a guess was correct.
    EXPECT_EQ(login("secret1", "10.6.6.6"), "InvalidCredentialsError") << "the guessing address waits";
    EXPECT_EQ(login("secret1", "10.0.0.1"), "ok") << "the owner's address is not locked out";
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Backend

namespace Tremvoll::Kestrune::Backend {
namespace {

// Players connected to different instances of the service, which share one PostgreSQL database.
TEST(TwoInstances, PushedEventsReachPlayersOnTheOtherInstance) {
    // Skipped on any other store, because this test depends on two running instances sharing one
    // database.
    if (!TestStore::UsePostgres()) GTEST_SKIP() << "runs against the test PostgreSQL server";
    LoopbackService first;
    // Opens a second service on the first one's database, each with its own connected players.
    // Events have to cross between them.
    LoopbackService second(first, LoopbackService::SameDatabase{});
    auto [a, pushA] = first.ListeningGuest();
    auto [b, pushB] = second.ListeningGuest();
    ASSERT_TRUE(pushA->Ready() && pushB->Ready());
    ASSERT_EQ(second.Call(b.Token, "SendFriendRequest", {a.Id}).Status, 200);
    // Each call to Next takes one event off the player's queue. The test has to read every
    // expected event in turn, or a later check would see an older one.
    const auto request = pushA->Next();
    ASSERT_TRUE(request.has_value()) << "the request reached the other instance's player";
    EXPECT_EQ(request->GetString("EventId", "").value_or(""), "friend.request.new");
    ASSERT_EQ(first.Call(a.Token, "AcceptFriendRequest", {b.Id}).Status, 200);
    ASSERT_TRUE(pushB->Next().has_value());
    const CallResult created =
        first.Call(a.Token, "CreateMatch", {DataList{b.Id}, "", "{}", R"({"GameInfo":{"Players":[]}})"});
    ASSERT_EQ(created.Status, 200);
    const std::string id = created.ResultObject().GetString("Id", "").value_or("");
    ASSERT_TRUE(pushB->Next().has_value()) << "the invitation";
    ASSERT_EQ(second.Call(b.Token, "JoinMatch", {id}).Status, 200);
    ASSERT_TRUE(pushA->Next().has_value()) << "the join";
    // The creator starts the game and ends the first turn: round 1, with seat 1, which is b, to
    // move. It carries the match's own id, since a turn naming another match is refused.
    const std::string turn = Game({{a.Id}, {b.Id}}, 1, 1, false, id);
    ASSERT_EQ(first.Call(a.Token, "SubmitTurn", {id, turn}).Status, 200);
    const auto move = pushB->Next();
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->GetString("EventId", "").value_or(""), "match.move");
    // Waits a short, fixed time, because the absence of an event can only be judged by a time
    // limit.
    EXPECT_FALSE(pushA->Next(std::chrono::milliseconds(300)).has_value()) << "the mover hears nothing, once only";
    // After the accepted turn the stored game already has b to move. Sending the same state keeps
    // the turn where it is, so it is refused although it is b's turn.
    EXPECT_EQ(second.Call(b.Token, "SubmitTurn", {id, turn}).ErrorCode(), "MATCH_GAME_STATE_CHANGE_FAILED")
        << "the same turn again";
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Backend
