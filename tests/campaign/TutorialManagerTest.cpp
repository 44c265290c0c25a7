/*
 * Checks which tutorials TutorialManager passes to the screen and what it writes to the settings
 * store. Seen topics are kept as one comma-separated text under TutorialsSeen, and the switch is
 * kept under TutorialsDisabled. The manager also caches these values, so a test that changes the
 * store after a read has to call ForgetCache first. The recording screen stands in for both the
 * campaign hooks and the main UI, which lets the tests count panel updates as well as tutorials.
 */
#include "campaign/TutorialManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board/MainUI.h"
#include "campaign/CampaignHooks.h"
#include "campaign/MemorySettings.h"
#include "rules/ActionBase.h"
#include "rules/ActionProvider.h"

namespace Tremvoll::Kestrune::Logic::Tutorial {
namespace {

// Keeps only whether an action was passed along, because std::function objects cannot be compared
// with each other.
struct Shown {
    TopicId Topic;
    bool Force;
    bool WithExecute;
    bool operator==(const Shown&) const = default;
};

// Registers itself for both roles on construction and withdraws on destruction, so the static
// pointers never refer to a screen of a finished test.
class RecordingScreen : public Campaign::CampaignHooks, public UI::InGame::MainUI {
  public:
    RecordingScreen() {
        Campaign::CampaignHooks::Install(this);
        UI::InGame::MainUI::SetCurrent(this);
    }
    ~RecordingScreen() override {
        Campaign::CampaignHooks::Install(nullptr);
        UI::InGame::MainUI::SetCurrent(nullptr);
    }
    void ShowTutorial(TopicId topic, bool force, const std::function<void()>& execute) override {
        shown.push_back({topic, force, static_cast<bool>(execute)});
        // Acts like a player who accepts the offered action at once, so a test can count that the
        // callback arrived and ran.
        if (execute) execute();
    }
    void UpdateInfoPanel() override { ++infoPanelUpdates; }

    std::vector<Shown> shown;
    int infoPanelUpdates = 0;
};

class TutorialManagerTest : public testing::Test {
  protected:
    Testing::MemorySettings settings;
    RecordingScreen screen;
};

// The id text is "Topic_" and the enum's number, so ActionBuildFarm becomes Topic_2120. Marking it
// twice stores it once, and the text keeps the order of marking. Renumbering a topic would lose
// what players have already seen.
TEST_F(TutorialManagerTest, MarksATopicSeenOnceUnderItsIdText) {
    EXPECT_EQ(TutorialManager::GetIdForTopic(TopicId::ActionBuildWoodcutter), "Topic_2100");
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(TopicId::ActionBuildFarm));
    TutorialManager::MarkTutorialSeen(TopicId::ActionBuildFarm);
    TutorialManager::MarkTutorialSeen(TopicId::ActionBuildFarm);
    TutorialManager::MarkTutorialSeen(TopicId::EndTurn);
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::ActionBuildFarm));
    EXPECT_EQ(settings.Values["TutorialsSeen"], "Topic_2120,Topic_1300");

    // The list is read back from the store, not only from memory.
    TutorialManager::ForgetCache();
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::EndTurn));
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(TopicId::Research));
}

// Empty entries between commas are tolerated but never match, so an empty id is not seen. Marking
// a topic appends to the stored text as it stands and does not tidy it.
TEST_F(TutorialManagerTest, ReadsStoredListsWithEmptyEntries) {
    settings.Values["TutorialsSeen"] = ",Topic_2100,,Topic_1100";
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::ActionBuildWoodcutter));
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::Research));
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(std::string()));
    TutorialManager::MarkTutorialSeen(TopicId::EndTurn);
    EXPECT_EQ(settings.Values["TutorialsSeen"], ",Topic_2100,,Topic_1100,Topic_1300");
}

// Even a forced call shows nothing for None, and neither call creates an entry in the store.
TEST_F(TutorialManagerTest, NoneIsAlwaysSeenAndNeverShown) {
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::None));
    TutorialManager::ShowTutorial(TopicId::None, true, nullptr);
    EXPECT_TRUE(screen.shown.empty());
    EXPECT_FALSE(settings.Values.contains("TutorialsSeen"));
}

TEST_F(TutorialManagerTest, ShowingMarksTheTopicSeenAndOffersTheAction) {
    int executed = 0;
    TutorialManager::ShowTutorial(TopicId::ActionBuildFarm, false, [&] { ++executed; });
    EXPECT_EQ(screen.shown, (std::vector<Shown>{{TopicId::ActionBuildFarm, false, true}}));
    // The recording screen runs the callback once, so a total of one also shows that the manager
    // does not run it itself.
    EXPECT_EQ(executed, 1);
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::ActionBuildFarm));
}

// While tutorials are off, topics and actions alike report as seen, which keeps callers from
// offering them. Marking then writes nothing, so the list still tells what was really seen once
// tutorials are on again.
TEST_F(TutorialManagerTest, SwitchedOffEverythingCountsAsSeenAndOnlyForcedCallsShow) {
    TutorialManager::DisableTutorial();
    EXPECT_EQ(settings.Ints["TutorialsDisabled"], 1);
    EXPECT_EQ(screen.infoPanelUpdates, 1);
    EXPECT_TRUE(TutorialManager::TutorialsDisabled());
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::ActionBuildFarm));
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(Actions::ActionId::EndTurn));

    TutorialManager::MarkTutorialSeen(TopicId::ActionBuildFarm);
    TutorialManager::ShowTutorial(TopicId::Research, false, nullptr);
    EXPECT_TRUE(screen.shown.empty());
    TutorialManager::ShowTutorial(TopicId::Research, true, nullptr);
    EXPECT_EQ(screen.shown, (std::vector<Shown>{{TopicId::Research, true, false}}));
    EXPECT_FALSE(settings.Values.contains("TutorialsSeen"));  // a forced call marks nothing while off
}

TEST_F(TutorialManagerTest, ResetSwitchesTutorialsOnAndForgetsEverySeenTopic) {
    TutorialManager::MarkTutorialSeen(TopicId::GuideChapter1);
    TutorialManager::DisableTutorial();
    TutorialManager::ResetTutorial();
    EXPECT_EQ(settings.Ints["TutorialsDisabled"], 0);
    EXPECT_EQ(settings.Values["TutorialsSeen"], "");
    // One update comes from switching off and one from the reset, since both change what the panel
    // may offer.
    EXPECT_EQ(screen.infoPanelUpdates, 2);
    EXPECT_FALSE(TutorialManager::TutorialsDisabled());
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(TopicId::GuideChapter1));
}

// The same key may hold a number or a text. A text counts as off when it reads as a number other
// than zero, so "2" disables tutorials, while "0" and the unreadable "yes" leave them on.
TEST_F(TutorialManagerTest, TheSwitchReadsAsAWholeNumberOrAsTheTextOfAnEarlierBuild) {
    struct Case {
        std::optional<int> Stored;
        std::optional<std::string> StoredText;
        bool Disabled;
    };
    const Case cases[] = {
        {1, std::nullopt, true}, {0, std::nullopt, false}, {std::nullopt, "2", true},
        {std::nullopt, "0", false}, {std::nullopt, "yes", false},  // no number reads as on
    };
    for (const Case& test : cases) {
        // Both stores are emptied because a number left from an earlier case could hide the text
        // under test. The cache is dropped afterwards so that the next read goes to the store.
        settings.Values.clear();
        settings.Ints.clear();
        if (test.Stored) settings.SetInt("TutorialsDisabled", *test.Stored);
        if (test.StoredText) settings.SetString("TutorialsDisabled", *test.StoredText);
        TutorialManager::ForgetCache();
        EXPECT_EQ(TutorialManager::TutorialsDisabled(), test.Disabled) << test.StoredText.value_or("int");
    }
}

// Without an action object there is no topic to look up, so the action is treated like None: it
// counts as seen, and even a forced call shows nothing.
TEST_F(TutorialManagerTest, AnActionWithoutAnActionObjectHasNoTopic) {
    // 667, the repeated archer training, is registered under no action object.
    const auto repeatedArcher = static_cast<Actions::ActionId>(667);
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(repeatedArcher));
    TutorialManager::ShowTutorial(repeatedArcher, true, nullptr);
    EXPECT_TRUE(screen.shown.empty());
}

TEST_F(TutorialManagerTest, AnActionFollowsItsTopic) {
    const TopicId topic = Actions::ActionProvider::Get(Actions::ActionId::BuildGrainfield).TutorialId();
    // Guards the rest of the test: with None as its topic the action would count as seen from the
    // start and nothing would be shown.
    ASSERT_NE(topic, TopicId::None);
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(Actions::ActionId::BuildGrainfield));
    TutorialManager::ShowTutorial(Actions::ActionId::BuildGrainfield, false, nullptr);
    EXPECT_EQ(screen.shown, (std::vector<Shown>{{topic, false, false}}));
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(Actions::ActionId::BuildGrainfield));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Tutorial
