// kestrune-backend-load --clients N --turns T: runs the backend service on loopback and N players against
// it at once, each on its own keep-alive connection: sign-up, registration, login, friends, a match per two
// players and T turns each. Prints the latency of every route and fails when a turn was lost or doubled.
#include <httplib.h>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "common/CommandLine.h"
#include "core/Json.h"
#include "core/Log.h"
#include "server/BackendService.h"
#include "server/HttpFrontend.h"
#include "server/PostgresBackendStore.h"
#include "server/PushHub.h"
#include "server/SqliteBackendStore.h"

using namespace Tremvoll::Kestrune;
using namespace Tremvoll::Kestrune::Backend;
using namespace Tremvoll::Kestrune::Tools;

namespace {

constexpr std::string_view Usage =
    "usage: kestrune-backend-load [--clients N] [--turns T] [--db FILE|postgresql://...]\n"
    "  Runs the backend service on loopback with N players (even, default 1000) playing T turns each\n"
    "  (default 3) in matches of two, and prints each route's latency.\n";

struct Options {
    int Clients = 1000;
    int Turns = 3;
    // Without a PostgreSQL address this is an SQLite file that Run deletes both before and after
    // the load, so it must not name a database worth keeping.
    std::string Db = "/tmp/kestrune-backend-load.db";
};

using Clock = std::chrono::steady_clock;

struct Latencies {
    // Guards ByRoute while the player threads add to it. Run reads the map without the lock, which
    // works because it has joined those threads by then.
    std::mutex Mutex;
    std::map<std::string, std::vector<double>> ByRoute;
    std::atomic<int> Failures = 0;

    void Add(const std::string& route, double ms) {
        std::lock_guard lock(Mutex);
        ByRoute[route].push_back(ms);
    }
};

// One player's connection, kept alive across its calls.
class Caller {
  public:
    Caller(int port, Latencies& latencies) : client_("127.0.0.1", port), latencies_(latencies) {
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
        client_.set_read_timeout(30, 0);
        client_.set_connection_timeout(10, 0);
    }

    // Sends one request and files its time under route, failed calls included, so timeouts count
    // in the percentiles. A missing answer or a status other than 200 adds to Failures and gives
    // nullopt. The bearer header is left out while token_ is empty, as it is for the first guest
    // sign-up.
    std::optional<DataContainer> Post(const std::string& route, const std::string& path, const std::string& body) {
        httplib::Headers headers;
        if (!token_.empty()) headers.emplace("Authorization", "Bearer " + token_);
        const auto start = Clock::now();
        const auto response = client_.Post(path, headers, body, "application/json");
        latencies_.Add(route, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!response || response->status != 200) {
            ++latencies_.Failures;
            std::fprintf(stderr, "%s failed: %d %s\n", route.c_str(), response ? response->status : 0,
                         response ? response->body.c_str() : "no answer");
            return std::nullopt;
        }
        DataValue value = Json::Parse(response->body);
        // The container is moved out because object points into value, which ends with this
        // function.
        if (DataContainer* object = value.AsContainer()) return std::move(*object);
        return std::nullopt;
    }

    // The route name serves both as the last part of the path and as the key for the latencies, so
    // each service call gets its own row in the report.
    std::optional<DataContainer> Call(const std::string& route, DataList args) {
        return Post(route, "/v1/call/" + route, Json::Serialize(DataContainer{{"Args", std::move(args)}}));
    }

    std::string token_;
    std::int64_t id_ = 0;

  private:
    httplib::Client client_;
    Latencies& latencies_;
};

// Builds the game state a turn submits. The seats keep the order a, b whoever is sending, so
// current is an index into them: 0 means a moves next and 1 means b.
std::string State(std::int64_t a, std::int64_t b, int round, int current, const std::string& matchId) {
    DataList seats;
    for (std::int64_t id : {a, b}) seats.emplace_back(DataContainer{{"PlayerType", 2}, {"OnlineUserId", id}});
    return Json::Serialize(DataContainer{
        {"GameInfo", DataContainer{{"Players", std::move(seats)}, {"OnlineMatchId", matchId}}},
        {"CurrentRound", round},
        {"CurrentPlayer", current},
        {"IsFinished", false}});
}

// The turns of one match: who moves next, and the last state each side sent.
struct Match {
    std::mutex Mutex;
    std::condition_variable Moved;
    // Indexed by side. Both entries are written before the first barrier and only read after it.
    std::int64_t Ids[2] = {0, 0};
    std::string Id;
    // The side that may move now. Play waits on Moved for this to become its own side, and it
    // starts at 0, so side 0 opens.
    int Mover = 0;
    // Acknowledged turns of both sides together; a complete match reaches twice the turns per
    // player.
    int Submitted = 0;
    std::string Last;
};

// One player's whole session, run on its own thread. The two players of a match share match and a
// barrier for two, which splits the set-up into phases: ids known, request sent, request accepted,
// match created, match joined. A failed call does not end the session early, because a player who
// left would keep the partner waiting at the barrier for good.
void Play(int index, int port, int turns, Latencies& latencies, Match& match, std::barrier<>& friends) {
    Caller caller(port, latencies);
    const int side = index % 2;
    if (auto guest = caller.Post("guest", "/v1/auth/guest", "")) {
        caller.token_ = guest->GetString("Token", "").value_or("");
        caller.id_ = guest->GetLong("UserId", 0);
    }
    const std::string email = "player" + std::to_string(index) + "@load.example";
    caller.Call("Register", {email, "secret-" + std::to_string(index)});
    if (auto login = caller.Call("Login", {email, "secret-" + std::to_string(index)}))
        caller.token_ = login->GetString("Token", caller.token_).value_or(caller.token_);
    {
        std::lock_guard lock(match.Mutex);
        match.Ids[side] = caller.id_;
    }
    friends.arrive_and_wait();
    // Read without the lock: the barrier has made sure that the partner's id is already written.
    const std::int64_t other = match.Ids[1 - side];
    if (side == 0) caller.Call("SendFriendRequest", {other});
    friends.arrive_and_wait();
    if (side == 1) caller.Call("AcceptFriendRequest", {other});
    friends.arrive_and_wait();
    if (side == 0) {
        const auto created = caller.Call("CreateMatch", {DataList{other}, "", "{}", R"({"GameInfo":{"Players":[]}})"});
        std::lock_guard lock(match.Mutex);
        match.Id = created ? created->GetContainer("Result").GetString("Id", "").value_or("") : "";
    }
    friends.arrive_and_wait();
    if (side == 1) caller.Call("JoinMatch", {match.Id});
    // Side 0 must not submit its first turn before side 1 has joined.
    friends.arrive_and_wait();
    for (int turn = 0; turn < turns; ++turn) {
        std::unique_lock lock(match.Mutex);
        match.Moved.wait(lock, [&] { return match.Mover == side; });
        // The lock is not held during the HTTP calls. The other side cannot get in between, since
        // it waits until Mover changes.
        lock.unlock();
        // Side 0 opens round 1 and hands over to side 1, which starts the next round.
        const int round = 1 + turn + side;
        // With two turns each, the round and next player sent are 1/1, 2/0, 2/1 and 3/0, so no two
        // states of a match are the same and the last one can be recognised in the store.
        const std::string state = State(match.Ids[0], match.Ids[1], round, 1 - side, match.Id);
        const bool sent = caller.Call("SubmitTurn", {match.Id, state}).has_value();
        caller.Call("GetMatch", {match.Id});
        lock.lock();
        if (sent) {
            ++match.Submitted;
            match.Last = state;
        }
        // The move passes on even when the submit failed, or the other side would wait forever.
        // The missing turn shows up later as a Submitted count that is too low.
        match.Mover = 1 - side;
        match.Moved.notify_all();
    }
}

// Reads the peak resident size that Linux keeps for this process, which holds both the service and
// the players. The number follows the six characters of the label, and stol skips the blanks
// before it and stops at the unit. Gives 0 where the file or the line is absent.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

int Run(const Options& options) {
    Log().set_level(spdlog::level::warn);
    const bool postgres = PostgresBackendStore::IsAddress(options.Db);
    // Players use the same email addresses in every run, so accounts left from an earlier one
    // would get in the way of registration.
    if (!postgres) std::remove(options.Db.c_str());
    std::unique_ptr<BackendStore> owned;
    if (postgres)
        owned = std::make_unique<PostgresBackendStore>(options.Db);
    else
        owned = std::make_unique<SqliteBackendStore>(options.Db);
    BackendStore& store = *owned;
    BackendSettings settings;
    // Every player registers and logs in, so the cheapest hash keeps password work from dominating
    // the measured times.
    settings.PasswordHashCost = SecretHasher::MinimumCost();
    // Every player comes from one address here.
    const RateRule open{1e9, std::chrono::milliseconds(1)};
    settings.GuestsPerAddress = settings.LoginsPerAddress = settings.RegistrationsPerAddress = open;
    // The hub needs the service to check tokens and the service needs the hub, so the hub's
    // callback goes through this pointer. It has to be set before push.Start, after which the
    // callback may run.
    BackendService* pointer = nullptr;
    PushHub push([&](std::string_view token) { return pointer->Authenticate(token); });
    NoMailer mail;
    BackendService service(store, push, mail, settings, nullptr);
    pointer = &service;
    // Port 0 lets the system choose a free port; the one it chose is passed on to the HTTP side.
    const int pushPort = push.Start("127.0.0.1", 0);
    FrontendLimits limits;
    limits.MaxConnectionsPerAddress = static_cast<std::size_t>(options.Clients) + 16;
    // A player makes five set-up calls and two per turn, so even the 100 turns allowed come to 205
    // requests on one connection, well within this limit.
    limits.MaxRequestsPerConnection = 1000;
    HttpFrontend http(service, pushPort, limits);
    const int port = http.Bind("127.0.0.1", 0);
    std::thread serving([&] { http.Run(); });

    Latencies latencies;
    // Held by pointer because mutexes, condition variables and barriers cannot be moved when a
    // vector grows, and the threads keep references to them.
    std::vector<std::unique_ptr<Match>> matches;
    std::vector<std::unique_ptr<std::barrier<>>> barriers;
    for (int i = 0; i < options.Clients / 2; ++i) {
        matches.push_back(std::make_unique<Match>());
        barriers.push_back(std::make_unique<std::barrier<>>(2));
    }
    const auto start = Clock::now();
    std::vector<std::thread> players;
    // Neighbours share a match and a barrier: players 6 and 7 both get number 3, as sides 0 and 1.
    for (int i = 0; i < options.Clients; ++i)
        players.emplace_back(Play, i, port, options.Turns, std::ref(latencies), std::ref(*matches[i / 2]),
                             std::ref(*barriers[i / 2]));
    for (std::thread& player : players) player.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    // Every acknowledged turn is the one stored last: nothing lost, nothing taken twice.
    int lost = 0;
    int calls = 0;
    // A match counts once however many checks it fails. The stored state must equal the last one
    // acknowledged, and with three turns each Submitted must be 6.
    for (const auto& match : matches) {
        const auto row = store.FindMatch(match->Id);
        lost += !row || row->GameState != match->Last || match->Submitted != 2 * options.Turns;
    }
    std::printf("%d players, %d matches, %.1f s\n", options.Clients, options.Clients / 2, seconds);
    for (auto& entry : latencies.ByRoute) {
        const std::string& route = entry.first;
        std::vector<double>& values = entry.second;
        std::sort(values.begin(), values.end());
        calls += static_cast<int>(values.size());
        // Takes a measured value without interpolating: with 1000 values p50 is index 499 and p99
        // is index 989. The list cannot be empty, because a route enters the map together with its
        // first time.
        const auto at = [&](double share) { return values[static_cast<std::size_t>(share * (values.size() - 1))]; };
        std::printf("  %-20s %6zu calls  p50 %7.1f ms  p99 %7.1f ms  max %7.1f ms\n", route.c_str(), values.size(),
                    at(0.5), at(0.99), values.back());
    }
    std::printf("%d calls, %.0f calls/s; %d failed calls; %d matches with a lost or doubled turn; peak memory %ld MB\n",
                calls, calls / seconds, latencies.Failures.load(), lost, PeakResidentKb() / 1024);
    // The server thread uses http and service, so it is stopped and joined before these locals are
    // destroyed.
    http.Stop();
    serving.join();
    push.Stop();
    if (!postgres) std::remove(options.Db.c_str());
    return latencies.Failures == 0 && lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return RunCommandLine(
        "kestrune-backend-load", Usage, argc, argv,
        [](const std::vector<std::string_view>& args) -> std::optional<Options> {
            Options options;
            for (OptionReader option(args); option.Next();) {
                const std::string_view arg = option.Name();
                if (option.IsHelp()) return std::nullopt;
                // An odd count is rounded down, since players come in pairs: 7 becomes 6.
                if (arg == "--clients")
                    options.Clients = ParseInt(arg, option.Value(), 2, 5000) / 2 * 2;
                else if (arg == "--turns")
                    options.Turns = ParseInt(arg, option.Value(), 1, 100);
                else if (arg == "--db")
                    options.Db = std::string(option.Value());
                else
                    option.Unknown();
            }
            return options;
        },
        Run);
}
