// A bot plays the guided chapters by doing exactly what each current step asks for, as a person would with
// the screen: it selects the step's tiles and tabs, presses its buttons and ends turns. Each goal must be
// there to reach when its step becomes current.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ai/AiPlayerController.h"
#include "board/GridController.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "campaign/CampaignHelper.h"
#include "campaign/CampaignScreen.h"
#include "campaign/MemorySettings.h"
#include "campaign/PortalPlayer.h"
#include "campaign/StoryEventCheck.h"
#include "campaign/TutorialManager.h"
#include "campaign/guide/GuideManager.h"
#include "campaign/guide/GuideScreen.h"
#include "rules/ActionInfo.h"
#include "rules/AttackHelper.h"
#include "rules/CampaignGameType.h"
#include "rules/GameFlowFixture.h"
#include "rules/LocalPlayerController.h"

namespace Tremvoll::Kestrune::Logic::Guide {
namespace {

using Actions::ActionId;

// The screen as the guide sees it: the selection and tabs the bot set, a clock the bot moves.
class BotScreen : public GuideScreen {
  public:
    // Destroying a screen installs null, so a second BotScreen alive at the same time would lose
    // its place as well.
    BotScreen() { Install(this); }
    ~BotScreen() override { Install(nullptr); }
    TileInfo* SelectedTile() const override { return Selected; }
    TabId SelectedContextTab() const override { return ContextTab; }
    void HighlightTiles(const std::vector<TileInfo*>& tiles) override { Hinted = tiles; }
    void MoveCamera(TileInfo& tile) override { Camera = &tile; }
    // The answer is given inside the call itself, so the guide has already reacted when AskSkip
    // returns.
    void AskSkip(std::function<void(const std::string&)> answer) override { answer(SkipAnswer); }
    double Now() const override { return Clock; }

    TileInfo* Selected = nullptr;
    TabId ContextTab = TabId::None;
    std::vector<TileInfo*> Hinted;
    TileInfo* Camera = nullptr;
    std::string SkipAnswer = "BACK";
    double Clock = 1000;
};

// Used in failure messages, in the order food, wood, stone, gold: 5 food and 10 wood read as
// "5/10/0/0".
std::string Describe(const ResourcesAmount& a) {
    return std::to_string(a.Food) + "/" + std::to_string(a.Wood) + "/" + std::to_string(a.Stone) + "/" +
           std::to_string(a.Gold);
}

class GuideBotTest : public Testing::GameFlowTest {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        Ai::AiPlayerController::Install();
        Campaign::CampaignHelper::Reset();
        Campaign::StoryEventCheck::Install();
        // The result is dropped; the call makes sure that the shared guide exists before a chapter
        // starts.
        GuideManager::Instance();
    }
    void TearDown() override {
        // The guide is one shared object, so it must be switched off here or it would still be
        // running in the next test.
        GuideManager::Instance().SetIsActive(false);
        GameInfos::GameTypes::CampaignGameType::SetEventCheck(nullptr);
        GameInfos::GameTypes::CampaignGameType::SetActivation(nullptr);
        Campaign::CampaignHelper::Reset();
        GameFlowTest::TearDown();
    }

    GuideManager& Guide() { return GuideManager::Instance(); }
    Player& Person() { return *Game().Players.front(); }
    // False as well when there is no current player or its controller is of another kind, which is
    // what keeps EndTurn stepping.
    bool PersonsTurn() {
        return Game().CurrentPlayer &&
               dynamic_cast<const LocalPlayerController*>(Game().CurrentPlayer->Controller.get());
    }

    void Start(int chapter) {
        Game::Start(Campaign::CampaignHelper::GetChapter(chapter)->Game);
        manager_.Start();
    }

    // Judges by the two flags alone; unlike PortalPlayer's check, it does not compare the stock
    // with the cost itself.
    bool Offered(TileInfo* tile, ActionId action) {
        const auto actions = Game::GetAvailableActions(tile);
        return actions[action].Shown && actions[action].Enabled;
    }

    // The guide is asked first, and a refusal leaves the selection as it was. An accepted tile
    // closes the context tab, so a tab has to be selected after its tile.
    void Select(TileInfo* tile) {
        if (Guide().HandleTileSelect(tile)) {
            screen_.Selected = tile;
            screen_.ContextTab = TabId::None;
        }
    }
    void SelectTab(TabId tab) {
        // The tab changes only after the guide has answered, so during the call the screen still
        // reports the tab that was open before.
        if (Guide().HandleTabSelect(tab, true)) screen_.ContextTab = tab;
    }
    // Every action runs on the selected tile, so callers select first. Troop counts are filled in
    // for an attack only.
    void Execute(ActionId action) {
        Actions::ActionInfo info;
        info.Tile = screen_.Selected;
        if (action == ActionId::AttackWithTroops) {
            // The attack page's counts, as its amount buttons left them.
            info.SoldiersCount = soldiers_;
            info.GeneralsCount = generals_;
            soldiers_ = generals_ = 0;  // the attack page opens again with nobody assigned
        }
        Game::ExecuteAction(action, &info);
        // Read after the action has run, so the entry tells who holds the tile once the fight is
        // settled. Without a selected tile the entry is null.
        if (action == ActionId::AttackWithTroops) attacks_.push_back(info.Tile ? info.Tile->Owner() : nullptr);
    }
    // The person ends the turn; the computer seats play theirs until it is the person's again.
    void EndTurn() {
        Execute(ActionId::EndTurn);
        // A finished game ends the wait too, as the person may get no further turn. The frame cap
        // only stops the loop and reports no failure itself.
        for (int frames = 0; !PersonsTurn() && !Game().IsFinished && frames < 1'000'000; ++frames) manager_.Step();
    }

    // The first of the tiles on which the action is offered, or none.
    TileInfo* WhereOffered(const std::vector<TileInfo*>& tiles, ActionId action) {
        // The order of the list decides between several tiles that offer the action.
        for (TileInfo* tile : tiles)
            if (Offered(tile, action)) return tile;
        return nullptr;
    }

    // Does what the current step asks for; false when its goal is not there to reach.
    ::testing::AssertionResult Follow(int index) {
        // PlayGuide has just asserted that there is a current step, so it is used without a null
        // check.
        GuideStep* step = Guide().CurrentStep();
        const std::string at = "step " + std::to_string(index + 1) + " (" + step->Type() + ")";
        if (dynamic_cast<ShowHintGuideStep*>(step)) {
            Guide().HandleGuideHintContinueButtonClick();
        } else if (auto* tile = dynamic_cast<SelectTileGuideStep*>(step)) {
            const auto tiles = Guide().TilesOf(tile->TileType, tile->SpecificTiles);
            // The next step's action decides which of the tiles is meant, as the hint tells the person.
            TileInfo* target = tiles.empty() ? nullptr : tiles.front();
            // Looks past tab steps to the first step of another kind and stops there. For the
            // steps tile, tab, action, the action is tried on each candidate and the first tile
            // offering it replaces the front one. If none offers it, the front tile stays and the
            // failure appears at the action's own step.
            for (std::size_t next = index + 1; next < Guide().Steps.size(); ++next) {
                if (dynamic_cast<SelectTabGuideStep*>(Guide().Steps[next].get())) continue;
                if (auto* act = dynamic_cast<ExecuteActionGuideStep*>(Guide().Steps[next].get()))
                    if (TileInfo* offered = WhereOffered(tiles, act->Action)) target = offered;
                break;
            }
            if (!target) return ::testing::AssertionFailure() << at << ": no tile to select";
            Select(target);
        } else if (auto* tab = dynamic_cast<SelectTabGuideStep*>(step)) {
            SelectTab(tab->Tab);
        } else if (auto* act = dynamic_cast<ExecuteActionGuideStep*>(step)) {
            // Ending the turn skips the check for an offer, and goes through EndTurn so that the
            // other seats have played before the next step is followed.
            if (act->Action == ActionId::EndTurn) {
                EndTurn();
            } else {
                // An action step selects nothing, so it relies on the tile chosen by earlier
                // steps. In the message -1 means no tile or no owner, and 0 means no tile type.
                if (!Offered(screen_.Selected, act->Action))
                    return ::testing::AssertionFailure()
                           << at << ": action " << static_cast<int>(act->Action) << " is not offered on ("
                           << (screen_.Selected ? screen_.Selected->Column : -1) << ","
                           << (screen_.Selected ? screen_.Selected->Row : -1) << ") in round "
                           << Game().CurrentRound << " with " << Describe(Person().ResourcesAmount()) << ", owner "
                           << (screen_.Selected && screen_.Selected->Owner() ? screen_.Selected->Owner()->Index : -1)
                           << ", type " << (screen_.Selected && screen_.Selected->TileType() ? static_cast<int>(screen_.Selected->TileType()->Id) : 0)
                           << ", storage " << (screen_.Selected ? screen_.Selected->StorehouseDistance.ToString() : "");
                Execute(act->Action);
            }
        } else if (auto* builds = dynamic_cast<CombinedBuildGuideStep*>(step)) {
            // Takes one build per call, the first not yet completed, and then leaves the loop.
            // PlayGuide comes back for the rest, so a build wanted twice is made in two calls,
            // each with freshly judged tiles.
            for (const auto& build : builds->Builds) {
                if (build.Completed) continue;
                // A build that no tile offers fails at once; the bot does not end a turn to wait
                // for resources.
                TileInfo* target = WhereOffered(Guide().TilesOf(build.Type, build.SpecificTiles), build.Action);
                if (!target)
                    return ::testing::AssertionFailure() << at << ": nowhere to build " << static_cast<int>(build.Action)
                                                         << " in round " << Game().CurrentRound << " with "
                                                         << Describe(Person().ResourcesAmount());
                // The tile must come before the tab because Select closes the open tab.
                Select(target);
                SelectTab(TabId::ContextBuild);
                Execute(build.Action);
                break;
            }
        } else if (auto* troops = dynamic_cast<AssignTroopsGuideStep*>(step)) {
            const AttackAction button = troops->Soldiers ? AttackAction::SoldiersAll : AttackAction::GeneralsAll;
            // The count changes only when the guide lets the button through; a refused press
            // leaves the step to be tried again.
            if (Guide().HandleAttackAction(button)) {
                // Each step fills only its own count, so soldiers from one step and generals from
                // another go into the same attack, and Execute then clears both.
                const MilitaryInfo available = AttackHelper::GetAvailableMilitary(screen_.Selected, &Person());
                (troops->Soldiers ? soldiers_ : generals_) =
                    troops->Soldiers ? available.SoldiersCount : available.GeneralsCount;
            }
        } else if (dynamic_cast<EndTurnWaitGuideStep*>(step)) {
            // One turn per call; PlayGuide repeats it for as long as the step stays current.
            EndTurn();
        }
        // A step of a kind not handled above gets no input and still counts as followed;
        // PlayGuide's input limit catches the standstill.
        return ::testing::AssertionSuccess();
    }

    // Plays until the guide ends; every step must be left within a bounded number of inputs.
    void PlayGuide() {
        // Counts over the whole guide and is not reset when the step changes, so a longer script
        // uses up more of the limit.
        int inputs = 0;
        while (Guide().IsActive() && !Game().IsFinished) {
            // Taken before Follow, which may advance the guide, so that the messages name the step
            // that was followed.
            const int index = Guide().Index;
            ASSERT_NE(Guide().CurrentStep(), nullptr);
            // A failed assertion leaves PlayGuide only; the calling test goes on to its own
            // checks.
            ASSERT_TRUE(Follow(index));
            ASSERT_LT(++inputs, 2000) << "the guide stands still at step " << index + 1 << " in round "
                                      << Game().CurrentRound << " with " << Describe(Person().ResourcesAmount())
                                      << ", gaining " << Describe(Person().ResourcesGain()) << ", population "
                                      << Person().CurrentPopulation() << "/" << Person().MaximumPopulation();
        }
    }

    // Declared first, so the settings are in place before the other members are built and are
    // removed after them.
    Testing::MemorySettings settings_;
    Testing::CampaignScreen campaign_;
    BotScreen screen_;
    GameManager manager_;
    // Troops assigned by the guide's steps and waiting for the next attack.
    int soldiers_ = 0, generals_ = 0;
    std::vector<Player*> attacks_;  // the owner of the attacked tile after each attack
};

TEST_F(GuideBotTest, ChapterOneIsPlayedToThePortal) {
    Start(1);
    ASSERT_TRUE(Guide().IsActive());
    // GuideManagerTest pins the same length, so a change to the script has to be made in both
    // tests.
    EXPECT_EQ(Guide().Steps.size(), 35u);
    PlayGuide();
    EXPECT_FALSE(Guide().IsActive());
    EXPECT_TRUE(Tutorial::TutorialManager::HasSeenTutorial(Tutorial::TopicId::GuideChapter1));
    const auto* type = dynamic_cast<const GameInfos::GameTypes::CampaignGameType*>(Game().GameType.get());
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsWon);
    // Comparing the whole list also proves that the end was shown once and that nothing else was
    // recorded.
    EXPECT_EQ(campaign_.Calls, std::vector<std::string>{"ShowChapterEnd 8,3"});

    // The end-of-chapter screen's continue unlocks and starts the next chapter.
    Campaign::CampaignHelper::FinishChapter(1);
    EXPECT_EQ(Campaign::CampaignHelper::GetCurrentUnlockedChapter(), 2);
    // The stored game must equal the chapter's starting text exactly, so the next chapter begins
    // untouched.
    EXPECT_EQ(settings_.Values["ActiveGameCampaign"], Campaign::CampaignHelper::GetChapter(2)->Game);
}

TEST_F(GuideBotTest, ChapterTwoIsPlayedToThePortal) {
    Start(2);
    ASSERT_TRUE(Guide().IsActive());
    EXPECT_EQ(Guide().Steps.size(), 75u);
    PlayGuide();
    EXPECT_FALSE(Guide().IsActive());
    EXPECT_TRUE(Tutorial::TutorialManager::HasSeenTutorial(Tutorial::TopicId::GuideChapter2));
    // The soldier alone is beaten back; with the general the enemy camp falls.
    ASSERT_EQ(attacks_.size(), 2u);
    EXPECT_EQ(attacks_[0], Game().Players[1].get());
    EXPECT_EQ(attacks_[1], &Person());

    // The guide has taught everything; the person goes on north to the portal.
    const int guided = Game().CurrentRound;
    Testing::PortalPlayer person;
    // The limit is an absolute round, hence the sum: a guide that ends in round 20 lets the person
    // play through round 50. The same manager carries the running game on.
    ASSERT_TRUE(person.PlayUntil(manager_, guided + 30, [this] { return !campaign_.Calls.empty(); }));
    const auto* type = dynamic_cast<const GameInfos::GameTypes::CampaignGameType*>(Game().GameType.get());
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsWon);
    EXPECT_EQ(campaign_.Calls, std::vector<std::string>{"ShowChapterEnd 3,2"});

    Campaign::CampaignHelper::FinishChapter(2);
    EXPECT_EQ(Campaign::CampaignHelper::GetCurrentUnlockedChapter(), 3);
    EXPECT_EQ(settings_.Values["ActiveGameCampaign"], Campaign::CampaignHelper::GetChapter(3)->Game);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Guide
