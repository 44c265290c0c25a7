// The cloud copy of progress against the in-process service: a cloud copy kept between syncs, a settings
// store in memory, and games that differ by the month they were last changed in.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <sstream>
#include "core/DateTime.h"
#include "core/Json.h"
#include "core/Log.h"
#include "core/services/RecordingServices.h"
#include "online/BackendRoute.h"
#include "online/FakeBackendClient.h"
#include "online/OnlinePersistance.h"
#include "online/RecordLists.h"
#include "rules/ShortGameText.h"

namespace Tremvoll::Kestrune::Online {
namespace {

namespace Routes = BackendRoutes;
using Service = FakeBackendService;
using TextMap = std::map<std::string, std::string>;

constexpr const char* Slot1 = "ActiveGameSingleplayer1";
constexpr const char* Slot2 = "ActiveGameSingleplayer2";
constexpr const char* Campaign = "ActiveGameCampaign";
// Text that cannot be read as a game. On this device it counts as having no game to compare, while
// in the cloud copy it makes the sync fail.
constexpr const char* Damaged = "{ no game";

// A higher month means a later change. Equal months give equal text, which the comparisons of
// slots and uploads rely on.
std::string Game(int month) {
    return Testing::ShortGameSavedIn(month);
}

DataValue Profile(std::int64_t id) {
    UserInfo info;
    info.Id = id;
    info.DisplayName = "Player" + std::to_string(id);
    return info.Serialize();
}

// Two text maps stand for the two sides: Local is this device and cloud the account's copy at the
// service. A test changes either directly and then calls Sync.
struct CloudSync : ::testing::Test {
    RecordingServices services;
    Service service;
    std::unique_ptr<OnlineBackend> backend;
    std::unique_ptr<OnlinePersistance> sync;
    // "Sync" holds the count of uploads as text; a new copy starts at zero.
    TextMap cloud{{"Sync", "0"}};
    // The slot of the game being played, or empty when none is. It is read at the time of the
    // sync, so a test can change it between two syncs.
    std::optional<std::string> running;
    std::vector<std::string> backupsRemoved;
    // The answer callbacks of merge questions, kept instead of showing a dialog. A test can call
    // one to answer, or drop it as a closed dialog would.
    std::vector<std::function<void(AccountMergeAnswer)>> questions;
    std::vector<TextMap> uploads;
    // Index of the first recorded call that Settle has not looked at. The service keeps its whole
    // list, so without this an old upload would be merged again and undo later changes to cloud.
    std::size_t seenCalls = 0;

    void SetUp() override {
        service.Answer(std::string(Routes::GetUserInfo), Service::Succeed(Profile(7)));
        backend = std::make_unique<OnlineBackend>(true, service.Factory());
        backend->Start();
        service.SetConnected(true);
        service.Deliver();
        SyncEnvironment environment;
        // The upper limit for a remote chapter; the test of bad values sends 99 against it.
        environment.MaxChapter = 8;
        environment.RunningSlot = [this] { return running; };
        environment.RemoveBackups = [this](const std::string& slot) { backupsRemoved.push_back(slot); };
        environment.AskAccountMerge = [this](std::function<void(AccountMergeAnswer)> answer) {
            questions.push_back(std::move(answer));
        };
        sync = std::make_unique<OnlinePersistance>(*backend, environment);
    }

    TextMap& Local() { return services.Settings; }

    // The cloud copy as the next read finds it.
    void Serve() { service.Answer(std::string(Routes::GetUserStats), Service::Succeed(WriteTextMap(cloud))); }
    // Lets the service answer and keeps what was uploaded in the cloud copy, as the service merges it.
    void Settle() {
        service.Deliver();
        const auto& calls = service.Calls();
        for (; seenCalls < calls.size(); ++seenCalls) {
            if (calls[seenCalls].Route != Routes::WriteUserStats) continue;
            const TextMap upload = ReadTextMap(*calls[seenCalls].Args[0].AsContainer());
            uploads.push_back(upload);
            // Keys that were not uploaded keep their value. A deletion arrives as an empty string
            // and stays in the copy as such, so other devices can tell it from a slot that was
            // never there.
            for (const auto& [key, value] : upload) cloud[key] = value;
        }
        Serve();
    }
    // One sync: "" when it succeeded, else its failure reason.
    std::string Sync() {
        // Uploaded and uploads therefore speak of the latest sync alone.
        uploads.clear();
        std::optional<std::string> outcome;
        // Tests change cloud directly between syncs, and the service knows nothing of that until
        // the answer is set again.
        Serve();
        sync->SyncData([&] { outcome = ""; }, [&](const FailureResult& f) { outcome = f.FailureReason; });
        Settle();
        // Keeps a sync that called neither callback apart from one that succeeded with an empty
        // reason.
        return outcome.value_or("(no answer)");
    }
    // Leaves Local and cloud as they are. The caller replaces cloud with the other account's copy,
    // while the progress on the device remains that of the old account.
    void SwitchAccount(std::int64_t id) {
        // The login answer carries a new token but no profile; the id comes from the profile read
        // that follows.
        service.Answer(std::string(Routes::Login), Service::Succeed(nullptr, "token" + std::to_string(id)));
        service.Answer(std::string(Routes::GetUserInfo), Service::Succeed(Profile(id)));
        bool done = false;
        backend->Login("a@b.c", "secret1", [&] { done = true; }, [](const FailureResult& f) { FAIL() << f.FailureReason; });
        service.Deliver();
        // A sync needs a connected account, so the connection is reported again for the new
        // session.
        service.SetConnected(true);
        service.Deliver();
        ASSERT_TRUE(done);
        ASSERT_EQ(backend->Info()->OnlineId, id);
    }
    // An empty result means the key was not sent at all, whereas an empty string means that a
    // deletion was sent.
    std::optional<std::string> Uploaded(const std::string& key) const {
        for (const auto& upload : uploads)
            if (auto found = upload.find(key); found != upload.end()) return found->second;
        return std::nullopt;
    }
};

// A slot's text on one side: a game of the month, damaged text, "" (deleted elsewhere) or nothing.
struct Side {
    std::optional<std::string> Text;
    static Side Month(int month) { return {Game(month)}; }
};
const Side None{};

TEST_F(CloudSync, EachSlotTakesTheGameChangedLast) {
    const struct {
        const char* name;
        Side local, remote;
        Side localAfter;
        std::optional<std::string> uploaded;
        // Backups belong to the game in the slot, so they go when a remote game takes its place
        // and stay when the local game is kept.
        bool backupsGone;
    } cases[] = {
        {"remote newer", Side::Month(3), Side::Month(5), Side::Month(5), std::nullopt, true},
        {"local newer", Side::Month(5), Side::Month(3), Side::Month(5), Game(5), false},
        {"same game", Side::Month(4), Side::Month(4), Side::Month(4), std::nullopt, false},
        {"only local", Side::Month(4), None, Side::Month(4), Game(4), false},
        {"only remote", None, Side::Month(4), Side::Month(4), std::nullopt, true},
        {"remote deleted, never synced here", Side::Month(4), {""}, Side::Month(4), Game(4), false},
        {"damaged here, game there", {Damaged}, Side::Month(4), Side::Month(4), std::nullopt, true},
        {"damaged here, nothing there", {Damaged}, None, {Damaged}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing that an earlier case synced may count here. The case of a remote deletion never
        // synced on this device depends on it: without a common earlier game, the local one is
        // kept and sent.
        Local().clear();
        cloud = {{"Sync", "0"}};
        backupsRemoved.clear();
        if (c.local.Text) Local()[Slot1] = *c.local.Text;
        if (c.remote.Text) cloud[Slot1] = *c.remote.Text;
        EXPECT_EQ(Sync(), "");
        // Asks with contains first, because the index operator would add an empty slot to the
        // settings.
        EXPECT_EQ(Local().contains(Slot1) ? std::optional(Local()[Slot1]) : std::nullopt, c.localAfter.Text);
        EXPECT_EQ(Uploaded(Slot1), c.uploaded);
        EXPECT_EQ(!backupsRemoved.empty(), c.backupsGone);
    }
}

TEST_F(CloudSync, TheHighestChapterWinsOnBothSides) {
    const struct {
        // Empty stands for a side without the key. An upload is expected just where the local
        // chapter is the higher one: 6 against 3 sends "6", while 2 against 5 takes the 5 and
        // sends nothing.
        std::optional<int> local, remote;
        int localAfter;
        std::optional<std::string> uploaded;
    } cases[] = {
        {2, 5, 5, std::nullopt},
        {6, 3, 6, "6"},
        {std::nullopt, 4, 4, std::nullopt},
        {3, std::nullopt, 3, "3"},
        {4, 4, 4, std::nullopt},
    };
    for (const auto& c : cases) {
        Local().clear();
        cloud = {{"Sync", "0"}};
        if (c.local) Local()["MaxChapterUnlocked"] = std::to_string(*c.local);
        if (c.remote) cloud["MaxChapterUnlocked"] = std::to_string(*c.remote);
        EXPECT_EQ(Sync(), "");
        EXPECT_EQ(Local()["MaxChapterUnlocked"], std::to_string(c.localAfter));
        EXPECT_EQ(Uploaded("MaxChapterUnlocked"), c.uploaded);
    }
}

TEST_F(CloudSync, AnUploadCountsAndCarriesOnlyTheListedKeys) {
    // The online match, the name of the active slot and the backups belong to this device and must
    // stay out of the upload, even though their keys resemble those of the listed slots.
    Local() = {{"Sync", "5"}, {Slot2, Game(2)}, {"ActiveGameOnlineMultiplayer", Game(3)},
               {"ActiveGameOnlineMultiplayerId", "m1"}, {"ActiveGame", Slot2}, {Slot2 + std::string("_Backup1"), Game(1)}};
    cloud = {{"Sync", "3"}};
    EXPECT_EQ(Sync(), "");
    ASSERT_EQ(uploads.size(), 1u);
    // Compared as a whole, so an extra key would fail as well. The count is one above the higher
    // of the two sides: 5 here and 3 there give 6.
    EXPECT_EQ(uploads[0], (TextMap{{"Sync", "6"}, {Slot2, Game(2)}}));
    EXPECT_EQ(Local()["Sync"], "6");
    // Nothing new on either side: no upload at all.
    EXPECT_EQ(Sync(), "");
    // Without this rule two devices would keep raising the count with no change of progress.
    EXPECT_TRUE(uploads.empty());
}

TEST_F(CloudSync, ADeletionTravelsOnlyWhenTheOtherSideStillHoldsTheSameGame) {
    // The first sync finds the same game on both sides. That common game is what later tells a
    // deletion from a game that one side has never had.
    Local()[Slot1] = Game(3);
    cloud[Slot1] = Game(3);
    ASSERT_EQ(Sync(), "");

    // Deleted here: the cloud copy is emptied, and stays so.
    Local().erase(Slot1);
    EXPECT_EQ(Sync(), "");
    // An empty value and not a missing key, so that the deletion can reach other devices.
    EXPECT_EQ(cloud[Slot1], "");
    // A second sync must neither bring the game back nor take the empty value for something new.
    EXPECT_EQ(Sync(), "");
    EXPECT_FALSE(Local().contains(Slot1));

    // Deleted elsewhere: gone here too, with its backups.
    Local()[Slot2] = Game(4);
    ASSERT_EQ(Sync(), "");
    cloud[Slot2] = "";
    // The syncs above may have removed backups, and the check below is for this deletion alone.
    backupsRemoved.clear();
    EXPECT_EQ(Sync(), "");
    EXPECT_FALSE(Local().contains(Slot2));
    EXPECT_EQ(backupsRemoved, std::vector<std::string>{Slot2});

    // Played on here after the last sync while deleted elsewhere: the game played on is kept and sent.
    Local()[Campaign] = Game(4);
    ASSERT_EQ(Sync(), "");
    cloud[Campaign] = "";
    // Month 6 is no longer the game of the last sync. The deletion was meant for month 4, so it
    // does not apply to it.
    Local()[Campaign] = Game(6);
    EXPECT_EQ(Sync(), "");
    EXPECT_EQ(cloud[Campaign], Game(6));
}

// All remote values have to be read before anything is written. Were they applied one by one, a
// bad value met late would leave the device with half of the cloud copy.
TEST_F(CloudSync, ABadRemoteValueChangesNothingAnywhere) {
    const struct {
        const char* key;
        std::string value;
        std::string reason;
    } cases[] = {
        {"Sync", "abc", "GetSync CannotParse"},
        {"MaxChapterUnlocked", "three", "CannotParse MaxChapterUnlocked"},
        {"MaxChapterUnlocked", "99", "CannotParse MaxChapterUnlocked"},
        {Slot2, Damaged, "CannotParse ActiveGameSingleplayer2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The campaign exists just on this side and would be uploaded, so the check for no uploads
        // means something too.
        Local() = {{Slot1, Game(2)}, {"MaxChapterUnlocked", "2"}, {Campaign, Game(8)}};
        // Everything else remote would be taken: a newer slot, a higher chapter.
        cloud = {{"Sync", "4"}, {Slot1, Game(6)}, {"MaxChapterUnlocked", "5"}};
        // Replaces a good value or adds a bad one. "99" is a readable number but lies above the
        // highest chapter of 8, and it is refused with the same reason as text.
        cloud[c.key] = c.value;
        const TextMap before = Local();
        EXPECT_EQ(Sync(), c.reason);
        EXPECT_EQ(Local(), before);
        EXPECT_TRUE(uploads.empty());
        EXPECT_TRUE(backupsRemoved.empty());
    }
}

// Replacing the slot of a game in progress would set the saved game against the one being played.
// That slot is passed over while the others are synced in the same run, and the sync still
// succeeds.
TEST_F(CloudSync, TheRunningGamesSlotIsLeftAlone) {
    Local() = {{Slot1, Game(2)}, {Slot2, Game(2)}, {Campaign, Game(9)}};
    cloud[Slot1] = Game(5);
    cloud[Slot2] = Game(5);
    running = Slot1;
    EXPECT_EQ(Sync(), "");
    EXPECT_EQ(Local()[Slot1], Game(2));
    EXPECT_EQ(Local()[Slot2], Game(5));
    EXPECT_EQ(backupsRemoved, std::vector<std::string>{Slot2});
    EXPECT_EQ(Uploaded(Campaign), Game(9));

    // Once the game is left, the newer game elsewhere is taken.
    running.reset();
    // The skipped slot must not be noted as synced in the run before, or the newer game would be
    // missed here.
    EXPECT_EQ(Sync(), "");
    EXPECT_EQ(Local()[Slot1], Game(5));
}

struct AccountCase {
    const char* name;
    AccountMergeAnswer answer;
    // Slots by the month of their game, and the chapter.
    std::map<std::string, int> localAfter;
    // A slot that is absent here is expected to be absent from the copy, which the test checks for
    // the second slot.
    std::map<std::string, int> cloudAfter;
};

// Chapters are stored as a plain number and slots as game text, so one map of numbers can describe
// both.
std::string Expected(const std::string& key, int value) {
    return key == "MaxChapterUnlocked" ? std::to_string(value) : Game(value);
}

// Inherits the whole fixture, so each answer runs with its own service, settings and cloud copy.
struct AccountChange : CloudSync, ::testing::WithParamInterface<AccountCase> {};

TEST_P(AccountChange, ProgressOfAnotherAccountIsMixedInOnlyWhenThePlayerSaysSo) {
    const AccountCase& c = GetParam();
    // Progress made as account 7 and synced, then a login to account 8, whose copy holds other games.
    Local() = {{Slot1, Game(1)}, {Slot2, Game(2)}, {"MaxChapterUnlocked", "4"}};
    // This sync ties the progress on the device to account 7. Without it the later login would not
    // be seen as a change of account.
    ASSERT_EQ(Sync(), "");
    SwitchAccount(8);
    cloud = {{"Sync", "3"}, {Slot1, Game(5)}, {"MaxChapterUnlocked", "2"}};

    std::optional<std::string> outcome;
    Serve();
    sync->SyncData([&] { outcome = ""; }, [&](const FailureResult& f) { outcome = f.FailureReason; });
    Settle();
    ASSERT_EQ(questions.size(), 1u);
    // The sync stays open while the question does; neither callback may run yet.
    EXPECT_FALSE(outcome);
    EXPECT_EQ(Local()[Slot1], Game(1));  // nothing before the answer

    uploads.clear();
    questions[0](c.answer);
    Settle();
    EXPECT_EQ(outcome, "");
    for (const auto& [key, value] : c.localAfter) EXPECT_EQ(Local()[key], Expected(key, value)) << key;
    // The loop above looks just at expected keys, so a slot that should be gone needs its own
    // check. With UseAccount the second slot, which account 8 does not have, disappears from the
    // device.
    EXPECT_EQ(Local().contains(Slot2), c.localAfter.contains(Slot2));
    for (const auto& [key, value] : c.cloudAfter) EXPECT_EQ(cloud[key], Expected(key, value)) << key;
    EXPECT_EQ(cloud.contains(Slot2), c.cloudAfter.contains(Slot2));

    // Answered once: the next sync asks no more in this run.
    EXPECT_EQ(Sync(), "");
    EXPECT_EQ(questions.size(), 1u);
}

// Merging applies the usual rules: the first slot takes month 5 over 1, the second is sent because
// account 8 lacks it, and the chapter is the higher of 4 and 2. UseAccount takes over the cloud
// side as it is, and NotNow leaves both sides alone yet still ends in success. The names become
// part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Answers, AccountChange,
    ::testing::Values(AccountCase{"Merge",
                                  AccountMergeAnswer::Merge,
                                  {{Slot1, 5}, {Slot2, 2}, {"MaxChapterUnlocked", 4}},
                                  {{Slot1, 5}, {Slot2, 2}, {"MaxChapterUnlocked", 4}}},
                      AccountCase{"UseAccount",
                                  AccountMergeAnswer::UseAccount,
                                  {{Slot1, 5}, {"MaxChapterUnlocked", 2}},
                                  {{Slot1, 5}, {"MaxChapterUnlocked", 2}}},
                      AccountCase{"NotNow",
                                  AccountMergeAnswer::NotNow,
                                  {{Slot1, 1}, {Slot2, 2}, {"MaxChapterUnlocked", 4}},
                                  {{Slot1, 5}, {"MaxChapterUnlocked", 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSync, AQuestionThatGoesAwayUnansweredIsPutAgain) {
    Local() = {{Slot1, Game(1)}};
    ASSERT_EQ(Sync(), "");
    SwitchAccount(8);
    cloud = {{"Sync", "3"}, {Slot1, Game(5)}};
    // The second round shows that a dropped question is not taken for an answer: the next sync has
    // to ask again.
    for (int round = 0; round < 2; ++round) {
        std::optional<std::string> outcome;
        Serve();
        sync->SyncData([&] { outcome = ""; }, [&](const FailureResult& f) { outcome = f.FailureReason; });
        Settle();
        ASSERT_EQ(questions.size(), 1u);
        // Dropping the stored callback is what ends the sync. The failure is reported when the
        // callback is destroyed without having been called, so a sync cannot hang on a closed
        // dialog.
        questions.clear();  // its dialog closed with the scene
        EXPECT_EQ(outcome, "Sync question unanswered");
        EXPECT_EQ(Local()[Slot1], Game(1));
    }
}

TEST_F(CloudSync, ADeviceWithoutProgressTakesTheNewAccountsWithoutAsking) {
    // Ties the empty device to account 7, so the login below is a real change of account and the
    // missing question is owed to the missing progress.
    ASSERT_EQ(Sync(), "");
    SwitchAccount(8);
    cloud = {{"Sync", "3"}, {Slot1, Game(5)}};
    EXPECT_EQ(Sync(), "");
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Local()[Slot1], Game(5));
}

TEST_F(CloudSync, TheCycleSyncsEachPeriodAndAtOnceForANewAccount) {
    std::ostringstream logged;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(logged);
    // The logger is shared by the whole process and the stream lives in this test, so the sink is
    // taken off again at the end.
    Log().sinks().push_back(sink);
    Serve();
    auto reads = [&] {
        std::size_t n = 0;
        for (const auto& call : service.Calls()) n += call.Route == Routes::GetUserStats;
        return n;
    };
    sync->Tick(10);
    EXPECT_TRUE(sync->IsSyncing());
    sync->Tick(11);  // still under way: no second request
    EXPECT_EQ(reads(), 1u);
    Settle();
    EXPECT_FALSE(sync->IsSyncing());
    // The period is 300 seconds and runs from the start of the sync at 10, not from its end. It is
    // therefore not over at 309 and is over at 310.
    sync->Tick(309);
    EXPECT_EQ(reads(), 1u);

    service.Answer(std::string(Routes::GetUserStats), Service::Fail("STATS_DOWN"));
    sync->Tick(310);
    EXPECT_EQ(reads(), 2u);
    service.Deliver();
    // A failed sync must release the running flag as well, or the cycle would stop for good.
    EXPECT_FALSE(sync->IsSyncing());
    EXPECT_NE(logged.str().find("Failed: STATS_DOWN"), std::string::npos);

    SwitchAccount(8);
    Serve();
    // One second after the last attempt: the new account makes the sync due, not the period.
    sync->Tick(311);
    EXPECT_EQ(reads(), 3u);
    Settle();

    // Offline nothing is tried.
    service.SetConnected(false);
    service.Deliver();
    // The period has long passed by now, so just the missing connection holds the request back.
    sync->Tick(1000);
    EXPECT_EQ(reads(), 3u);
    Log().sinks().pop_back();
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Online
