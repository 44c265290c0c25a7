// The game's network client against the real service on loopback: calls, failure codes, pushed events and
// the connectivity notice, with every callback on the thread that pumps the main-thread queue.
#include <gtest/gtest.h>
#include <deque>
#include <mutex>
#include <thread>
#include "online/BackendExceptionReason.h"
#include "online/BackendRoute.h"
#include "online/EventId.h"
#include "online/NetworkBackendClient.h"
#include "online/OnlineBackend.h"
#include "online/OnlinePersistance.h"
#include "core/services/SettingsService.h"
#include "rules/ShortGameText.h"
#include "server/LoopbackService.h"

namespace Tremvoll::Kestrune::Backend {
namespace {

namespace Routes = Online::BackendRoutes;
using Online::BackendAnswer;
using Online::BackendFailure;

// Stands in for the game's main thread: posted actions run only in Pump, on the test's thread.
class MainQueue {
  public:
    // The returned function keeps a bare pointer to this queue, so the queue has to outlive
    // whatever may still post through it. It merely appends under the lock and may be called from
    // any thread.
    Online::MainThreadPost Post() {
        return [this](std::function<void()> action) {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(action));
        };
    }
    // Runs posted actions until the condition holds or the time is up.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the clock and before any action, so one that already
        // holds returns true without running what is queued.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::deque<std::function<void()>> ready;
            {
                std::lock_guard lock(mutex_);
                // The batch is taken out under the lock and run without it. An action that posts
                // again would otherwise lock the same mutex twice on one thread; its new action
                // waits for the next round.
                ready.swap(queue_);
            }
            // The batch runs to its end even when an early action already fulfils the condition,
            // so a caller may see more effects than it waited for.
            for (auto& action : ready) {
                EXPECT_EQ(std::this_thread::get_id(), main_);
                action();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

  private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    // Set when the queue is constructed, so the thread that builds the fixture is the one the
    // actions are expected on.
    std::thread::id main_ = std::this_thread::get_id();
};

// Each test gets a service of its own. Clients are locals of the test bodies, so they are gone
// before the queue and the service are destroyed.
struct NetworkClient : ::testing::Test {
    LoopbackService service;
    MainQueue main;

    std::unique_ptr<Online::NetworkBackendClient> Client(const std::string& token = {}) {
        return std::make_unique<Online::NetworkBackendClient>("127.0.0.1", service.Port(), token, main.Post());
    }
    // Returns the session token, or an empty string after a failure or a timeout. The failure
    // branch sets the token too, which ends the wait at once instead of letting the full ten
    // seconds run out.
    std::string Open(Online::BackendClient& client) {
        std::optional<std::string> token;
        client.Initialize([&](const std::string& t) { token = t; }, [&](const BackendFailure& f) {
            ADD_FAILURE() << f.Message;
            token = "";
        });
        EXPECT_TRUE(main.PumpUntil([&] { return token.has_value(); }));
        return token.value_or("");
    }
    // The outcome of one call: its answer, or its mapped failure reason.
    std::pair<std::optional<BackendAnswer>, std::string> Call(Online::BackendClient& client, std::string_view route,
                                                               DataList args) {
        // The callbacks run inside PumpUntil on this thread, so these locals need no lock.
        // Whichever is set first ends the wait; a success leaves the reason empty, and a timeout
        // leaves both empty.
        std::optional<BackendAnswer> answer;
        std::optional<std::string> reason;
        client.Call(route, std::move(args), [&](BackendAnswer a) { answer = std::move(a); },
                    [&](const BackendFailure& f) { reason = Online::MapException(f); });
        EXPECT_TRUE(main.PumpUntil([&] { return answer || reason; }));
        return {answer, reason.value_or("")};
    }
};

TEST_F(NetworkClient, SignsUpAGuestAndMapsTheServicesFailureCodes) {
    auto client = Client();
    const std::string token = Open(*client);
    ASSERT_FALSE(token.empty());
    ASSERT_TRUE(client->UserId());
    auto [profile, none] = Call(*client, Routes::GetUserInfo, {});
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Result.AsContainer()->GetLong("Id", 0), *client->UserId());

    // The expected texts are what MapException makes of a failure. The second row sends the
    // client's own id to provoke the refusal for befriending oneself.
    const struct {
        std::string_view Route;
        DataList Args;
        std::string Reason;
    } refusals[] = {
        {Routes::ChangeDisplayName, {"ab"}, "NAME_ILLEGAL"},
        {Routes::SendFriendRequest, {*client->UserId()}, "FRIEND_REQUEST_CANNOT_FRIEND_SELF"},
        {Routes::JoinMatch, {"no-such-match"}, "MATCH_NOT_FOUND"},
        {Routes::Login, {"nobody@example.org", "secret12"}, "AccountNotFoundError"},
    };
    // One client makes these calls in turn, so each row after the first also shows that a refused
    // call leaves the connection usable.
    for (const auto& refusal : refusals) {
        auto [answer, reason] = Call(*client, refusal.Route, refusal.Args);
        EXPECT_FALSE(answer) << refusal.Route;
        EXPECT_EQ(reason, refusal.Reason) << refusal.Route;
    }
    // A session the service does not know.
    auto stranger = Client("not-a-session");
    // Open records a test failure if Initialize fails, so an unknown token is expected to pass
    // here and be refused at the first real call.
    Open(*stranger);
    EXPECT_EQ(Call(*stranger, Routes::GetUserInfo, {}).second, "InvalidCredentialsError");
}

TEST_F(NetworkClient, ALoginIssuesTheTokenOfTheAccountsSession) {
    auto client = Client();
    Open(*client);
    // Registering happens in the guest's own session, and the account is expected to keep the
    // guest's id, which the last line compares.
    ASSERT_TRUE(Call(*client, Routes::Register, {"kim@example.org", "secret12"}).first);
    auto other = Client();
    Open(*other);
    auto [answer, reason] = Call(*other, Routes::Login, {"kim@example.org", "secret12"});
    ASSERT_TRUE(answer) << reason;
    ASSERT_FALSE(answer->IssuedToken.empty());
    // The login came from a second guest. Its answer carries the account's token, and a third
    // client built with that token must see the first client's id.
    auto account = Client(answer->IssuedToken);
    Open(*account);
    auto [profile, none] = Call(*account, Routes::GetUserInfo, {});
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Result.AsContainer()->GetLong("Id", 0), *client->UserId());
}

TEST_F(NetworkClient, PushedEventsAndConnectivityArriveOnTheMainThread) {
    auto receiver = Client();
    Open(*receiver);
    bool connected = false;
    std::vector<std::pair<std::string, std::string>> events;
    receiver->SetConnectivityHandler([&](bool up) { connected = up; });
    receiver->SetPushHandler([&](const std::string& id, const Online::EventArgDictionary& args) {
        events.emplace_back(id, args.ToString());
    });
    // The request below is sent once the push connection is reported up, so its event cannot fall
    // into the time before the receiver listens.
    ASSERT_TRUE(main.PumpUntil([&] { return connected; }));

    auto sender = Client();
    Open(*sender);
    ASSERT_TRUE(Call(*sender, Routes::SendFriendRequest, {*receiver->UserId()}).first);
    ASSERT_TRUE(main.PumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0].first, Online::EventId::FriendRequestNew);
    // Searching for one argument in the text form leaves the test independent of the other
    // arguments and their order.
    EXPECT_NE(events[0].second.find("requester.id=" + std::to_string(*sender->UserId())), std::string::npos);
}

TEST_F(NetworkClient, ADestroyedClientDeliversNothing) {
    int delivered = 0;
    {
        auto client = Client();
        Open(*client);
        // Nothing is pumped between these calls and the end of the scope, so no answer can have
        // been delivered when the client is destroyed.
        for (int i = 0; i < 5; ++i)
            client->Call(Routes::GetUserInfo, {}, [&](BackendAnswer) { ++delivered; },
                         [&](const BackendFailure&) { ++delivered; });
    }
    // The condition never holds, so this pumps for the whole 200 ms and returns false. Anything
    // still posted for the dead client gets its chance to run and must not reach the counters.
    main.PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(delivered, 0);
}

TEST_F(NetworkClient, AnUnreachableServiceFailsWithAMessage) {
    auto client = std::make_unique<Online::NetworkBackendClient>("127.0.0.1", 1, "", main.Post());
    std::optional<std::string> reason;
    // An unexpected success stores a marker, so the wait ends promptly and the check below fails
    // on the marker rather than on a timeout.
    client->Initialize([&](const std::string&) { reason = "opened"; },
                       [&](const BackendFailure& f) { reason = Online::MapException(f); });
    ASSERT_TRUE(main.PumpUntil([&] { return reason.has_value(); }));
    EXPECT_NE(*reason, "opened");
    EXPECT_FALSE(reason->empty());
}


// A device's settings store, installed while the device acts.
class DeviceStore final : public SettingsService {
  public:
    // A missing key gives nothing, which differs from a key that holds an empty string.
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto found = Values.find(key);
        return found == Values.end() ? std::nullopt : std::optional(found->second);
    }
    void SetString(const std::string& key, const std::string& value) override { Values[key] = value; }
    void DeleteKey(const std::string& key) override { Values.erase(key); }
    std::map<std::string, std::string> Values;
};

// The month tells one saved game from another. The test below compares texts from separate calls,
// so the same month has to give the same text each time.
std::string GameOf(int month) {
    return Testing::ShortGameSavedIn(month);
}

TEST_F(NetworkClient, TheCloudCopyCarriesProgressBetweenTwoDevicesOfOneAccount) {
    // Members are destroyed in reverse order, so the sync object goes before the backend it was
    // built on.
    struct Device {
        DeviceStore store;
        std::unique_ptr<Online::OnlineBackend> backend;
        std::unique_ptr<Online::OnlinePersistance> sync;
        std::vector<std::string> backupsRemoved;
    };
    auto start = [&](Device& device) {
        device.backend = std::make_unique<Online::OnlineBackend>(true, [&](const std::string& token) {
            return std::make_unique<Online::NetworkBackendClient>("127.0.0.1", service.Port(), token, main.Post());
        });
        device.backend->Start();
        // The sync object is built after the backend has its info and the cloud copy is available;
        // a sync started earlier could be turned away.
        ASSERT_TRUE(main.PumpUntil([&] {
            return device.backend->Info() && device.backend->GetCloudState() == Online::CloudState::Available;
        }));
        Online::SyncEnvironment environment;
        environment.MaxChapter = 8;
        // Records the slot names instead of deleting anything, so the test can check which slots
        // were reported and in what order.
        environment.RemoveBackups = [&device](const std::string& slot) { device.backupsRemoved.push_back(slot); };
        device.sync = std::make_unique<Online::OnlinePersistance>(*device.backend, environment);
    };
    auto account = [&](Device& device, bool newAccount) {
        bool done = false;
        auto ok = [&] { done = true; };
        auto failed = [&](const Online::FailureResult& f) { ADD_FAILURE() << f.FailureReason; done = true; };
        if (newAccount)
            device.backend->Register("kim@example.org", "secret12", ok, failed);
        else
            device.backend->Login("kim@example.org", "secret12", ok, failed);
        // The callback alone is not enough: a sync follows, so the cloud copy must be available
        // under the new account as well.
        ASSERT_TRUE(main.PumpUntil([&] {
            return done && device.backend->GetCloudState() == Online::CloudState::Available;
        }));
    };
    auto sync = [&](Device& device) {
        // The installed settings service is global, while both devices live in one process. Each
        // is installed for the length of its own sync and taken out again, so neither writes into
        // the other's store.
        SettingsService::Install(&device.store);
        std::optional<std::string> outcome;
        device.sync->SyncData([&] { outcome = ""; }, [&](const Online::FailureResult& f) { outcome = f.FailureReason; });
        // An empty outcome means success, other text is the failure reason or the timeout. EXPECT
        // is used because ASSERT cannot stand in a lambda that returns a value.
        EXPECT_TRUE(main.PumpUntil([&] { return outcome.has_value(); }));
        SettingsService::Install(nullptr);
        return outcome.value_or("(no answer)");
    };

    Device first, second;
    start(first);
    account(first, true);
    // The values are assigned directly, without going through SetString, so the sync has to find
    // the progress by reading the store.
    first.store.Values = {{"ActiveGameSingleplayer1", GameOf(3)}, {"MaxChapterUnlocked", "4"}};
    EXPECT_EQ(sync(first), "");

    // A second device without progress signs in to the account and takes it over.
    start(second);
    account(second, false);
    EXPECT_EQ(sync(second), "");
    EXPECT_EQ(second.store.Values["ActiveGameSingleplayer1"], GameOf(3));
    EXPECT_EQ(second.store.Values["MaxChapterUnlocked"], "4");

    // Played on there and a new game begun; back here the newer game replaces the old one with its backups.
    second.store.Values["ActiveGameSingleplayer1"] = GameOf(5);
    second.store.Values["ActiveGameLocalMultiplayer2"] = GameOf(4);
    // The order matters: the second device must upload before the first one syncs, or there would
    // be nothing newer for the first to fetch.
    EXPECT_EQ(sync(second), "");
    EXPECT_EQ(sync(first), "");
    EXPECT_EQ(first.store.Values["ActiveGameSingleplayer1"], GameOf(5));
    EXPECT_EQ(first.store.Values["ActiveGameLocalMultiplayer2"], GameOf(4));
    // The multiplayer slot is reported although this device held no game there before; the
    // single-player slot had the game of month 3 replaced by that of month 5.
    EXPECT_EQ(first.backupsRemoved,
              (std::vector<std::string>{"ActiveGameSingleplayer1", "ActiveGameLocalMultiplayer2"}));

    // Finished here: the slot goes on the other device too.
    first.store.Values.erase("ActiveGameLocalMultiplayer2");
    // The first sync has to notice the missing key and carry the removal up; the second device can
    // then drop its own copy instead of bringing the game back.
    EXPECT_EQ(sync(first), "");
    EXPECT_EQ(sync(second), "");
    EXPECT_FALSE(second.store.Values.contains("ActiveGameLocalMultiplayer2"));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Backend
