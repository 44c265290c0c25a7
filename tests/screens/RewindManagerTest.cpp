/*
 * Checks the backups that take a person back to an earlier round. They are stored beside the slot
 * as "_Backup1" (newer) and "_Backup2" (older), each with a "_Round" entry. NewRound copies the
 * slot in a due round and moves the former backup on; DoRewind puts the oldest backup held into
 * the slot and asks for a reload. The first fixture sets rounds and entries by hand, while the
 * second plays whole games through screen, hooks and game manager to show that backups arise at
 * the right moments.
 */
#include "screens/RewindManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/PlayerController.h"
#include "rules/Game.h"
#include "rules/GameManager.h"
#include "screens/ActiveGameHelper.h"
#include "screens/RewindHooks.h"
#include "screens/SaveSlots.h"
#include "screens/SlotsFixture.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using PlayerType = Logic::GameInfos::PlayerType;
constexpr const char* Slot = "ActiveGameSingleplayer1";

class RewindTest : public Testing::SlotsTest {
  protected:
    void SetUp() override {
        SlotsTest::SetUp();
        Store()["ActiveGame"] = Slot;
    }
    // Changes the round number of the current game and nothing else; no turn is played.
    static void SetRound(int round) { Game().CurrentRound = round; }
    // The slot as the person's save at the start of a turn in that round leaves it.
    void PlayRound(int round) {
        SetRound(round);
        // The text has to be in the slot before NewRound, which copies what it finds there. Naming
        // the round in it lets a case tell which save a backup holds.
        Store()[Slot] = "game of round " + std::to_string(round);
        RewindManager::NewRound();
    }
    // Writes the entries past RewindManager, so reading and rewinding are tested apart from taking
    // backups. An absent argument leaves that place as it is and does not clear it.
    void SetBackups(std::optional<int> newer, std::optional<int> older) {
        if (newer) {
            Store()[std::string(Slot) + "_Backup1"] = "game of round " + std::to_string(*newer);
            Store()[std::string(Slot) + "_Backup1_Round"] = std::to_string(*newer);
        }
        if (older) {
            Store()[std::string(Slot) + "_Backup2"] = "game of round " + std::to_string(*older);
            Store()[std::string(Slot) + "_Backup2_Round"] = std::to_string(*older);
        }
    }
    std::string Text(const char* suffix) {
        // Looks the key up with find, because Store()[...] would insert a missing one and spoil
        // later checks for absence.
        const auto it = Store().find(std::string(Slot) + suffix);
        return it == Store().end() ? "(absent)" : it->second;
    }
};

TEST_F(RewindTest, EveryFifthRoundABackupIsTakenAndTheTwoNewestRemain) {
    struct Case {
        const char* name;
        std::vector<int> rounds;  // one call per entry, with the slot saved in that round
        int newer, older;
    };
    // Rounds 1, 6, 11 and 16 are due, and one of them takes a backup only if it is later than the
    // newest one held. In the last row round 1 gives 1, round 6 gives 6 and 1, round 11 gives 11
    // and 6, and round 16 gives 16 and 11; repeats and the rounds between change nothing.
    const Case cases[] = {
        {"round 1", {1}, 1, -1},
        {"later calls in the same round keep the first", {1, 1, 1}, 1, -1},
        {"rounds between take none", {1, 2, 3, 4, 5}, 1, -1},
        {"round 6 pushes round 1 back", {1, 2, 6}, 6, 1},
        {"round 11 drops round 1", {1, 6, 11}, 11, 6},
        {"a game continued late starts with one", {6, 7}, 6, -1},
        {"no due round, no backup", {2, 3, 4, 5, 7}, -1, -1},
        {"a round before the newest backup takes none", {6, 1}, 6, -1},
        {"round 16 after a run of turns", {1, 1, 2, 6, 6, 7, 11, 12, 16}, 16, 11},
    };
    for (const Case& c : cases) {
        Store().clear();
        Store()["ActiveGame"] = Slot;
        for (const int round : c.rounds) PlayRound(round);
        // Place 1 is the newer backup and place 2 the older; -1 means that the place is empty.
        EXPECT_EQ(RewindManager::GetBackupRound(Slot, 1), c.newer) << c.name;
        EXPECT_EQ(RewindManager::GetBackupRound(Slot, 2), c.older) << c.name;
        // Each backup holds the slot as it stood at the first call of its round.
        EXPECT_EQ(Text("_Backup1"), c.newer < 0 ? "(absent)" : "game of round " + std::to_string(c.newer))
            << c.name;
        EXPECT_EQ(Text("_Backup2"), c.older < 0 ? "(absent)" : "game of round " + std::to_string(c.older))
            << c.name;
    }
}

TEST_F(RewindTest, NoBackupWithoutASlotInUseOrAGameInIt) {
    // PlayRound still writes the slot's text in a due round, so the missing name is what prevents
    // the backup.
    Store().erase("ActiveGame");
    PlayRound(1);
    EXPECT_EQ(Store().size(), 1u);  // only the slot itself
    Store().clear();
    Store()["ActiveGame"] = Slot;
    // The opposite case: a slot is named and the round is due, but there is no game to copy.
    SetRound(1);
    RewindManager::NewRound();
    EXPECT_EQ(Store().size(), 1u);  // "ActiveGame" alone
}

TEST_F(RewindTest, TheRewindOffersTheOlderBackupOfAnEarlierRound) {
    struct Case {
        std::optional<int> newer, older;
        int current;
        bool available;
        int round;
    };
    // The oldest backup held is offered if its round lies before the current one. The round is
    // reported either way: with a backup of round 1 in round 1 the answer is 1, although no rewind
    // is available. With 11 and 6 in round 12 the offer is round 6.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 3, false, -1},  // no backup
        {1, std::nullopt, 1, false, 1},              // taken in this round
        {1, std::nullopt, 2, true, 1},
        {6, 1, 6, true, 1},  // the older one, although the newer is from this round
        {6, 1, 9, true, 1},
        {11, 6, 12, true, 6},
    };
    for (const Case& c : cases) {
        Store().clear();
        Store()["ActiveGame"] = Slot;
        SetBackups(c.newer, c.older);
        SetRound(c.current);
        EXPECT_EQ(RewindManager::IsRewindAvailable(), c.available)
            << c.newer.value_or(-1) << "/" << c.older.value_or(-1) << " in round " << c.current;
        EXPECT_EQ(RewindManager::RewindToRoundAvailable(), c.round)
            << c.newer.value_or(-1) << "/" << c.older.value_or(-1) << " in round " << c.current;
    }
}

TEST_F(RewindTest, ADamagedRoundReadsAsRoundZeroAndTheNextDueRoundStillTakesABackup) {
    // A round must be readable as a whole. If "6.5" or " 6" counted as 6, round 6 would seem to be
    // backed up already and would take nothing. The last text does not fit a 32-bit int. Round 0
    // lies before every due round, and it stays distinct from the -1 of an empty place.
    for (const char* damaged : {"", "six", "6.5", " 6", "99999999999"}) {
        Store().clear();
        Store()["ActiveGame"] = Slot;
        Store()[std::string(Slot) + "_Backup1"] = "game of round 1";
        Store()[std::string(Slot) + "_Backup1_Round"] = damaged;
        EXPECT_EQ(RewindManager::GetBackupRound(Slot, 1), 0) << '"' << damaged << '"';
        PlayRound(6);
        EXPECT_EQ(RewindManager::GetBackupRound(Slot, 1), 6) << '"' << damaged << '"';
        EXPECT_EQ(Text("_Backup1"), "game of round 6") << '"' << damaged << '"';
        // The game beside the damaged round is moved back like any other backup, not thrown away.
        EXPECT_EQ(Text("_Backup2"), "game of round 1") << '"' << damaged << '"';
    }
}

TEST_F(RewindTest, RewindingToTheOlderBackupLeavesItAsTheOnlyOne) {
    SetBackups(6, 1);
    Store()[Slot] = "game of round 8";
    SetRound(8);

    // Once the game is back in round 1, the backup of round 6 belongs to a course of play that has
    // been left. It is dropped, and the older one moves to the first place.
    ASSERT_TRUE(RewindManager::DoRewind());

    EXPECT_EQ(Store()[Slot], "game of round 1");
    EXPECT_EQ(RewindManager::GetBackupRound(Slot, 1), 1);
    EXPECT_EQ(Text("_Backup1"), "game of round 1");
    EXPECT_EQ(Text("_Backup2"), "(absent)");
    EXPECT_EQ(Text("_Backup2_Round"), "(absent)");
    EXPECT_EQ(loader_.Loads, 1);

    // Later in round 3 the same backup is offered again, and it stays.
    SetRound(3);
    Store()[Slot] = "game of round 3";
    // With a single backup the game is restored from the first place, and that backup has to
    // remain for further rewinds.
    ASSERT_TRUE(RewindManager::DoRewind());
    EXPECT_EQ(Store()[Slot], "game of round 1");
    EXPECT_EQ(RewindManager::GetBackupRound(Slot, 1), 1);
    EXPECT_EQ(loader_.Loads, 2);
}

// A crash between the writes of a backup and its round would offer one round's game as another's.
TEST_F(RewindTest, KeysThatBelongTogetherReachTheDeviceInOneWrite) {
    const struct {
        const char* about;
        std::function<void()> change;
    } cases[] = {
        {"a new backup moving the older one on", [&] {
             SetBackups(1, std::nullopt);
             PlayRound(6);
         }},
        {"a rewind to the older backup", [&] {
             SetBackups(6, 1);
             Store()[Slot] = "game of round 8";
             SetRound(8);
             EXPECT_TRUE(RewindManager::DoRewind());
         }},
        {"removing the backups", [&] {
             SetBackups(6, 1);
             RewindManager::RemoveBackups(Slot);
         }},
    };
    for (const auto& c : cases) {
        // Entries that the cases set through Store() are not counted, so the one write expected
        // comes from the RewindManager call.
        services_.SettingsWrites = 0;
        c.change();
        EXPECT_EQ(services_.SettingsWrites, 1) << c.about;
    }
}

TEST_F(RewindTest, NoRewindChangesNothing) {
    SetBackups(1, std::nullopt);
    Store()[Slot] = "game of round 1";
    SetRound(1);
    const auto before = Store();
    // The backup is from the current round, so there is no earlier round to return to.
    EXPECT_FALSE(RewindManager::DoRewind());
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(loader_.Loads, 0);
}

TEST_F(RewindTest, ABackupWithoutTextNeverOverwritesTheGame) {
    SetBackups(1, std::nullopt);
    Store()[std::string(Slot) + "_Backup1"] = "";  // its round is known, its game is not
    Store()[Slot] = "game of round 3";
    SetRound(3);
    // Availability goes by the round alone. DoRewind also has to look at the text before it
    // touches the slot, or the running game would be replaced by nothing.
    ASSERT_TRUE(RewindManager::IsRewindAvailable());
    const auto before = Store();
    EXPECT_FALSE(RewindManager::DoRewind());
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(loader_.Loads, 0);
}

TEST_F(RewindTest, RemovingBackupsLeavesTheSlotAndOtherSlotsAlone) {
    SetBackups(6, 1);
    Store()[Slot] = "game";
    Store()["ActiveGameSingleplayer2_Backup1"] = "other";
    RewindManager::RemoveBackups(Slot);
    // The other slot's backup differs from the removed keys only in the slot number, and its
    // presence shows that removal is limited to the given slot.
    EXPECT_EQ(Store(),
              (std::map<std::string, std::string>{
                  {"ActiveGame", Slot}, {Slot, "game"}, {"ActiveGameSingleplayer2_Backup1", "other"}}));
}

// The screen and hooks installed as the game scene does, a game created in a slot and played by ending every
// turn of the people; the computer seats play their own turns.
class PlayedGameTest : public Testing::SlotsTest {
  protected:
    void Play(const std::vector<PlayerType>& seats, int untilRound) {
        // A failing ASSERT leaves only this helper; the calling case goes on with its own checks.
        ASSERT_TRUE(ActiveGameHelper::CreateGame(SaveSlotMode::Singleplayer, Description(seats)));
        screen_.StartGame();
        // The limit on frames ends a game that no longer advances, and the round check after the
        // loop then reports it.
        for (int frame = 0; frame < 5000 && Game().CurrentRound < untilRound; ++frame) {
            Logic::PlayerController* controller = manager_.CurrentController;
            // Acts only for a local seat with no action pending, so an action already set is not
            // overwritten and other controllers choose for themselves.
            if (controller && controller->Type() == "Local" && !controller->NextAction) {
                controller->NextActionInfo = nullptr;
                controller->NextAction = Logic::Actions::ActionId::EndTurn;
            }
            manager_.Step();
        }
        ASSERT_EQ(Game().CurrentRound, untilRound);
        manager_.Step();  // the person's first frame of the round saves
    }
    // Valid only while a slot is in use, as after Play, since the optional is dereferenced
    // unchecked.
    std::string SlotKey() { return *ActiveGameHelper::ActiveSlot(); }

    SaveSlots screen_;
    RewindHooks hooks_;
    Logic::GameManager manager_;

    void SetUp() override {
        SlotsTest::SetUp();
        // Both have to be in place before Play runs the first frame, because saves and backups are
        // made through them during the turns.
        MainUI::SetCurrent(&screen_);
        ScreenHooks::Install(&hooks_);
    }
    void TearDown() override {
        // The global pointers are cleared before the base teardown and before the members they
        // point to are destroyed, so none is left dangling.
        MainUI::SetCurrent(nullptr);
        ScreenHooks::Install(nullptr);
        SlotsTest::TearDown();
    }
};

TEST_F(PlayedGameTest, APersonAloneGetsBackupsInRoundsOneAndSixAndRewindsToRoundOne) {
    Play({PlayerType::Local, PlayerType::Ai}, 2);
    EXPECT_EQ(RewindManager::GetBackupRound(SlotKey(), 1), 1);
    // In round 2 the backup of round 1 is from an earlier round for the first time, so it can be
    // offered.
    EXPECT_TRUE(RewindManager::IsRewindAvailable());
    EXPECT_EQ(RewindManager::RewindToRoundAvailable(), 1);

    // The first game still occupies slot 1. Playing up to round 7 passes the due rounds 1 and 6
    // and fills both places.
    Play({PlayerType::Local, PlayerType::Ai}, 7);  // a second game in the next free slot
    EXPECT_EQ(SlotKey(), "ActiveGameSingleplayer2");
    EXPECT_EQ(RewindManager::GetBackupRound(SlotKey(), 1), 6);
    EXPECT_EQ(RewindManager::GetBackupRound(SlotKey(), 2), 1);
    EXPECT_EQ(RewindManager::RewindToRoundAvailable(), 1);

    ASSERT_TRUE(RewindManager::DoRewind());
    // DoRewind has changed the stored slot; the game in memory follows only when the screen starts
    // from it.
    screen_.StartGame();  // the reloaded scene starts the slot
    EXPECT_EQ(Game().CurrentRound, 1);
    EXPECT_EQ(RewindManager::GetBackupRound(SlotKey(), 1), 1);
    EXPECT_EQ(RewindManager::GetBackupRound(SlotKey(), 2), -1);
    // The backup is kept, but it is from the current round again and so is not offered until a
    // later one.
    EXPECT_FALSE(RewindManager::IsRewindAvailable());
}

TEST_F(PlayedGameTest, WithTwoPeopleNoBackupIsEverTaken) {
    // Seven rounds pass the due rounds 1 and 6, so the missing backups come from the second person
    // and not from stopping too early.
    Play({PlayerType::Local, PlayerType::Local, PlayerType::Ai}, 7);
    EXPECT_FALSE(Has(SlotKey() + "_Backup1"));
    EXPECT_FALSE(Has(SlotKey() + "_Backup1_Round"));
    EXPECT_FALSE(RewindManager::IsRewindAvailable());
    // The game itself is still saved after every move.
    EXPECT_EQ(Logic::GameInstance::ReadExtendedGameInfo(ActiveGameHelper::Get(), SlotKey()).CurrentRound, 7);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
