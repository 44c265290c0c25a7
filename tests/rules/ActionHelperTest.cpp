/*
 * Checks how ActionHelper turns a tile into a construction site. Construct works through the
 * installed ActionBoardHooks, so a recording board can watch the order of its steps, while
 * recorded services show whether the local player hears and feels it. SetupConstruction is also
 * called alone, on a tile that already has its site type. The fixture supplies a fresh game with
 * two players and a grassland tile owned by the first, who is also the current player.
 */
#include "rules/ActionHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "core/services/RecordingServices.h"
#include "rules/ActionBoardHooks.h"
#include "rules/ActionProvider.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Actions {
namespace {

using Tiles::TileTypeId;
using Tiles::TileTypeProvider;

// Stands in for the grid controller and records what building asks of it.
class RecordingBoard final : public ActionBoardHooks {
  public:
    // Construct takes no board argument, so the board registers itself for as long as it lives.
    // The destructor hands back nullptr because the object is local to a test and must not be
    // called once it is gone.
    RecordingBoard() { Install(this); }
    ~RecordingBoard() override { Install(nullptr); }
    // Logs first, then forwards to the base so that the tile really changes type; UpdateAreas just
    // logs.
    void SetTileType(TileInfo& tile, const Tiles::TileType& type) override {
        calls.push_back("SetTileType " + std::string(*EnumName(type.Id)));
        ActionBoardHooks::SetTileType(tile, type);
    }
    void UpdateAreas() override { calls.push_back("UpdateAreas work " + std::to_string(tileWork())); }
    std::vector<std::string> calls;
    // Evaluated at the moment UpdateAreas runs, which lets a test see how far the tile has got by
    // that step.
    std::function<double()> tileWork = [] { return 0.0; };
};

class ActionHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Game::Reset();
        GameInstance& game = Game::Current();
        game.Players.push_back(std::make_unique<Player>());
        game.Players.push_back(std::make_unique<Player>());
        game.CurrentPlayer = game.Players[0].get();
        tile.SetTileType(&TileTypeProvider::Get(TileTypeId::Grassland));
        tile.SetOwner(game.Players[0].get());
    }
    void TearDown() override { Game::Reset(); }

    const ActionBase& farm = ActionProvider::Get(ActionId::BuildFarm);
    TileInfo tile;
};

TEST_F(ActionHelperTest, ConstructSetsTheSiteThenTheAreasThenTheWork) {
    RecordingBoard board;
    // std::to_string prints six decimals, so the entry "UpdateAreas work 0.000000" means the areas
    // were updated before the site got its work.
    board.tileWork = [this] { return tile.TotalWork().ToDouble(); };
    ActionHelper::Construct(tile, TileTypeId::FarmConstructing, farm);

    EXPECT_EQ(board.calls,
              (std::vector<std::string>{"SetTileType FarmConstructing", "UpdateAreas work 0.000000"}));
    EXPECT_EQ(tile.TileType(), &TileTypeProvider::Get(TileTypeId::FarmConstructing));
    const Decimal work(TileTypeProvider::Get(TileTypeId::FarmConstructing).ConstructionWork, 1);
    EXPECT_EQ(tile.TotalWork(), work);
    EXPECT_EQ(tile.RemainingWork(), work);
    EXPECT_EQ(tile.ConstructionAction(), &farm);
    EXPECT_EQ(tile.Owner(), Game::Players()[0].get());  // the tile keeps its owner
}

TEST_F(ActionHelperTest, OnlyTheDisplayedPlayersConstructionIsHeardAndFelt) {
    struct Case {
        int display;  // seat shown; -1 for none
        bool heard;
    };
    // Seat 0 is the current player in each row. The services are new per row, so no recorded
    // effect carries over, and the tile goes back to grassland because the row before left it a
    // site.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{-1, false}}) {
        RecordingServices services;
        Game::SetDisplayPlayer(c.display < 0 ? nullptr : Game::Players()[c.display].get());
        tile.SetTileType(&TileTypeProvider::Get(TileTypeId::Grassland));
        ActionHelper::Construct(tile, TileTypeId::FarmConstructing, farm);
        EXPECT_EQ(services.Effects,
                  c.heard ? std::vector{Audio::AudioId::StartBuilding} : std::vector<Audio::AudioId>{})
            << c.display;
        EXPECT_EQ(services.Feedback,
                  c.heard ? std::vector{FeedbackId::PlaceBuilding} : std::vector<FeedbackId>{})
            << c.display;
    }
}

TEST_F(ActionHelperTest, SetupConstructionTakesTheWorkOfTheTypeTheTileHasNow) {
    // The type goes on first: SetupConstruction receives just the tile and the action, and takes
    // the work from the tile's type.
    tile.SetTileType(&TileTypeProvider::Get(TileTypeId::ExpeditionConstructing));
    const ActionBase& start = ActionProvider::Get(ActionId::StartExpeditionDirect);
    ActionHelper::SetupConstruction(tile, start);
    const Decimal work(TileTypeProvider::Get(TileTypeId::ExpeditionConstructing).ConstructionWork, 1);
    EXPECT_EQ(tile.TotalWork(), work);
    EXPECT_EQ(tile.RemainingWork(), work);
    // The record saves the member name of the action that started it.
    EXPECT_EQ(tile.ConstructionActionId, ActionId::StartExpeditionDirect);
    EXPECT_EQ(tile.ConstructionAction(), &start);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Actions
