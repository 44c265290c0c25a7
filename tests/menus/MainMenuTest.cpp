/*
 * Covers what the main menu shows, what it does when the scene starts, and where its buttons lead.
 * UpdateUI works from the store and the footer providers, so many tests set those and call it
 * directly; others go through the navigator to see the shown and hidden hooks at work. Four
 * edition flags, passed when a menu is built, switch on the notices, the account button and the
 * clipboard copy, and tests that need them build a menu of their own. Notices and guide warnings
 * open dialogs whose answers decide what is stored or which screen comes next.
 */
#include "menus/mainmenu/MainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "campaign/CampaignHelper.h"
#include "campaign/TutorialManager.h"
#include "core/services/ResourcesFolder.h"
#include "menus/MenusFixture.h"

namespace Tremvoll::Kestrune::UI::Main {
namespace {

using Logic::Tutorial::TopicId;
using Logic::Tutorial::TutorialManager;
using Testing::MenusTest;

class MainMenuTest : public MenusTest {
  protected:
    // The base registers empty hooks for the screens, MainMenu among them, so the real ones go in
    // after it. From then on, navigating to or away from the main menu calls OnShown and OnHidden.
    void SetUp() override {
        MenusTest::SetUp();
        navigator_.Register(MenuScreenId::MainMenu,
                            {[this] { menu_.OnShown(); }, [this] { menu_.OnHidden(); }});
    }
    // Both topics are marked, which is enough for the game lists to open without a warning.
    void SeeGuide() {
        TutorialManager::MarkTutorialSeen(TopicId::GuideChapter1);
        TutorialManager::MarkTutorialSeen(TopicId::GuideChapter2);
    }
    MainMenu menu_{navigator_, dialogs_};
};

TEST_F(MainMenuTest, ContinueShowsOnlyWhenTheActiveSlotHoldsAGame) {
    struct Case {
        std::optional<std::string> active;
        bool slotExists;
        // The second value is compared just for cases where the button shows; for a hidden one it
        // means nothing.
        bool visible, interactable;
        const char* about;
    };
    // ActiveGame holds the name of a slot, not a game, so two lookups decide: if single-player
    // slot 2 is named but gone, Continue is hidden. An online slot with text in it shows the
    // button, but disabled, since no listed match backs it.
    const Case cases[] = {
        {std::nullopt, false, false, true, "no game was started"},
        {"ActiveGameSingleplayer2", true, true, true, "a single-player slot"},
        {"ActiveGameSingleplayer2", false, false, true, "the slot it names was deleted"},
        {"ActiveGameCampaign", true, true, true, "the campaign slot"},
        {"ActiveGameOnlineMultiplayer", true, true, false, "an online slot without a known match"},
    };
    for (const Case& c : cases) {
        Store().clear();
        if (c.active) Store()["ActiveGame"] = *c.active;
        if (c.active && c.slotExists) Store()[*c.active] = SavedOn(3);
        menu_.UpdateUI();
        EXPECT_EQ(menu_.Continue.Visible, c.visible) << c.about;
        if (c.visible) {
            EXPECT_EQ(menu_.Continue.Interactable, c.interactable) << c.about;
        }
    }
}

TEST_F(MainMenuTest, ContinueLoadsTheGameScene) {
    Store()["ActiveGame"] = "ActiveGameSingleplayer1";
    Store()["ActiveGameSingleplayer1"] = SavedOn(3);
    // Neither OnShown nor UpdateUI ran after the store was filled, so the click has to work from
    // the store as it is now.
    menu_.ContinueClicked();
    EXPECT_EQ(loader_.Loads, 1);
}

TEST_F(MainMenuTest, TheFooterJoinsTheProvidersTextsAndTheVersion) {
    struct Case {
        std::vector<std::string> providers;
        std::string footer;
    };
    // Texts keep the order of their providers and the version comes last, joined by " - ". Without
    // providers there is no separator at all.
    const Case cases[] = {
        {{}, "b0.9.43c"},
        {{"ICP 123", "Age 12+"}, "ICP 123 - Age 12+ - b0.9.43c"},
        {{"ICP 123", ""}, "ICP 123 -  - b0.9.43c"},  // a text not yet arrived keeps its place
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Lifecycle::FooterInfo::IFooterInfoProvider>> providers;
        for (const std::string& text : c.providers) {
            auto provider = std::make_unique<Testing::FakeFooter>();
            provider->Text = text;
            providers.push_back(std::move(provider));
        }
        Lifecycle::FooterInfo::FooterInfoManager::SetProviders(std::move(providers));
        menu_.UpdateUI();
        EXPECT_EQ(menu_.Footer, c.footer);
    }
}

TEST_F(MainMenuTest, ArrivingFooterTextRefreshesTheShownMenuOnly) {
    auto owned = std::make_unique<Testing::FakeFooter>();
    // Ownership passes to the manager below, so this reference is kept to change the text later.
    // It stays valid while the manager holds these providers, which is until TearDown.
    Testing::FakeFooter& footer = *owned;
    std::vector<std::unique_ptr<Lifecycle::FooterInfo::IFooterInfoProvider>> providers;
    providers.push_back(std::move(owned));
    Lifecycle::FooterInfo::FooterInfoManager::SetProviders(std::move(providers));
    navigator_.Show(MenuScreenId::MainMenu);
    // The provider's text is still empty, but its separator is already there.
    EXPECT_EQ(menu_.Footer, " - b0.9.43c");
    footer.Arrive("ICP 123");
    EXPECT_EQ(menu_.Footer, "ICP 123 - b0.9.43c");
    // Leaving the screen runs OnHidden, after which a new text must not touch the menu. The footer
    // therefore keeps the old one.
    navigator_.Show(MenuScreenId::Options);
    footer.Arrive("ICP 456");
    EXPECT_EQ(menu_.Footer, "ICP 123 - b0.9.43c");
}

TEST_F(MainMenuTest, QuitIsAlwaysHiddenAndAccountOnlyWithOnlinePlay) {
    menu_.UpdateUI();
    EXPECT_FALSE(menu_.Quit.Visible);
    EXPECT_FALSE(menu_.Account.Visible);
    // The third flag is the online one; menu_ was built without flags and hides the account
    // button.
    MainMenu online{navigator_, dialogs_, {false, false, true, false}};
    online.UpdateUI();
    EXPECT_TRUE(online.Account.Visible);
    EXPECT_EQ(online.Continue.Label, "[MainMenuContinue]");
}

TEST_F(MainMenuTest, StartingTheSceneReportsThePlaysMusicAndShowsNoNoticeInThisEdition) {
    // Without edition flags, starting reports one visit, plays one piece of music and opens no
    // dialog.
    menu_.Start();
    EXPECT_EQ(services_.Analytics, (std::vector<std::string>{"VisitScreen main_menu"}));
    EXPECT_EQ(services_.Music, (std::vector<Audio::AudioId>{Audio::AudioId::MainMenuMusic}));
    EXPECT_EQ(dialogs_.Top(), nullptr);
}

TEST_F(MainMenuTest, TheWelcomeNoticeComesFirstAndMarksTheUpdateAsShown) {
    MainMenu flagged{navigator_, dialogs_, {true, true, false, false}};
    flagged.Start();
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(dialogs_.Top()->Info().Title, Strings::StringId::MainMenuWelcomePopupTitle);
    // A tap on the background counts as an answer too. Both keys are written by it, so a player
    // who has just been welcomed is not shown the update notice at the next start.
    dialogs_.Top()->ClickBackground();  // whatever the answer
    EXPECT_EQ(Store()["WelcomeShown"], "1");
    EXPECT_EQ(Store()["UpdateShown"], "199");
    dialogs_.Update();
    // The same menu starts again, and the stored keys alone keep it quiet.
    flagged.Start();
    EXPECT_EQ(dialogs_.Top(), nullptr);
}

TEST_F(MainMenuTest, TheUpdateNoticeShowsOnceForAnOlderRelease) {
    struct Case {
        const char* updateShown;
        bool shown;
    };
    // The stored number is compared with the current release, 199: 198 is older and brings the
    // notice, while 199 and a later 250 do not.
    for (const Case& c : {Case{"198", true}, Case{"199", false}, Case{"250", false}}) {
        // Replaces the whole store. WelcomeShown must be set, or the welcome notice would come
        // first and hide what is tested here.
        Store() = {{"WelcomeShown", "1"}, {"UpdateShown", c.updateShown}};
        MainMenu flagged{navigator_, dialogs_, {true, true, false, false}};
        flagged.Start();
        EXPECT_EQ(DialogOpen(), c.shown) << c.updateShown;
        if (!c.shown) continue;
        EXPECT_EQ(dialogs_.Top()->Info().Title, Strings::StringId::MainMenuUpdatePopupTitle);
        EXPECT_TRUE(Answer("OK"));
        EXPECT_EQ(Store()["UpdateShown"], "199");
        dialogs_.Update();
    }
}

TEST_F(MainMenuTest, CampaignStartsChapterOneWhenNobodyHasPlayedIt) {
    // The shared fixture does not reset the campaign, so tests that use it do so at both ends.
    Logic::Campaign::CampaignHelper::Reset();
    menu_.CampaignClicked();
    EXPECT_EQ(Store()["ActiveGameCampaign"], Logic::Campaign::CampaignHelper::GetChapter(1)->Game);
    EXPECT_NE(navigator_.Current(), MenuScreenId::Campaign);

    Store()["MaxChapterUnlocked"] = "2";
    // With chapter 2 unlocked the same button opens the campaign screen, where before it put
    // chapter 1 straight into the slot.
    menu_.CampaignClicked();
    EXPECT_EQ(navigator_.Current(), MenuScreenId::Campaign);
    Logic::Campaign::CampaignHelper::Reset();
}

TEST_F(MainMenuTest, ACampaignWithoutItsChapterDataLeavesTheMenuAsItIs) {
    ResourcesFolder::SetPath(std::filesystem::temp_directory_path() / "kestrune-menus-no-assets");
    // Comes after the path change, so that chapter data held from the former folder cannot answer
    // for the missing one.
    Logic::Campaign::CampaignHelper::Reset();
    navigator_.Show(MenuScreenId::MainMenu);
    menu_.CampaignClicked();
    EXPECT_FALSE(Has("ActiveGameCampaign"));
    EXPECT_EQ(navigator_.Current(), MenuScreenId::MainMenu);
    Logic::Campaign::CampaignHelper::Reset();
    // The folder is set for the whole process; leaving it would take the assets away from later
    // tests.
    ResourcesFolder::ResetPath();
}

TEST_F(MainMenuTest, TheGameListsWarnWhileTheGuideIsUnfinished) {
    struct Case {
        std::optional<std::string> answer;  // none: a tap on the background
        bool opened;
    };
    // Just CONTINUE goes on to the list. BACK and a tap on the background both leave the player on
    // the main menu.
    for (const Case& c : {Case{"BACK", false}, Case{std::nullopt, false}, Case{"CONTINUE", true}}) {
        navigator_.Show(MenuScreenId::MainMenu);
        menu_.SingleplayerClicked();
        ASSERT_TRUE(DialogOpen());
        EXPECT_EQ(dialogs_.Top()->Info().Title, Strings::StringId::GuideNotCompletedTitle);
        if (c.answer)
            Answer(*c.answer);
        else
            dialogs_.Top()->ClickBackground();
        dialogs_.Update();
        EXPECT_EQ(navigator_.Current(), c.opened ? MenuScreenId::Singleplayer : MenuScreenId::MainMenu);
    }
    // With the guide seen, the click navigates at once and no dialog opens.
    SeeGuide();
    navigator_.Show(MenuScreenId::MainMenu);
    menu_.MultiplayerClicked();
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(navigator_.Current(), MenuScreenId::Multiplayer);
}

TEST_F(MainMenuTest, TheGuideCountsAsSeenWithTutorialsOff) {
    // Nothing is marked as seen here; switching tutorials off is enough to skip the warning.
    TutorialManager::DisableTutorial();
    menu_.SingleplayerClicked();
    EXPECT_EQ(navigator_.Current(), MenuScreenId::Singleplayer);
}

TEST_F(MainMenuTest, TheActiveSaveGoesToTheClipboardOnlyWhenTheEditionAllowsIt) {
    Store()["ActiveGame"] = "ActiveGameSingleplayer1";
    // Not a readable game on purpose: the slot's text is copied as it stands, without being
    // parsed.
    Store()["ActiveGameSingleplayer1"] = "saved";
    std::vector<std::string> copied;
    // Both menus are asked to copy, yet one text arrives, from the menu whose fourth flag is set.
    for (bool allowed : {false, true}) {
        MainMenu menu{navigator_, dialogs_, {false, false, false, allowed}};
        menu.CopyToClipboard = [&](const std::string& text) { copied.push_back(text); };
        menu.CopyActiveGameSave();
    }
    EXPECT_EQ(copied, (std::vector<std::string>{"saved"}));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Main
