// kestrune-online-player --backend HOST:PORT --name NAME --email E --password P [--invite NAME] --turns N
// A headless game with online play on: signs up, registers, and either befriends and invites the named
// player (the host) or accepts whoever asks (the guest); then plays its turns of the match, each move of the
// other side arriving by push. Exits 0 once it has played its turns and seen a turn out of order refused.
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/Log.h"
#include "online/BackendRoute.h"
#include "online/NetworkBackendClient.h"
#include "online/OnlineBackend.h"
#include "online/OnlineGameHelper.h"
#include "rules/ActionInfo.h"
#include "rules/Game.h"
#include "rules/GameInstance.h"
#include "rules/GameManager.h"

namespace Tremvoll::Kestrune {
namespace {

namespace Net = Online;
using Logic::GameInfos::PlayerType;

// Port 0 stands for "not given" and is turned down in main. An empty invite makes this process the
// guest, a filled one the host.
struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string name, email, password, invite;
    int turns = 3;
};

// The network client adds actions to the queue and the main loop takes them out. Every access to
// the queue must hold the lock.
std::mutex queueLock;
std::deque<std::function<void()>> queue;

// Flushes after each line, because output to a pipe is buffered and whoever follows two players at
// once would see the lines late.
void Say(const std::string& who, const std::string& text) {
    std::printf("[%s] %s\n", who.c_str(), text.c_str());
    std::fflush(stdout);
}

// Goes through start-up, registration, finding the other player, the match and one last refused
// turn. Each wait has its own time limit, and a wait that fails ends the run with 1.
int Run(const Options& options) {
    Logic::Tiles::TileTypeProvider::Load();
    Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
    const std::string& me = options.name;
    std::string failure;
    // Makes a failure callback that carries its own label. The label is copied because the answer
    // comes after the call has returned. A filled failure text ends both the waits and the turn
    // loop.
    auto fail = [&](const std::string& what) {
        return [&, what](const Net::FailureResult& f) { failure = what + ": " + f.FailureReason; };
    };

    // These variables stand in memory for a saved game slot: the match it belongs to, its game
    // text and the mark of a turn still to be taken.
    std::optional<std::string> slotId;
    std::string slotGame;
    std::optional<std::string> pending;
    Net::OnlineEnvironment environment;
    // Still null while the callbacks below are set up, although they use it. It is filled before
    // the backend starts, and that order must stay.
    std::unique_ptr<Net::OnlineGameHelper> helper;
    std::vector<std::string> events;
    bool joined = false;
    environment.Notify = [&](int id, const std::string& name) {
        // Once set, the flag stays set, so a later notification of another kind does not undo the
        // join.
        joined = joined || id == Net::OnlineNotification::Joined;
        Say(me, "notified " + std::to_string(id) + " " + name);
    };
    environment.UpdateMatches = [&](const Net::MatchesInfo& info) { helper->UpdateMatches(info); };
    environment.AddInvite = [&](const std::string& id) {
        events.push_back("invite");
        helper->AddInvite(id);
    };
    environment.UpdateMatch = [&](const std::string& id, std::int64_t from) {
        Say(me, "move pushed by " + std::to_string(from));
        helper->UpdateMatch(id, from);
    };
    Net::OnlineBackend backend(
        true,
        [&](const std::string& token) {
            return std::make_unique<Net::NetworkBackendClient>(options.host, options.port, token,
                                                               [](std::function<void()> action) {
                                                                   // The action is only stored here. It runs later in
                                                                   // drain, on the main thread, so the game state needs
                                                                   // no lock of its own.
                                                                   std::lock_guard lock(queueLock);
                                                                   queue.push_back(std::move(action));
                                                               });
        },
        environment);
    Net::OnlineSlot slot;
    slot.MatchId = [&] { return slotId; };
    slot.Store = [&](const std::string& id, const std::string& game) {
        slotId = id;
        slotGame = game;
    };
    slot.Load = [] {};
    slot.PendingMatch = [&] { return pending; };
    // Turns the service has taken: a pending mark that is cleared.
    int taken = 0;
    slot.SetPending = [&](const std::optional<std::string>& id) {
        // Only the step from a set mark to an empty one counts. Setting a mark and clearing it
        // makes taken 1, and clearing it again leaves it at 1.
        if (!id && pending) ++taken;
        pending = id;
    };
    slot.Game = [&] { return slotGame; };
    slot.SerializeRunningGame = [] { return Logic::Game::Serialize(); };
    slot.Notify = environment.Notify;
    helper = std::make_unique<Net::OnlineGameHelper>(backend, slot);
    Net::OnlineHooks::Install(helper.get());

    // The main thread: runs what the network handed over until the condition holds.
    const auto start = std::chrono::steady_clock::now();
    // The queue is swapped out under the lock and run after the lock is released. An action may
    // therefore lead to new entries without a deadlock, and those wait for the next drain.
    auto drain = [&] {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(queueLock);
            ready.swap(queue);
        }
        for (auto& action : ready) action();
        helper->Tick(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    // Answers true only when the condition holds and nothing has failed. It gives false when time
    // runs out, and at once when a failure is already noted. The condition is tested before the
    // first drain, so one that already holds costs no wait.
    auto pump = [&](const std::function<bool()>& done, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && failure.empty()) {
            if (std::chrono::steady_clock::now() > end) return false;
            drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return failure.empty();
    };
    // Hands the result through, so that a caller can report and leave in one line.
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) Say(me, "FAILED waiting for " + what + (failure.empty() ? "" : " (" + failure + ")"));
        return ok;
    };

    backend.Start();
    if (!check(pump([&] { return backend.Info() && backend.GetCloudState() == Net::CloudState::Available; }, 20),
               "start-up"))
        return 1;
    // The two answers may come in either order, so they are counted. Registration is complete at
    // 2, and a failure of either ends the wait early.
    int done = 0;
    backend.Register(options.email, options.password, [&] { ++done; }, fail("register"));
    backend.ChangeDisplayName(me, [&] { ++done; }, fail("name"));
    if (!check(pump([&] { return done == 2; }, 20), "registration")) return 1;
    const std::int64_t myId = backend.Info()->OnlineId;
    Say(me, "registered as " + std::to_string(myId));

    std::shared_ptr<Net::OnlineMatch> match;
    // Made before the game starts: the turn cycle tells it whose turn it is.
    Logic::GameManager manager;
    if (!options.invite.empty()) {
        std::optional<Net::Friend> found;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The other player may not have registered yet, so the search is repeated for up to 30
        // seconds. A failed search counts as an answer and is not written to failure, which would
        // end the whole run.
        while (!found && std::chrono::steady_clock::now() < end) {
            bool answered = false;
            backend.FindFriend(options.invite, [&](std::optional<Net::Friend> f) { found = f, answered = true; },
                               [&](const Net::FailureResult&) { answered = true; });
            pump([&] { return answered; }, 10);
            if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (!check(found.has_value(), "the other player's name")) return 1;
        backend.SendFriendRequest(*found, [] {}, fail("friend request"));
        // The list of friends fills only when the other side accepts, and the draining inside pump
        // lets that news in.
        if (!check(pump([&] { return !backend.Info()->Friends.empty(); }, 30), "the friend request accepted"))
            return 1;
        Say(me, "friends with " + backend.Info()->Friends[0].DisplayName);

        Logic::GameInstance menu;
        // The host takes the first seat and the friend the second. The colour is the number of
        // seats already filled, so they get 0 and 1.
        for (std::int64_t user : {myId, found->Id}) {
            Logic::GameInfos::PlayerInfo seat;
            seat.PlayerType = user == myId ? PlayerType::Local : PlayerType::Network;
            seat.OnlineUserId = user;
            seat.Name = user == myId ? me : found->DisplayName;
            seat.PlayerColor = static_cast<Logic::PlayerColor>(menu.Info.Players.size());
            menu.Info.Players.push_back(seat);
        }
        menu.Info.MapSize = Logic::GameMapSize::Tiny;
        bool created = false;
        helper->StartMatch(menu.Info, menu.SerializeEmpty(), [&](Net::OnlineMatch&) { created = true; });
        if (!check(pump([&] { return created; }, 20), "the match")) return 1;
        match = helper->ActiveMultiplayerMatch;
        // Moves are pushed to those who joined: the game starts once the other has.
        if (!check(pump([&] { return joined; }, 30), "the join")) return 1;
        Say(me, "match " + match->Id + " created");
        // The creator's device starts the game.
        Logic::Game::Start(slotGame);
    } else {
        if (!check(pump([&] { return backend.Info() && !backend.Info()->FriendRequestsReceived.empty(); }, 30),
                   "a friend request"))
            return 1;
        const Net::FriendRequest request = backend.Info()->FriendRequestsReceived.front();
        bool accepted = false;
        backend.AcceptFriendRequest(request, [&] { accepted = true; }, fail("accept"));
        if (!check(pump([&] { return accepted; }, 20), "accepting")) return 1;
        Say(me, "accepted " + request.DisplayName);
        if (!check(pump([&] { return helper->ActiveOnlineInvites && !helper->ActiveOnlineInvites->empty(); }, 30),
                   "an invitation"))
            return 1;
        // The guest takes the first invitation, but goes on with the entry from its active matches
        // once the join has gone through.
        match = helper->ActiveOnlineInvites->front();
        helper->JoinOnlineGame(*match);
        if (!check(pump([&] { return helper->ActiveOnlineMatches && !helper->ActiveOnlineMatches->empty(); }, 20),
                   "joining"))
            return 1;
        match = helper->ActiveOnlineMatches->front();
        helper->ContinueOnlineMatch(match);
        Say(me, "joined match " + match->Id);
        // The host plays first, so the guest has no turn to take until this move is in. The flag
        // is cleared before the game starts, otherwise the turn loop would load the same move
        // again.
        if (!check(pump([&] { return helper->NewMoveAvailable(); }, 60), "the first move")) return 1;
        helper->ClearNewMoveAvailable();
        Logic::Game::Start(slotGame);
    }

    manager.Start();
    int played = 0;
    // Tells the host that a move came in after it had ended its last turn. With three turns each
    // the guest's third closes the match, so the host waits for it, while the guest has nothing
    // more to wait for.
    bool othersDone = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < end && failure.empty()) {
        if (helper->NewMoveAvailable()) {
            helper->ClearNewMoveAvailable();
            // The game is started afresh from the stored text, which replaces the running state
            // with the one that holds the other side's move.
            Logic::Game::Start(slotGame);
            Say(me, "loaded the other's move, round " + std::to_string(Logic::Game::Current().CurrentRound));
            if (played >= options.turns) othersDone = true;
        }
        Logic::PlayerController* controller = manager.CurrentController;
        // A turn is ended only for a local player with no action waiting, so a turn that the
        // manager has not yet worked off is not counted twice.
        if (controller && controller->Type() == "Local" && !controller->NextAction && played < options.turns) {
            controller->NextActionInfo = std::make_shared<Logic::Actions::ActionInfo>();
            controller->NextAction = Logic::Actions::ActionId::EndTurn;
            ++played;
            Say(me, "ended turn " + std::to_string(played));
        }
        manager.Step();
        drain();
        // Counts the turns the service took, not those ended here, because an ended turn may still
        // be on its way.
        if (taken >= options.turns && (othersDone || options.invite.empty())) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop also ends on its time limit or on a failure, so the goal is tested once more.
    if (!check(taken >= options.turns && (othersDone || options.invite.empty()), "my turns to be taken")) return 1;
    Say(me, "the service took " + std::to_string(taken) + " turns of mine");
    std::optional<std::string> refusal;
    // Here a refusal is the wanted result, so it goes to its own variable and not to failure. An
    // accepted turn is noted as "taken", and no answer leaves the variable empty. Both fail the
    // comparison below, which asks for one exact reason.
    backend.SubmitTurn(match->Id, slotGame, [&] { refusal = "taken"; },
                       [&](const Net::FailureResult& f) { refusal = f.FailureReason; });
    pump([&] { return refusal.has_value(); }, 20);
    Say(me, "a turn out of order: " + refusal.value_or("no answer"));
    if (refusal != "MATCH_GAME_STATE_CHANGE_FAILED") return 1;
    Say(me, "done");
    // The hooks were given a plain pointer to the helper, which is destroyed when this function
    // returns.
    Net::OnlineHooks::Install(nullptr);
    return 0;
}

}  // namespace
}  // namespace Tremvoll::Kestrune

int main(int argc, char** argv) {
    Tremvoll::Kestrune::Options options;
    // Arguments are read in pairs of name and value, so each option needs a value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--backend") {
            // The last colon separates the port, so HOST:8080 gives HOST and 8080, and a host that
            // has colons itself stays whole.
            const auto colon = value.rfind(':');
            options.host = value.substr(0, colon);
            options.port = std::atoi(value.c_str() + colon + 1);
        } else if (arg == "--name") {
            options.name = value;
        } else if (arg == "--email") {
            options.email = value;
        } else if (arg == "--password") {
            options.password = value;
        } else if (arg == "--invite") {
            options.invite = value;
        } else if (arg == "--turns") {
            options.turns = std::atoi(value.c_str());
        }
    }
    // A port that is not a number is read as 0 and counts as missing. Exit status 2 marks a wrong
    // call, as distinct from 1 for a run that failed.
    if (options.port <= 0 || options.name.empty() || options.email.empty() || options.password.empty()) {
        std::fprintf(stderr, "usage: kestrune-online-player --backend HOST:PORT --name N --email E --password P "
                             "[--invite NAME] [--turns N]\n");
        return 2;
    }
    return Tremvoll::Kestrune::Run(options);
}
