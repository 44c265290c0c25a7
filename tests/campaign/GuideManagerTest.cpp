// The guide's manager and steps without a game screen: saved records, restoring, the tick, skipping and the
// inputs each kind lets through.
#include "campaign/guide/GuideManager.h"

#include <gtest/gtest.h>

#include "campaign/MemorySettings.h"
#include "campaign/TutorialManager.h"
#include "campaign/guide/GuideScreen.h"
#include "core/DataFormatError.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Guide {
namespace {

using Tutorial::TopicId;
using Tutorial::TutorialManager;

// Hand-made records and the two chapter scripts are fed to a local GuideManager, whose index,
// active flag and veil are then read back; other tests call a step's own hooks and check what they
// allow and mark. Record turns steps into the form that Set restores, so tests using it pass
// through the save format too. The installed screen supplies the clock and the answer to the skip
// question, which a test must set before the call that reads them. The game and the settings start
// afresh for each test.
class ClockScreen : public GuideScreen {
  public:
    ClockScreen() { Install(this); }
    ~ClockScreen() override { Install(nullptr); }
    double Now() const override { return Clock; }
    void AskSkip(std::function<void(const std::string&)> answer) override {
        ++Asked;
        answer(Answer);
    }
    double Clock = 100;
    std::string Answer = "BACK";
    int Asked = 0;
};

class GuideManagerTest : public ::testing::Test {
  protected:
    // Steps read the current game, such as the current player's stock, so leftovers of an earlier
    // test would change their answers.
    void SetUp() override { Game::Reset(); }
    void TearDown() override {
        guide_.SetIsActive(false);
        Game::Reset();
    }

    // Sets the tab only; a test that needs a highlight has to add it before the step goes into a
    // record.
    static std::unique_ptr<GuideStep> Tab(TabId tab) {
        auto step = std::make_unique<SelectTabGuideStep>();
        step->Tab = tab;
        return step;
    }
    static std::unique_ptr<GuideStep> Act(ActionId action) {
        auto step = std::make_unique<ExecuteActionGuideStep>();
        step->Action = action;
        return step;
    }
    static std::unique_ptr<GuideStep> Hint() { return std::make_unique<ShowHintGuideStep>(); }

    // The saved record of a running guide with these steps at the index.
    DataContainer Record(std::vector<std::unique_ptr<GuideStep>> steps, int index) {
        // The steps are taken over and die with this call; only their records live on. The index
        // is not checked against the list, which lets a test save one past its end.
        DataList records;
        for (const auto& step : steps) records.emplace_back(step->Serialize());
        return DataContainer{{"Steps", std::move(records)}, {"Index", index}, {"Active", true}};
    }

    // Settings and screen are declared before the guide, so they are installed when it is built
    // and outlive it.
    Testing::MemorySettings settings_;
    ClockScreen screen_;
    GuideManager guide_;
};

TEST_F(GuideManagerTest, TilePairsReadAndWriteAsTheirText) {
    EXPECT_EQ(ReadTilePairs("4,4;4,5"), (TilePairs{{4, 4}, {4, 5}}));
    EXPECT_EQ(WriteTilePairs({{4, 4}, {4, 5}}), "4,4;4,5");
    EXPECT_EQ(ReadTilePairs(""), TilePairs{});
    EXPECT_EQ(WriteTilePairs({}), "");
    // Empty pieces are skipped: splitting at the semicolons gives one pair and three empty texts,
    // and only the pair remains.
    EXPECT_EQ(ReadTilePairs(";12,3;;"), (TilePairs{{12, 3}}));
    // A piece without a comma is refused, not dropped like an empty one.
    EXPECT_THROW(ReadTilePairs("4;5"), DataFormatError);
}

TEST_F(GuideManagerTest, EveryStepOfBothScriptsSavesAndLoadsAsItWas) {
    for (int chapter : {1, 2}) {
        for (const auto& step : GuideManager::ChapterSteps(chapter)) {
            const DataContainer record = step->Serialize();
            const auto loaded = GuideStep::Make(record);
            ASSERT_NE(loaded, nullptr) << step->Type();
            // Compares two records, so a field is covered only if Serialize writes it.
            EXPECT_EQ(loaded->Serialize(), record) << step->Type();
        }
    }
    EXPECT_EQ(GuideManager::ChapterSteps(1).size(), 35u);
    EXPECT_EQ(GuideManager::ChapterSteps(2).size(), 75u);
    // A chapter without a script yields an empty list, not an error.
    EXPECT_TRUE(GuideManager::ChapterSteps(3).empty());
}

TEST_F(GuideManagerTest, ARecordOfAnUnknownKindIsNoStepAndOneLackingAKeyIsRefused) {
    EXPECT_EQ(GuideStep::Make(DataContainer{{"Type", "Dance"}}), nullptr);
    DataContainer record = Act(ActionId::BuildFarm)->Serialize();
    // The type is still known here, so the missing key alone causes the refusal.
    record.Remove("Veiled");
    EXPECT_THROW(GuideStep::Make(record), DataFormatError);
    // A hint record keeps its close button unless it says otherwise.
    EXPECT_TRUE(dynamic_cast<ShowHintGuideStep&>(*GuideStep::Make(Hint()->Serialize())).CanClose);
}

TEST_F(GuideManagerTest, RestoringStepsBackOverStepsThatNeedTheirPredecessors) {
    struct Case {
        int saved;
        int restored;
    };
    // A hint, a tab, an action (both need the steps before), the end of a turn (needs none), a tab.
    for (const Case c : {Case{2, 0}, Case{1, 0}, Case{3, 3}, Case{4, 3}, Case{0, 0}, Case{9, 9}}) {
        // Built anew for each case, because Record takes the steps over.
        std::vector<std::unique_ptr<GuideStep>> steps;
        steps.push_back(Hint());
        steps.push_back(Tab(TabId::ContextBuild));
        steps.push_back(Act(ActionId::BuildFarm));
        steps.push_back(Act(ActionId::EndTurn));
        steps.push_back(Tab(TabId::ContextInfo));
        // Index 2 is the farm action and 1 the tab before it, so both fall back to the hint at 0.
        // Index 4 is a tab and falls back to the turn's end at 3, which stands by itself. Index 9
        // lies past the five steps and is kept.
        guide_.Set(Record(std::move(steps), c.saved));
        EXPECT_EQ(guide_.Index, c.restored) << c.saved;
        EXPECT_TRUE(guide_.IsActive());
        // Saving again writes the restored index, not the one that was loaded.
        EXPECT_EQ(guide_.GetInfo().GetInt("Index"), c.restored);
    }
    // An index past the list answers nothing and breaks nothing.
    EXPECT_EQ(guide_.CurrentStep(), nullptr);
    EXPECT_TRUE(guide_.HandleTabSelect(TabId::ContextBuild, true));
}

TEST_F(GuideManagerTest, AnInactiveGuideSavesNothingAndLetsEverythingThrough) {
    // Chapter 3 has no script, so the guide stays off, and this must not mark another chapter's
    // guide as seen.
    guide_.InitForChapter(3);
    EXPECT_FALSE(guide_.IsActive());
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(TopicId::GuideChapter1));
    // Even an inactive guide writes all three keys, so a reader finds each of them.
    const DataContainer info = guide_.GetInfo();
    EXPECT_TRUE(info.GetList("Steps").empty());
    EXPECT_EQ(info.GetInt("Index"), 0);
    EXPECT_FALSE(info.GetBool("Active"));
    EXPECT_TRUE(guide_.HandleTileSelect(nullptr));
    EXPECT_TRUE(guide_.HandleTabSelect(TabId::ContextAttack, true));
    EXPECT_TRUE(guide_.HandleAttackAction(AttackAction::ShipsAll));
    EXPECT_TRUE(guide_.HandleActionExecuting(ActionId::EndTurn, nullptr));
    EXPECT_FALSE(guide_.VeilState().Visible);
}

TEST_F(GuideManagerTest, AChapterWhoseGuideWasSeenStartsWithoutIt) {
    TutorialManager::MarkTutorialSeen(TopicId::GuideChapter1);
    guide_.InitForChapter(1);
    EXPECT_FALSE(guide_.IsActive());
    // The seen mark counts per chapter: the first chapter's does not hold back the second's, even
    // on the same guide object.
    guide_.InitForChapter(2);
    EXPECT_TRUE(guide_.IsActive());
    EXPECT_EQ(guide_.Index, 0);
}

TEST_F(GuideManagerTest, EveryHintOffersTheSkipAndOnlySkipEndsTheGuide) {
    guide_.InitForChapter(1);
    // Two presses pass the opening hints; the assertion below stops the test if the script no
    // longer has a tile step in third place.
    guide_.HandleGuideHintContinueButtonClick();
    guide_.HandleGuideHintContinueButtonClick();
    ASSERT_EQ(guide_.CurrentStep()->Type(), "SelectTile");
    // A step past the first still offers the skip, so a goal out of reach cannot hold the game.
    EXPECT_TRUE(guide_.VeilState().ShowSkipButton);
    EXPECT_FALSE(guide_.VeilState().ShowHintButton);

    // The screen still answers "BACK" here, so the question is asked but the guide goes on.
    guide_.HandleGuideHintSkipButtonClick();
    EXPECT_TRUE(guide_.IsActive());
    screen_.Answer = "SKIP";
    guide_.HandleGuideHintSkipButtonClick();
    EXPECT_EQ(screen_.Asked, 2);
    EXPECT_FALSE(guide_.IsActive());
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::GuideChapter1));
    // Skipping in chapter one marks chapter two's guide as well, so that one will not start
    // either.
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(TopicId::GuideChapter2));
}

TEST_F(GuideManagerTest, TheStepTicksAtMostOncePerSecondAndHighlightsAfterFiveSeconds) {
    std::vector<std::unique_ptr<GuideStep>> steps;
    auto tab = Tab(TabId::ContextBuild);
    dynamic_cast<SelectTabGuideStep&>(*tab).Highlight = GuideElement::BuildTabItem;
    steps.push_back(std::move(tab));
    guide_.Set(Record(std::move(steps), 0));
    EXPECT_EQ(guide_.VeilState().Focused, GuideElement::None);
    // The guide was set at 100, so 105.0 is exactly five seconds later and still shows nothing:
    // the wait has to be exceeded, not just reached.
    for (double t : {100.0, 100.5, 101.0, 103.0, 105.0}) {
        screen_.Clock = t;
        guide_.TimerTick();
        EXPECT_EQ(guide_.VeilState().Focused, GuideElement::None) << t;
    }
    screen_.Clock = 105.2;  // the wait is over, but this tick comes too soon after the last
    guide_.TimerTick();
    EXPECT_EQ(guide_.VeilState().Focused, GuideElement::None);
    // This is 1.1 seconds after the tick at 105.0 but only 0.9 after the one refused at 105.2, so
    // a refused tick must not restart the one-second pause.
    screen_.Clock = 106.1;
    guide_.TimerTick();
    EXPECT_EQ(guide_.VeilState().Focused, GuideElement::BuildTabItem);
    EXPECT_FALSE(guide_.VeilState().Darken);
}

TEST_F(GuideManagerTest, ASelectTabStepCompletesOnItsTabOrOnTheOpenTabWhoseSecondPressItRefuses) {
    struct Case {
        TabId pressed;
        bool allowed;
        bool completes;
    };
    for (const Case c : {Case{TabId::ContextBuild, true, true}, Case{TabId::None, false, true},
                         Case{TabId::ContextAttack, false, false}}) {
        // A fresh step for each case, as a completion mark would carry over. The press of None
        // equals the open tab, so it is refused yet completes the step, while the attack tab does
        // neither.
        SelectTabGuideStep step;
        step.Tab = TabId::ContextBuild;
        // No tab is open: the selected context tab is None.
        EXPECT_EQ(step.OnTabSelect(guide_, c.pressed), c.allowed) << static_cast<int>(c.pressed);
        EXPECT_EQ(step.MarkedForCompletion, c.completes) << static_cast<int>(c.pressed);
    }
}

TEST_F(GuideManagerTest, ACombinedBuildTakesEachBuildItsCountOfTimesAndThenNoMore) {
    CombinedBuildGuideStep step;
    CombinedBuildGuideStepBuild fisherman, lumberjack;
    fisherman.Action = ActionId::BuildFisherman;
    fisherman.Count = 1;
    fisherman.Type = GuideTileType::Coast;
    lumberjack.Action = ActionId::BuildLumberjack;
    lumberjack.Count = 2;
    lumberjack.Type = GuideTileType::Forest;
    // The list takes copies, so later changes to the two builds would not reach the step.
    step.Builds = {fisherman, lumberjack};
    for (int i = 0; i < 2; ++i) {
        // Asking and counting are separate: OnActionExecuting only permits, and OnActionExecuted
        // uses up one of the count. After two lumberjacks the third is refused, though the
        // fisherman is still open.
        ASSERT_TRUE(step.OnActionExecuting(guide_, ActionId::BuildLumberjack));
        step.OnActionExecuted(guide_, ActionId::BuildLumberjack);
    }
    EXPECT_FALSE(step.OnActionExecuting(guide_, ActionId::BuildLumberjack));
    // The turn's end is not among the builds, so it is refused while the step is open.
    EXPECT_FALSE(step.OnActionExecuting(guide_, ActionId::EndTurn));
    EXPECT_FALSE(step.MarkedForCompletion);
    EXPECT_TRUE(step.OnTabSelect(guide_, TabId::ContextBuild));
    EXPECT_FALSE(step.OnTabSelect(guide_, TabId::ContextAttack));
    ASSERT_TRUE(step.OnActionExecuting(guide_, ActionId::BuildFisherman));
    step.OnActionExecuted(guide_, ActionId::BuildFisherman);
    // The mark appears only with the last open build; the finished lumberjacks alone did not set
    // it.
    EXPECT_TRUE(step.MarkedForCompletion);
}

TEST_F(GuideManagerTest, AWaitForResourcesComparesEveryResource) {
    struct Case {
        ResourcesAmount target;
        bool skipped;  // the current player's stock of a fresh game is 0 of everything
    };
    // Only gold is asked for, so a stock of 0 meets the target in the other three resources and
    // fails on this one alone.
    ResourcesAmount gold;
    gold.Gold = 10;
    for (const Case c : {Case{ResourcesAmount{}, true}, Case{gold, false}}) {
        EndTurnTillResourceGuideStep step;
        step.Resources = c.target;
        // True means that the stock already meets the target and no turn has to pass: 0 covers a
        // target of 0, but not 10 gold.
        EXPECT_EQ(step.Activate(guide_), c.skipped);
        EXPECT_FALSE(step.OnActionExecuting(guide_, ActionId::BuildFarm));
        EXPECT_TRUE(step.OnActionExecuting(guide_, ActionId::EndTurn));
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Guide
