/*
 * Checks how saved slots become rows on the single-player and multiplayer screens, and how clicks
 * on a row find their way back to the right slot. Tests fill the store, call OnShown to build the
 * list, and then address games by shown position, which follows the save date and not the slot
 * number. Continue ends in the counting scene loader, Delete in a confirmation dialog and then in
 * the store. Both screens lead to one shared new-game setup, whose mode tells which button opened
 * it.
 */
#include <gtest/gtest.h>

#include "menus/MenusFixture.h"
#include "menus/multiplayer/MultiplayerMenu.h"
#include "menus/newgame/NewGameMenu.h"
#include "menus/singleplayer/SingleplayerMenu.h"

namespace Tremvoll::Kestrune::UI::Main {
namespace {

using Testing::MenusTest;

class GameListsTest : public MenusTest {
  protected:
    // Declared ahead of the two list screens because members are built in declaration order and
    // both are handed this one.
    NewGameMenu newGame_{navigator_, [] { return 0; }, [] { return 5; }};
    SingleplayerMenu single_{navigator_, dialogs_, newGame_};
    MultiplayerMenu multi_{navigator_, dialogs_, newGame_};
};

TEST_F(GameListsTest, TheListShowsTheGamesNewestFirstWithUnreadableOnesLast) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> slots;
        std::vector<std::string> rows;  // the slot of each shown row
        bool noGames, maxNote, newGame;
    };
    // In the last case slot 3 was saved on day 5, slot 1 on day 3 and slot 2 cannot be read,
    // giving the rows 3, 1, 2. The unreadable game still takes up a slot, so the list is full: the
    // maximum note shows and New Game is hidden.
    const Case cases[] = {
        {{}, {}, true, false, true},
        {{{"ActiveGameSingleplayer2", SavedOn(4)}}, {"ActiveGameSingleplayer2"}, false, false, true},
        {{{"ActiveGameSingleplayer1", SavedOn(3)},
          {"ActiveGameSingleplayer2", "{ broken"},
          {"ActiveGameSingleplayer3", SavedOn(5)}},
         {"ActiveGameSingleplayer3", "ActiveGameSingleplayer1", "ActiveGameSingleplayer2"},
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        Store().clear();
        for (const auto& [key, text] : c.slots) Store()[key] = text;
        // Day 9 is newer than the other saves, so this game would come first if the list mixed the
        // kinds.
        Store()["ActiveGameLocalMultiplayer1"] = SavedOn(9);  // another kind of game
        single_.OnShown();
        ASSERT_EQ(single_.Games.Count(), static_cast<int>(c.rows.size()));
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            EXPECT_TRUE(single_.Games.Row(static_cast<int>(k)).Visible);
            EXPECT_EQ(single_.Games.Row(static_cast<int>(k)).GameInfo().Id, c.rows[k]);
        }
        // Rows beyond the count still exist and can be asked for; they are just not visible.
        for (std::size_t k = c.rows.size(); k < 3; ++k)
            EXPECT_FALSE(single_.Games.Row(static_cast<int>(k)).Visible);
        EXPECT_EQ(single_.Games.NoGamesVisible(), c.noGames);
        EXPECT_EQ(single_.Games.MaxGamesVisible(), c.maxNote);
        EXPECT_EQ(single_.NewGame.Visible, c.newGame);
    }
    EXPECT_EQ(single_.NoGamesInfo, "\n[SingleplayerNoGames]\n");
}

TEST_F(GameListsTest, AnUnreadableGameSaysSoAndCannotBeContinued) {
    Store()["ActiveGameSingleplayer1"] = "{ broken";
    single_.OnShown();
    const GamePanel& row = single_.Games.Row(0);
    EXPECT_EQ(row.GameInfoText, "[ActiveGameCouldNotLoad]");
    EXPECT_FALSE(row.Continue.Interactable);
    EXPECT_TRUE(row.Delete.Interactable);
    // Called directly in spite of the disabled button, so the handler itself must ignore a game
    // that cannot be loaded.
    single_.ContinueClicked(0);
    EXPECT_EQ(loader_.Loads, 0);
}

TEST_F(GameListsTest, ContinueRecordsTheRowsSlotAndLoadsIt) {
    Store()["ActiveGameSingleplayer1"] = SavedOn(3);
    Store()["ActiveGameSingleplayer3"] = SavedOn(5);
    single_.OnShown();
    // Day 5 comes first, so row 1 is the older save in slot 1. Taking the row index for a slot
    // number would pick the wrong game.
    single_.ContinueClicked(1);
    EXPECT_EQ(Store()["ActiveGame"], "ActiveGameSingleplayer1");
    EXPECT_EQ(loader_.Loads, 1);
}

TEST_F(GameListsTest, DeletingAsksFirstAndRemovesTheGameWithItsBackups) {
    const std::vector<std::string> keys = {
        "ActiveGameSingleplayer2", "ActiveGameSingleplayer2_Backup1", "ActiveGameSingleplayer2_Backup1_Round",
        "ActiveGameSingleplayer2_Backup2", "ActiveGameSingleplayer2_Backup2_Round"};
    // The Round keys hold a bare number as text, the others a whole saved game.
    for (const std::string& key : keys) Store()[key] = key.ends_with("Round") ? "6" : SavedOn(4);
    Store()["ActiveGameSingleplayer1"] = SavedOn(2);
    single_.OnShown();
    // Day 4 sorts before day 2. Both deletions below address row 0, so they depend on this order.
    ASSERT_EQ(single_.Games.Row(0).GameInfo().Id, "ActiveGameSingleplayer2");

    single_.DeleteClicked(0);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(dialogs_.Top()->Info().Title, Strings::StringId::ActiveGameDeleteConfirmTitle);
    Answer("CANCEL");
    dialogs_.Update();
    for (const std::string& key : keys) EXPECT_TRUE(Has(key)) << key;

    single_.DeleteClicked(0);
    Answer("DELETE");
    for (const std::string& key : keys) EXPECT_FALSE(Has(key)) << key;
    EXPECT_TRUE(Has("ActiveGameSingleplayer1"));
    // The list is rebuilt as part of the deletion, and the surviving game moves up to row 0.
    EXPECT_EQ(single_.Games.Count(), 1);
    EXPECT_EQ(single_.Games.Row(0).GameInfo().Id, "ActiveGameSingleplayer1");
}

TEST_F(GameListsTest, AnUnreadableGameCanBeDeleted) {
    Store()["ActiveGameLocalMultiplayer3"] = "{ broken";
    multi_.OnShown();
    multi_.DeleteClicked(0);
    Answer("DELETE");
    EXPECT_FALSE(Has("ActiveGameLocalMultiplayer3"));
    EXPECT_TRUE(multi_.LocalGames.NoGamesVisible());
}

TEST_F(GameListsTest, TheMultiplayerScreenShowsOnlyItsLocalSectionWhileOnlinePlayIsOff) {
    // A signed-in profile alone does not bring up the online section: multi_ was made without the
    // online objects that would feed it.
    menuServices_.SignedIn = MenuProfile{7, "Me", {}};
    multi_.OnShown();
    EXPECT_FALSE(multi_.OnlineSectionVisible);
    EXPECT_FALSE(multi_.NewOnlineGame.Visible);
    EXPECT_TRUE(multi_.NewLocalGame.Visible);
}

TEST_F(GameListsTest, NewGameOpensTheSetupInTheListsMode) {
    single_.NewGameClicked();
    EXPECT_EQ(navigator_.Current(), MenuScreenId::NewGame);
    EXPECT_EQ(newGame_.Mode(), NewGameMode::Singleplayer);
    multi_.NewLocalGameClicked();
    // The same setup object is reused, so the second click must replace the mode the first one
    // left.
    EXPECT_EQ(newGame_.Mode(), NewGameMode::MultiplayerLocal);
    multi_.BackClicked();
    EXPECT_EQ(navigator_.Current(), MenuScreenId::MainMenu);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
