/*
 * Checks how games are kept in save slots. A store of text entries holds the games, their backups
 * and "ActiveGame", the entry that names the slot in use. Creating a game picks a free slot and
 * points "ActiveGame" at it; reading, saving, starting and finishing then go through that name.
 * The cases fill the store by hand, make a call and compare single entries or the whole store,
 * which also exposes writes that should not have happened.
 */
#include "screens/ActiveGameHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/DataContainer.h"
#include "core/DateTime.h"
#include "core/Json.h"
#include "rules/Game.h"
#include "rules/ShortGameText.h"
#include "screens/SaveSlotMode.h"
#include "screens/SaveSlots.h"
#include "screens/SlotsFixture.h"

namespace Tremvoll::Kestrune::UI::InGame {
namespace {

using Testing::ShortGameSavedIn;
using Testing::SlotsTest;
using PlayerType = Logic::GameInfos::PlayerType;

// Text for slots whose content does not matter to a case: being present is enough to count as
// taken.
constexpr const char* AGame = R"({"Version":1})";

TEST_F(SlotsTest, ANewGameTakesTheFirstFreeSlotOfItsMode) {
    // Slots are numbered from 1 to 3. The expected number is the lowest one free, or nothing when
    // all three are taken.
    struct Case {
        std::set<int> taken;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {{}, 1},     {{1}, 2},
        {{1, 3}, 2},  // a gap is filled before the end
        {{2, 3}, 1}, {{1, 2, 3}, std::nullopt},
    };
    for (const SaveSlotMode mode : {SaveSlotMode::Singleplayer, SaveSlotMode::LocalMultiplayer}) {
        const SaveSlotMode other =
            mode == SaveSlotMode::Singleplayer ? SaveSlotMode::LocalMultiplayer : SaveSlotMode::Singleplayer;
        for (const Case& c : cases) {
            // All rows of both modes use one store, so each has to start from an empty one.
            Store().clear();
            // The other mode's slots and the campaign's never count.
            for (int number = 1; number <= 3; ++number)
                Store()[ActiveGameHelper::SlotKey(other, number)] = AGame;
            Store()["ActiveGameCampaign"] = AGame;
            for (const int number : c.taken) Store()[ActiveGameHelper::SlotKey(mode, number)] = AGame;
            // FirstFreeSlot answers with a key, so the row's number is turned into the key of the
            // same mode.
            const std::optional<std::string> expected =
                c.expected ? std::optional(ActiveGameHelper::SlotKey(mode, *c.expected)) : std::nullopt;
            EXPECT_EQ(ActiveGameHelper::FirstFreeSlot(mode), expected)
                << EnumName(mode).value_or("?") << " with " << c.taken.size() << " taken";
        }
    }
}

TEST_F(SlotsTest, SlotKeysAreTheStoredNames) {
    // The names are written out instead of built, because stored games are found by exactly these
    // keys; a changed name would leave them unreachable.
    EXPECT_EQ(ActiveGameHelper::SlotKey(SaveSlotMode::Singleplayer, 1), "ActiveGameSingleplayer1");
    EXPECT_EQ(ActiveGameHelper::SlotKey(SaveSlotMode::Singleplayer, 3), "ActiveGameSingleplayer3");
    EXPECT_EQ(ActiveGameHelper::SlotKey(SaveSlotMode::LocalMultiplayer, 2), "ActiveGameLocalMultiplayer2");
}

TEST_F(SlotsTest, ANewGameIsStoredInShortFormAndStartsFromItsSlot) {
    Store()["ActiveGameSingleplayer1"] = AGame;
    Store()["ActiveGameSingleplayer2_Backup1"] = AGame;  // left behind by a slot removed some other way
    Store()["ActiveGameSingleplayer2_Backup1_Round"] = "1";

    // Slot 1 is taken, so the game goes into slot 2. The backup lying there belongs to another
    // game and would otherwise be offered as a rewind of the new one.
    const auto slot = ActiveGameHelper::CreateGame(SaveSlotMode::Singleplayer,
                                                   Description({PlayerType::Local, PlayerType::Ai}));

    ASSERT_EQ(slot, "ActiveGameSingleplayer2");
    EXPECT_EQ(Store()["ActiveGame"], "ActiveGameSingleplayer2");
    // The slot, the end of its old backups and the active slot change together or not at all.
    EXPECT_EQ(services_.SettingsWrites, 1);
    EXPECT_EQ(loader_.Loads, 1);
    // The loader notes "ActiveGame" at the moment of loading, which shows that the slot was named
    // before the scene was asked for.
    EXPECT_EQ(loader_.ActiveGameAtLoad, "ActiveGameSingleplayer2");
    EXPECT_FALSE(Has("ActiveGameSingleplayer2_Backup1"));
    EXPECT_FALSE(Has("ActiveGameSingleplayer2_Backup1_Round"));
    const DataValue stored = Json::DeserializeData(Store()["ActiveGameSingleplayer2"]);
    ASSERT_TRUE(stored.AsContainer());
    // The list is compared in order and as a whole, so a further key in the short form would fail
    // here.
    EXPECT_EQ(stored.AsContainer()->Keys(), (std::vector<std::string>{"Version", "LastChange", "GameInfo"}));

    // CreateGame stores the game and asks for the load. The running game with its round and
    // players comes from reading the slot back in this call.
    ASSERT_TRUE(ActiveGameHelper::StartActiveGame());
    EXPECT_EQ(Game().CurrentRound, 1);
    EXPECT_EQ(Game().Players.size(), 2u);
}

TEST_F(SlotsTest, WithAllThreeSlotsTakenNothingIsStoredAndNothingStarts) {
    for (int number = 1; number <= 3; ++number)
        Store()["ActiveGameLocalMultiplayer" + std::to_string(number)] = AGame;
    Store()["ActiveGame"] = "ActiveGameCampaign";
    // A copy of everything, so the comparison also covers "ActiveGame", which has to go on naming
    // the campaign.
    const auto before = Store();

    EXPECT_EQ(ActiveGameHelper::CreateGame(SaveSlotMode::LocalMultiplayer,
                                           Description({PlayerType::Local, PlayerType::Local})),
              std::nullopt);
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(loader_.Loads, 0);
}

TEST_F(SlotsTest, GetAndSaveGoThroughTheSlotThatActiveGameNames) {
    // A missing slot name and a named slot without an entry both read as empty text. Saving tells
    // them apart: without a name the text is dropped, with one the entry is created.
    EXPECT_EQ(ActiveGameHelper::Get(), "");
    ActiveGameHelper::Save("lost");  // no slot in use: nowhere to write
    EXPECT_TRUE(Store().empty());

    Store()["ActiveGame"] = "ActiveGameCampaign";
    EXPECT_EQ(ActiveGameHelper::Get(), "");  // named but absent
    ActiveGameHelper::Save("chapter");
    EXPECT_EQ(Store()["ActiveGameCampaign"], "chapter");
    EXPECT_EQ(ActiveGameHelper::Get(), "chapter");
}


TEST_F(SlotsTest, SlotListsShowTheLatestFirstAndDamagedSlotsLast) {
    // A larger argument means a later save. Slot 3 with 5 therefore comes before slot 1 with 3,
    // against the order of their keys.
    Store()["ActiveGameSingleplayer1"] = ShortGameSavedIn(3);
    Store()["ActiveGameSingleplayer2"] = "{ this is no game";
    Store()["ActiveGameSingleplayer3"] = ShortGameSavedIn(5);
    Store()["ActiveGameLocalMultiplayer2"] = ShortGameSavedIn(4);

    // The damaged slot is listed with a flag instead of being left out, and it does not stop the
    // others from being read. The local multiplayer game is not part of this list.
    const auto games = ActiveGameHelper::GetActiveGames();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].Id, "ActiveGameSingleplayer3");
    EXPECT_EQ(games[1].Id, "ActiveGameSingleplayer1");
    EXPECT_FALSE(games[0].CouldNotRead);
    EXPECT_EQ(games[2].Id, "ActiveGameSingleplayer2");
    EXPECT_TRUE(games[2].CouldNotRead);
    EXPECT_NE(Logged().find("Error reading extended game info"), std::string::npos);

    const auto local = ActiveGameHelper::GetActiveLocalGames();
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].Id, "ActiveGameLocalMultiplayer2");
}

TEST_F(SlotsTest, TheCampaignGameIsNoneWithoutItsSlot) {
    // A missing campaign slot gives no entry at all, which differs from an entry marked as
    // unreadable.
    EXPECT_FALSE(ActiveGameHelper::GetActiveCampaignGame());
    Store()["ActiveGameCampaign"] = ShortGameSavedIn(3);
    const auto campaign = ActiveGameHelper::GetActiveCampaignGame();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->Id, "ActiveGameCampaign");
    EXPECT_FALSE(campaign->CouldNotRead);
}

TEST_F(SlotsTest, FinishingAGameRemovesItsSlotItsBackupsAndActiveGame) {
    Store()["ActiveGame"] = "ActiveGameSingleplayer2";
    for (const char* key :
         {"ActiveGameSingleplayer2", "ActiveGameSingleplayer2_Backup1", "ActiveGameSingleplayer2_Backup2"})
        Store()[key] = AGame;
    Store()["ActiveGameSingleplayer2_Backup1_Round"] = "6";
    Store()["ActiveGameSingleplayer2_Backup2_Round"] = "1";
    // The neighbouring slot and its backup have to survive; their keys differ from the removed
    // ones only in the slot number.
    Store()["ActiveGameSingleplayer1"] = AGame;
    Store()["ActiveGameSingleplayer1_Backup1"] = AGame;

    ActiveGameHelper::FinishGame();

    // Comparing the whole store proves that the round entries and "ActiveGame" are gone too.
    EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"ActiveGameSingleplayer1", AGame},
                                                           {"ActiveGameSingleplayer1_Backup1", AGame}}));
}

TEST_F(SlotsTest, ASlotThatCannotStartIsReportedAndKept) {
    struct Case {
        const char* name;
        std::optional<std::string> active;
        std::optional<std::string> text;
    };
    // The rows fail at successive stages, from no slot name up to valid JSON of the wrong kind,
    // and all have to end in the same way.
    const Case cases[] = {
        {"no slot in use", std::nullopt, std::nullopt},
        {"slot absent", "ActiveGameSingleplayer1", std::nullopt},
        {"empty text", "ActiveGameSingleplayer1", ""},
        {"damaged text", "ActiveGameSingleplayer1", R"({"Version":1,"LastChange":)"},
        {"no JSON object", "ActiveGameSingleplayer1", "[1, 2, 3]"},
    };
    // Counts the returns to the main menu instead of carrying them out.
    class Screen final : public SaveSlots {
      public:
        int ReturnedToMenu = 0;

      protected:
        void ReturnToMainMenu() override { ++ReturnedToMenu; }
    };
    for (const Case& c : cases) {
        Store().clear();
        if (c.active) Store()["ActiveGame"] = *c.active;
        // The text is stored under the active name, so a row with text must also have a name;
        // without one this would dereference an empty optional.
        if (c.text) Store()[*c.active] = *c.text;
        const auto before = Store();
        Screen screen;
        screen.StartGame();
        EXPECT_EQ(screen.ReturnedToMenu, 1) << c.name;
        // Even unreadable text stays in its slot: a failed start deletes nothing and leaves
        // "ActiveGame" as it was.
        EXPECT_EQ(Store(), before) << c.name;
        EXPECT_NE(Logged().find("Failed to load game"), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame
