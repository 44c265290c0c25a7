// Every chapter after the guided ones can be won: a computer player plays the person's seat, helped by a few
// rules of a person who knows the goal (push the border towards the portal, open the mines, staff them),
// and once the portal is its own it saves up for the threshold and enters, all within the chapter's limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "ai/AiPlayerController.h"
#include "board/AreaManager.h"
#include "board/GridController.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "campaign/CampaignHelper.h"
#include "campaign/CampaignScreen.h"
#include "campaign/MemorySettings.h"
#include "campaign/StoryEventCheck.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"
#include "rules/CampaignGameType.h"
#include "rules/GameFlowFixture.h"
#include "rules/LocalPlayerController.h"

namespace Tremvoll::Kestrune::Logic::Campaign {
namespace {

using Actions::ActionId;
using GameInfos::GameTypes::CampaignGameType;
using Tiles::TileTypeId;

struct ChapterCase {
    int Chapter;
    int RoundLimit;
};

std::string Describe(const ResourcesAmount& a) {
    return std::to_string(a.Food) + "/" + std::to_string(a.Wood) + "/" + std::to_string(a.Stone) + "/" +
           std::to_string(a.Gold);
}

class ChapterWinTest : public Testing::GameFlowTest, public ::testing::WithParamInterface<ChapterCase> {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        Tiles::TileTypeProvider::Load();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Load();
        Ai::AiPlayerController::Install();
        CampaignHelper::Reset();
        StoryEventCheck::Install();
        brain_.Persona = Ai::PersonaId::BalancedStrong;
    }
    void TearDown() override {
        CampaignGameType::SetEventCheck(nullptr);
        CampaignHelper::Reset();
        GameFlowTest::TearDown();
    }

    Player& Person() { return *Game().Players.front(); }
    const std::vector<TileInfo*>& Tiles() { return Game().GridController->Grid()->Tiles(); }
    bool PersonsTurn() {
        return Game().CurrentPlayer == &Person() &&
               dynamic_cast<const LocalPlayerController*>(Person().Controller.get());
    }
    bool Won() {
        return std::any_of(screen_.Calls.begin(), screen_.Calls.end(),
                           [](const std::string& call) { return call.rfind("ShowChapterEnd", 0) == 0; });
    }
    bool Owns(const TileInfo& tile) { return tile.Owner() == &Person(); }
    static bool Is(const TileInfo& tile, TileTypeId type) {
        return tile.TileType() && tile.TileType()->Id == type;
    }
    bool Has(TileTypeId type) {
        return std::any_of(Tiles().begin(), Tiles().end(),
                           [&](const TileInfo* tile) { return Owns(*tile) && Is(*tile, type); });
    }

    // As the action buttons judge it: shown, enabled, and within the stock (the portal's threshold is only
    // asked, never paid).
    bool Offered(TileInfo* tile, ActionId action) {
        const auto actions = Game::GetAvailableActions(tile);
        return actions[action].Shown && actions[action].Enabled &&
               Person().ResourcesAmount().CanSatisfy(Actions::ActionProvider::Get(action).GetCost(tile));
    }
    void Do(ActionId action, TileInfo* tile) {
        Actions::ActionInfo info;
        info.Tile = tile;
        Game::ExecuteAction(action, &info);
    }
    // On the first own tile that offers it.
    bool DoWhereOffered(ActionId action) {
        for (TileInfo* tile : Tiles())
            if (Owns(*tile) && Offered(tile, action)) {
                Do(action, tile);
                return true;
            }
        return false;
    }

    // A barracks on the own tile nearest the portal, when that comes closer than every territory building of
    // the person's.
    bool PushTowardsPortal() {
        const auto portal = std::find_if(Tiles().begin(), Tiles().end(),
                                         [](const TileInfo* tile) { return Is(*tile, TileTypeId::Portal); });
        if (portal == Tiles().end()) return false;
        int reached = INT_MAX;
        int nearest = INT_MAX;
        TileInfo* site = nullptr;
        for (TileInfo* tile : Tiles()) {
            if (!Owns(*tile) || !tile->TileType()) continue;
            const int distance = MapGrid::GetDistance(*tile, **portal);
            if (tile->TileType()->IsTerritoryBuilding) reached = std::min(reached, distance);
            if (distance < nearest && Offered(tile, ActionId::BuildBarracks)) {
                site = tile;
                nearest = distance;
            }
        }
        if (!site || nearest >= reached) return false;
        Do(ActionId::BuildBarracks, site);
        return true;
    }

    // One action of the person's turn; false once the turn ended.
    bool PlayPersonsStep() {
        if (Has(TileTypeId::Portal)) {
            if (DoWhereOffered(ActionId::EnterPortal)) return false;
        }
        // Mines first: gold is what the computer player's plans come to last, and every threshold asks for it.
        if (DoWhereOffered(ActionId::SendGeologist) || DoWhereOffered(ActionId::BuildGoldMine) ||
            DoWhereOffered(ActionId::BuildStoneMine))
            return true;
        // Workers for the mines: a new tent whenever every worker is taken and none is going up.
        if (Person().CurrentPopulation() >= Person().MaximumPopulation() && !Has(TileTypeId::TentConstructing) &&
            DoWhereOffered(ActionId::BuildTent))
            return true;
        // Holding the portal, the person only saves up, keeping the economy as the computer player would.
        if (Has(TileTypeId::Portal)) {
            if (brain_.PassedControl) {
                brain_.PassedControl = false;
                Ai::AiPlayerController::CheckEconomy(Person(), Game().GridController->AreaManager());
            }
            Do(ActionId::EndTurn, nullptr);
            return false;
        }
        if (PushTowardsPortal()) return true;
        brain_.OnGainControl();
        const std::optional<ActionId> action = brain_.NextAction;
        const auto info = brain_.NextActionInfo;
        brain_.NextAction.reset();
        brain_.NextActionInfo.reset();
        if (!action) return true;  // it reserved resources for a plan and is asked again
        Actions::ActionInfo none;
        Game::ExecuteAction(*action, info ? info.get() : &none);
        return *action != ActionId::EndTurn;
    }

    Testing::MemorySettings settings_;
    Testing::CampaignScreen screen_;
    GameManager manager_;
    Ai::AiPlayerController brain_;
};

TEST_P(ChapterWinTest, IsWonWithinItsRoundLimit) {
    const auto [chapter, limit] = GetParam();
    Game::Start(CampaignHelper::GetChapter(chapter)->Game);
    manager_.Start();
    const auto* type = dynamic_cast<const CampaignGameType*>(Game().GameType.get());
    ASSERT_NE(type, nullptr);

    for (int frames = 0; !Won() && Game().CurrentRound <= limit; ++frames) {
        ASSERT_LT(frames, 2'000'000) << "the game stands still in round " << Game().CurrentRound;
        if (!PersonsTurn()) {
            manager_.Step();
            continue;
        }
        brain_.PassedControl = true;
        for (int actions = 0; PlayPersonsStep(); ++actions)
            ASSERT_LT(actions, 1000) << "the person's turn never ends in round " << Game().CurrentRound;
    }
    ASSERT_TRUE(Won()) << "not won by round " << limit << "; the person has "
                       << Describe(Person().ResourcesAmount()) << ", gaining " << Describe(Person().ResourcesGain())
                       << (Has(TileTypeId::Portal) ? ", and holds the portal" : ", and has not reached the portal");
    EXPECT_FALSE(Person().Defeated);
    if (chapter == CampaignHelper::Epilogue) {
        // Its last event ends the campaign at once.
        EXPECT_EQ(screen_.Calls.front(), "ShowChapterEnd 12,15");
        return;
    }
    EXPECT_TRUE(type->IsWon);
    EXPECT_TRUE(Game().IsFinished);
    EXPECT_EQ(screen_.Calls.size(), 1u);
}

// Each limit leaves the player some ten to fifteen rounds to spare.
INSTANTIATE_TEST_SUITE_P(EveryLaterChapter, ChapterWinTest,
                         ::testing::Values(ChapterCase{3, 60}, ChapterCase{4, 60}, ChapterCase{5, 70},
                                           ChapterCase{6, 60}, ChapterCase{7, 75}, ChapterCase{8, 110},
                                           ChapterCase{CampaignHelper::Epilogue, 1}),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param.Chapter); });

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Campaign
