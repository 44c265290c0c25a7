/*
 * Checks that a game ends exactly once and with the right ranking, whichever way its end comes
 * about. A real controller works on the game's own tile types, and a subscription to GameEnded
 * counts the ends. Play seats the players and sets up the board, and Destroy then removes a
 * headquarters to cause a defeat. Domination gets the closest look, because its end can be noticed
 * by a defeat as well as by a territory update, and one such update can run inside another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardText.h"
#include "board/GridController.h"
#include "board/ResearchProvider.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeProvider.h"
#include "core/services/ResourcesFolder.h"
#include "fixtures/TestPlayerController.h"
#include "rules/ActionProvider.h"
#include "rules/CaptureThePortalGameType.h"
#include "rules/DominationGameType.h"
#include "rules/FixedGameType.h"
#include "rules/GameInstance.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using GameInfos::GameTypes::CaptureThePortalGameType;
using GameInfos::GameTypes::DominationGameType;
using GameInfos::GameTypes::FixedGameType;
using GameInfos::GameTypes::GameType;
using GameInfos::GameTypes::RankEntry;
using Testing::BoardText;
using Tiles::TileTypeId;

// A running game on a hand-drawn board of the game's own tile types, counting its ends.
class GameEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResourcesFolder::SetPath(KESTRUNE_ASSETS_DIR);
        // The catalogues are static, so they are emptied once the assets path is set and again in
        // TearDown. Otherwise types loaded by one test would carry over into the next.
        ResetCatalogues();
        Game::RegisterState(&game_);
        controller_ = std::make_unique<GridController>();
        ended_ = game_.GameEnded.Subscribe([this](GameInstance&) { ++ends_; });
    }
    void TearDown() override {
        controller_.reset();
        Game::RegisterState(nullptr);
        ResetCatalogues();
        ResourcesFolder::ResetPath();
    }
    static void ResetCatalogues() {
        Tiles::TileTypeProvider::Reset();
        Research::ResearchProvider::Reset();
        Assets::Scripts::Logic::Units::UnitTypeProvider::Reset();
    }

    // The order matters: the board text refers to the seats by number, so they must exist before
    // it is parsed. The game type has to be in place too, since the ownership update at the end
    // can already finish the game.
    void Play(std::unique_ptr<GameType> type, const std::vector<std::string>& kinds, const char* board) {
        game_.GameType = std::move(type);
        for (const std::string& kind : kinds) {
            game_.Players.push_back(std::make_unique<Player>());
            game_.Players.back()->Index = static_cast<int>(game_.Players.size()) - 1;
            game_.Players.back()->Controller = Testing::MakeController(kind);
        }
        game_.CurrentPlayer = game_.DisplayPlayer = game_.Players.front().get();
        controller_->SetGrid(BoardText::Parse(board, game_.Players));
        controller_->UpdateOwnership();
    }
    TileInfo& At(int column, int row) { return *controller_->Grid()->GetTileAt(column, row); }
    Player* Seat(int index) { return game_.Players.at(static_cast<std::size_t>(index)).get(); }
    // As a catapult or a demolition does it.
    void Destroy(TileInfo& tile) {
        UpdateNotify notify;
        controller_->RemoveBuilding(tile, notify);
        controller_->ApplyUpdateNotify(notify);
    }

    // Members are destroyed in reverse order, so the subscription is released before the game
    // whose event it listens to.
    GameInstance game_;
    std::unique_ptr<GridController> controller_;
    Subscription ended_;
    int ends_ = 0;
};

TEST_F(GameEndTest, AGameEndsOnceWithItsResult) {
    Play(std::make_unique<FixedGameType>(), {"Local", "AI"}, "G. G. G. G.\nG. H0 H1 G.\nG. G. G. G.");
    game_.EndGame();
    EXPECT_TRUE(game_.IsFinished);
    EXPECT_EQ(game_.GameType->Result.Ranking.size(), 2u);
    // Emptied on purpose: if the second EndGame ranked the players again, the list would fill up
    // and show it.
    game_.GameType->Result.Ranking.clear();
    game_.EndGame();
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(game_.GameType->Result.Ranking.empty());  // not ranked again
}

TEST_F(GameEndTest, ANestedTerritoryUpdateEndsADominationGameOnce) {
    // Seat 0's fisherman lies in seat 1's land: its removal runs a second ownership update inside the first.
    Play(std::make_unique<DominationGameType>(), {"Local", "AI"}, R"(
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
        G. H1 G. G. G. G. G.
        G. G. G. G. G. G. G.
        G. G. G. G. G. G. G.
    )");
    EXPECT_EQ(ends_, 1);  // seat 1 holds all the land from the start
    // Play has already ended this game, and a finished game does not end twice. Flag and counter
    // are put back so that the next update can end it afresh.
    game_.IsFinished = false;
    ends_ = 0;
    At(2, 2).SetTileType(&Tiles::TileTypeProvider::Get(TileTypeId::Fisherman));
    At(2, 2).SetOwner(Seat(0));
    controller_->UpdateOwnership();
    // Grassland here proves that the fisherman was removed, so the single end below was counted
    // with the nested update having run.
    EXPECT_EQ(At(2, 2).TileType()->Id, TileTypeId::Grassland);
    EXPECT_EQ(ends_, 1);
}

TEST_F(GameEndTest, ADefeatFollowedByItsTerritoryUpdateEndsTheGameOnce) {
    Play(std::make_unique<DominationGameType>(), {"Local", "AI"}, R"(
        G. G. G. G. G. G. G. G. G. G.
        G. G. G. G. G. G. G. G. G. G.
        G. H0 B0 G. G. G. G. G. H1 G.
        G. G. G. G. G. G. G. G. G. G.
        G. G. G. G. G. G. G. G. G. G.
    )");
    // Both seats hold land, so nobody dominates yet. Without this check, the single end counted
    // below could stem from the setup.
    ASSERT_EQ(ends_, 0);
    Destroy(At(1, 2));  // the person's headquarters: the defeat ends it, its territory update would again
    EXPECT_TRUE(Seat(0)->Defeated);
    EXPECT_EQ(ends_, 1);
}

TEST_F(GameEndTest, ADefeatedPlayerIsRankedWithoutItsFormerLand) {
    // The computer's land is far larger, but it has only farms and tents besides its headquarters, so
    // nothing in its defeat asks for a territory update before the game ends.
    Play(std::make_unique<FixedGameType>(), {"Local", "AI"}, R"(
        G. G. G. G. G. G. G. G. G. G.
        G. G. G. G. G. G. A1 G. G. G.
        G. B0 G. G. G. G. H1 A1 G. G.
        G. G. G. G. G. G. G. G. G. G.
        G. G. G. G. G. G. G. G. G. G.
    )");
    // The lead in land has to exist beforehand, or the ranking would prove nothing. Seat 1 would
    // come first by its old territory; it comes last with 0 because its land no longer counts once
    // it is defeated.
    ASSERT_GT(GameType::Territory(*Seat(1)), GameType::Territory(*Seat(0)));
    Destroy(At(6, 2));
    ASSERT_EQ(ends_, 1);
    const std::vector<RankEntry>& ranking = game_.GameType->Result.Ranking;
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0].Player, Seat(0));
    EXPECT_EQ(ranking[1], (RankEntry{Seat(1), 0}));
}

// Nobody takes a portal here. The game ends because the only \"Local\" seat is defeated, and both
// seats are still ranked, with the surviving computer first.
TEST_F(GameEndTest, ACaptureThePortalGameEndsWithATerritoryRanking) {
    Play(std::make_unique<CaptureThePortalGameType>(), {"Local", "AI"}, R"(
        G. G. G. G. G. G. G. G.
        G. G. G. G. G. G. G. G.
        G. H0 G. G. G. G. H1 G.
        G. G. G. G. G. G. G. G.
        G. G. G. G. G. G. G. G.
    )");
    Destroy(At(1, 2));  // the only person falls
    EXPECT_EQ(ends_, 1);
    ASSERT_EQ(game_.GameType->Result.Ranking.size(), 2u);
    EXPECT_EQ(game_.GameType->Result.Ranking.front().Player, Seat(1));
}

TEST_F(GameEndTest, RefundsCostWhatTheRegisteredActionCosts) {
    const auto cost = game_.ConstructionCost(Actions::ActionId::BuildFarm);
    // The cost is optional, so it must be known to exist before the next line dereferences it.
    ASSERT_TRUE(cost.has_value());
    EXPECT_EQ(*cost, Actions::ActionProvider::Get(Actions::ActionId::BuildFarm).GetCost(nullptr));
    // An action without a construction cost gives an empty optional rather than a cost of zero,
    // and callers have to tell the two apart.
    EXPECT_FALSE(game_.ConstructionCost(Actions::ActionId::TrainArcherRepeated).has_value());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
