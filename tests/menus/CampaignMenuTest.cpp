/*
 * Writes settings keys straight into the store, lets the campaign screen read them, and compares
 * the buttons, texts and pictures it ends up with. MaxChapterUnlocked and ActiveGameCampaign are
 * the main inputs, and OnShown is what turns them into rows, so tests fill the store before
 * calling it. Clicks run the other way, from the screen through a dialog or the scene loader back
 * into the store. Chapters count from 1, while rows and click arguments count from 0.
 */
#include "menus/campaign/CampaignMenu.h"

#include <gtest/gtest.h>

#include "campaign/CampaignHelper.h"
#include "rules/CampaignGameType.h"
#include "screens/ActiveGameHelper.h"
#include "menus/MenusFixture.h"

namespace Tremvoll::Kestrune::UI::Main {
namespace {

using Logic::Campaign::CampaignHelper;
using Testing::MenusTest;
using Strings::StringId;

class CampaignMenuTest : public MenusTest {
  protected:
    // CampaignHelper is reached through static calls, so what it holds outlives a test; resetting
    // it on both sides keeps tests apart. The base runs first here and last in TearDown, so both
    // resets happen while the base's set-up is in force.
    void SetUp() override {
        MenusTest::SetUp();
        CampaignHelper::Reset();
    }
    void TearDown() override {
        CampaignHelper::Reset();
        MenusTest::TearDown();
    }
    // The campaign slot holding the prepared game of a chapter, as right after starting it.
    void Playing(int chapter) { Store()["ActiveGameCampaign"] = CampaignHelper::GetChapter(chapter)->Game; }
    void Unlocked(int chapter) { Store()["MaxChapterUnlocked"] = std::to_string(chapter); }
    // Reads the slot back through the game's own loader instead of comparing text. An empty slot,
    // or a game whose type is not a campaign one, gives -1, which no chapter number equals.
    int ChapterInSlot() {
        const auto game = InGame::ActiveGameHelper::GetActiveCampaignGame();
        const auto* type =
            game ? dynamic_cast<const Logic::GameInfos::GameTypes::CampaignGameType*>(game->GameType.get()) : nullptr;
        return type ? type->Chapter : -1;
    }

    // Built before SetUp runs, so it knows nothing a test stores until OnShown is called.
    CampaignMenu menu_{navigator_, dialogs_};
};

TEST_F(CampaignMenuTest, RowsFollowTheUnlockedChapterAndTheChapterBeingPlayed) {
    struct Case {
        int unlocked;
        int playing;  // 0: no campaign game
        int activeRow;  // -1: none
    };
    // With chapters 1 and 2 unlocked and 2 being played, rows 0 and 1 show; row 1 offers Restart
    // and Continue, row 0 still offers Start. Chapter 100 has no row of its own, so none is marked
    // active although a game exists.
    for (const Case c : {Case{3, 0, -1}, Case{2, 2, 1}, Case{8, 100, -1}, Case{1, 1, 0}}) {
        // Without this a slot filled by the previous case would count as a game in the next one.
        Store().clear();
        Unlocked(c.unlocked);
        if (c.playing) Playing(c.playing);
        menu_.OnShown();
        EXPECT_EQ(menu_.ActiveGameVisible, c.playing != 0) << c.unlocked << "/" << c.playing;
        for (int k = 0; k < CampaignMenu::Chapters; ++k) {
            const ChapterPanel& row = menu_.ChapterRows[k];
            EXPECT_EQ(row.Visible, k < c.unlocked) << k;
            EXPECT_EQ(row.Chapter(), k + 1);
            const bool active = k == c.activeRow;
            EXPECT_EQ(row.Start.Visible, !active) << k;
            EXPECT_EQ(row.Restart.Visible, active) << k;
            EXPECT_EQ(row.Continue.Visible, active) << k;
            EXPECT_EQ(row.ActiveGameText, active ? "[CampaignChapterActive]" : "") << k;
            EXPECT_EQ(row.ChapterInfoText, CampaignHelper::GetChapterTitle(k + 1));
            EXPECT_EQ(row.ChapterIllustration, CampaignHelper::GetChapterImage(k + 1));
        }
    }
}

TEST_F(CampaignMenuTest, TheEpilogueShowsNoTitleAndNoPicture) {
    // Chapter 100 is a real game in the slot, so the panel appears, but it has neither title nor
    // picture to fill it with.
    Unlocked(8);
    Playing(100);
    menu_.OnShown();
    EXPECT_TRUE(menu_.ActiveGameVisible);
    EXPECT_EQ(menu_.ActiveChapter(), 100);
    EXPECT_EQ(menu_.ActiveGameIllustration, Icons::IconId::None);
    EXPECT_EQ(menu_.ActiveGame.GameInfoText, "");
}

TEST_F(CampaignMenuTest, StartingWithoutACampaignGameStartsAtOnce) {
    Unlocked(3);
    menu_.OnShown();
    // Row 2 is chapter 3, the last one unlocked here.
    menu_.StartChapterClicked(2);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(ChapterInSlot(), 3);
    // A row that is not unlocked starts nothing.
    Store().erase("ActiveGameCampaign");
    menu_.OnShown();
    // Row 5 is chapter 6, beyond the three unlocked. The handler is called directly, so it has to
    // refuse by itself and cannot rely on the row being hidden.
    menu_.StartChapterClicked(5);
    EXPECT_FALSE(Has("ActiveGameCampaign"));
}

TEST_F(CampaignMenuTest, StartingOverACampaignGameAsksAndOnlyOverwriteReplacesIt) {
    Unlocked(2);
    Playing(2);
    // These backups belong to the game that will be overwritten and must go with it, or they would
    // sit beside a different chapter's game.
    Store()["ActiveGameCampaign_Backup1"] = CampaignHelper::GetChapter(2)->Game;
    Store()["ActiveGameCampaign_Backup1_Round"] = "1";
    menu_.OnShown();
    for (const std::string answer : {"CANCEL", "OVERWRITE"}) {
        menu_.StartChapterClicked(0);
        ASSERT_TRUE(DialogOpen()) << answer;
        const auto& info = dialogs_.Top()->Info();
        EXPECT_EQ(info.Title, StringId::CampaignOverwriteTitle);
        const auto buttons = info.ShownButtons();
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].Id, "CANCEL");
        EXPECT_EQ(buttons[1].Id, "OVERWRITE");
        Answer(answer);
        // Lets the manager drop the answered dialog, so that the next click opens a new one on
        // top.
        dialogs_.Update();
    }
    EXPECT_EQ(ChapterInSlot(), 1);
    EXPECT_FALSE(Has("ActiveGameCampaign_Backup1"));
    EXPECT_FALSE(Has("ActiveGameCampaign_Backup1_Round"));
}

TEST_F(CampaignMenuTest, ContinueLoadsTheCampaignSlotAndDeleteRemovesIt) {
    Unlocked(2);
    Playing(2);
    menu_.OnShown();
    EXPECT_EQ(menu_.ActiveGame.GameInfoText, CampaignHelper::GetChapterTitle(2));
    EXPECT_EQ(menu_.ActiveGameIllustration, CampaignHelper::GetChapterImage(2));
    menu_.ChapterContinueClicked(0);  // row 1 is not the chapter being played
    EXPECT_EQ(loader_.Loads, 0);
    // The slot's name goes into ActiveGame and the scene is loaded once. The panel's own Continue
    // below adds the second load.
    menu_.ChapterContinueClicked(1);
    EXPECT_EQ(Store()["ActiveGame"], "ActiveGameCampaign");
    EXPECT_EQ(loader_.Loads, 1);
    menu_.ContinueClicked();
    EXPECT_EQ(loader_.Loads, 2);

    menu_.DeleteClicked();
    Answer("CANCEL");
    dialogs_.Update();
    EXPECT_TRUE(Has("ActiveGameCampaign"));
    menu_.DeleteClicked();
    Answer("DELETE");
    // Checked without another OnShown: answering DELETE both empties the slot and refreshes the
    // screen.
    EXPECT_FALSE(Has("ActiveGameCampaign"));
    EXPECT_FALSE(menu_.ActiveGameVisible);
    for (const ChapterPanel& row : menu_.ChapterRows) EXPECT_TRUE(row.Start.Visible);
}

TEST_F(CampaignMenuTest, AnUnreadableCampaignGameCanBeDeletedButNotContinued) {
    Unlocked(2);
    Store()["ActiveGameCampaign"] = "{ broken";
    menu_.OnShown();
    EXPECT_TRUE(menu_.ActiveGameVisible);
    EXPECT_EQ(menu_.ActiveGame.GameInfoText, "[ActiveGameCouldNotLoad]");
    EXPECT_FALSE(menu_.ActiveGame.Continue.Interactable);
    for (const ChapterPanel& row : menu_.ChapterRows) EXPECT_TRUE(row.Start.Visible);
    menu_.ContinueClicked();
    EXPECT_EQ(loader_.Loads, 0);
    // Broken text still occupies the slot, so starting a chapter has to ask first, even though no
    // row could be marked as active.
    menu_.StartChapterClicked(0);
    EXPECT_TRUE(DialogOpen());
}

TEST_F(CampaignMenuTest, MakingTheScreenLeavesAFirstRunAsItIs) {
    // menu_ was built before SetUp reset the campaign, so a second screen is made to see what
    // construction does to an untouched store.
    CampaignMenu another{navigator_, dialogs_};
    EXPECT_FALSE(Has("MaxChapterUnlocked"));
}

TEST_F(CampaignMenuTest, BackShowsTheMainMenu) {
    navigator_.Show(MenuScreenId::Campaign);
    menu_.BackClicked();
    EXPECT_EQ(navigator_.Current(), MenuScreenId::MainMenu);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
