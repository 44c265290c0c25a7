/*
 * Posts the actions that change or explore land, and the trade, and checks stock, tile, sounds and
 * screen calls after each one. The tests with several cases run them in a loop within one fixture,
 * so the recorded sounds and calls have to be cleared between cases. The same actions are also run
 * on the second seat's turn, where the tile still changes and the cost is still taken but nothing
 * is played or shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/ActionBoardHooks.h"
#include "rules/Actions/ActionScenario.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Audio::AudioId;

// Counts the area updates the grid controller is asked for.
class CountingBoard final : public Logic::Actions::ActionBoardHooks {
  public:
    // The object puts itself in as the board hook and its destructor takes it out, so its scope is
    // the time in which updates are counted. Two of them must not overlap, since the first to go
    // would remove the hook of the other.
    CountingBoard() { Install(this); }
    ~CountingBoard() override { Install(nullptr); }
    void UpdateAreas() override { ++areaUpdates; }
    int areaUpdates = 0;
};

class LandActionsTest : public ActionScenario {
  protected:
    // The recorders keep adding entries through a whole test, so each case of a loop has to start
    // by emptying them, or its exact comparisons would see the entries of the case before.
    void ClearRecords() {
        services.Effects.clear();
        screen.Calls.clear();
    }
};

TEST_F(LandActionsTest, PlantingAndClearingForestChangeTheTileAndPlayTheirSoundAndEffect) {
    struct Case {
        ActionId action;
        TileTypeId from, to;
        AudioId sound;
        const char* effect;
        ResourcesAmount stockAfter;  // from 15 food and nothing else
    };
    const Case cases[] = {
        {ActionId::PlantForest,
         TileTypeId::Grassland,
         TileTypeId::Forest,
         AudioId::PlantForest,
         "PlayEffect ForestGrowing",
         {0, 0, 0, 0}},
        // The negative wood cost is wood received.
        {ActionId::ClearForest,
         TileTypeId::Forest,
         TileTypeId::Grassland,
         AudioId::ClearForest,
         "PlayEffect ForestClearing",
         {0, 15, 0, 0}},
    };
    for (const Case& c : cases) {
        ClearRecords();
        TileInfo& tile = Place(2, 2, c.from);
        // The tile is made visible to seat 0 before the post, because the case expects its effect
        // to be shown.
        tile.SetVisibility(&Seat(0));
        Seat(0).SetResourcesAmount({15, 0, 0, 0});
        Post(c.action, &tile);
        // Both actions take the 15 food. Planting leaves nothing, while clearing has a wood cost
        // of -15, so the wood goes from 0 to 0 - (-15) = 15.
        EXPECT_EQ(Seat(0).ResourcesAmount(), c.stockAfter) << *EnumName(c.action);
        EXPECT_EQ(tile.TileType(), &Type(c.to)) << *EnumName(c.action);
        // The whole list is compared, so a second sound would fail here as well as a wrong one.
        EXPECT_EQ(services.Effects, std::vector{c.sound}) << *EnumName(c.action);
        EXPECT_EQ(screen.Calls, std::vector<std::string>{c.effect}) << *EnumName(c.action);
    }
}

TEST_F(LandActionsTest, AComputerPlayersForestIsNeitherHeardNorSeenEvenOnAVisibleTile) {
    PlayAsSecondSeat();
    TileInfo& tile = Place(2, 2, TileTypeId::Grassland, 1);
    // With the tile visible to seat 0, a hidden tile cannot be the reason for the silence; what
    // remains is whose turn it is.
    tile.SetVisibility(&Seat(0));
    Post(ActionId::PlantForest, &tile);
    EXPECT_EQ(tile.TileType(), &Type(TileTypeId::Forest));
    // The seat was given no stock, and posting does not ask whether the price can be met: 0 - 15
    // leaves a debt of 15 food.
    EXPECT_EQ(Seat(1).ResourcesAmount(), (ResourcesAmount{-15, 0, 0, 0}));
    EXPECT_TRUE(services.Effects.empty());
    EXPECT_TRUE(screen.Calls.empty());
}

TEST_F(LandActionsTest, AGeologistExploresOnlyUnexploredMountainsAndTheAreasAreUpdatedEveryTime) {
    struct Case {
        TileTypeId from, to;
        std::vector<AudioId> sounds;
    };
    const Case cases[] = {
        {TileTypeId::MountainStoneUnexplored, TileTypeId::MountainStone, {AudioId::SendGeologistGranite}},
        {TileTypeId::MountainGoldUnexplored, TileTypeId::MountainGold, {AudioId::SendGeologistGold}},
        {TileTypeId::MountainUnexplored, TileTypeId::Mountain, {AudioId::SendGeologistNothing}},
        {TileTypeId::Grassland, TileTypeId::Grassland, {}},  // costs, plays nothing, changes nothing
        {TileTypeId::MountainGold, TileTypeId::MountainGold, {}},
    };
    for (const Case& c : cases) {
        ClearRecords();
        // A new counter for each case starts at zero and is removed at the end of the round, so
        // the count below belongs to a single post.
        CountingBoard board;
        TileInfo& tile = Place(2, 2, c.from);
        Seat(0).SetResourcesAmount({5, 0, 0, 0});
        Post(ActionId::SendGeologist, &tile);
        EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero) << *EnumName(c.from);
        EXPECT_EQ(tile.TileType(), &Type(c.to)) << *EnumName(c.from);
        EXPECT_EQ(services.Effects, c.sounds) << *EnumName(c.from);
        // One update is expected even where the tile stays as it was, as with grassland or a
        // mountain already explored.
        EXPECT_EQ(board.areaUpdates, 1) << *EnumName(c.from);
    }
}

TEST_F(LandActionsTest, AComputerPlayersGeologistIsSilent) {
    PlayAsSecondSeat();
    TileInfo& tile = Place(2, 2, TileTypeId::MountainGoldUnexplored, 1);
    Post(ActionId::SendGeologist, &tile);
    EXPECT_EQ(tile.TileType(), &Type(TileTypeId::MountainGold));
    EXPECT_TRUE(services.Effects.empty());
}

TEST_F(LandActionsTest, AScoutRevealsTheTileAndItsNeighboursForTheCurrentPlayer) {
    struct Case {
        int seat;
        int column, row;
        std::size_t neighbors;
        std::vector<AudioId> sounds;
    };
    // Inside the board; and at its corner, where only the existing neighbours are revealed, on a computer
    // player's silent turn.
    const Case cases[] = {{0, 2, 2, 6, {AudioId::SendScout}}, {1, 0, 0, 3, {}}};
    for (const Case& c : cases) {
        ClearRecords();
        // The turn is handed over directly, so that one loop can cover both seats.
        Logic::Game::Current().CurrentPlayer = &Seat(c.seat);
        Seat(c.seat).SetResourcesAmount({15, 0, 0, 0});
        TileInfo& tile = At(c.column, c.row);
        Post(ActionId::SendScout, &tile);

        EXPECT_EQ(Seat(c.seat).ResourcesAmount(), ResourcesAmount::Zero) << c.seat;
        EXPECT_EQ(services.Effects, c.sounds) << c.seat;
        // Visibility is kept per player, so the tiles revealed to seat 0 in the first case do not
        // count for seat 1 in the second. The scouted tile adds one to its neighbours: 7 tiles
        // inside the board, 4 at its corner.
        const auto revealed =
            std::ranges::count_if(grid->Tiles(), [&](TileInfo* t) { return t->IsVisibleTo(&Seat(c.seat)); });
        EXPECT_EQ(static_cast<std::size_t>(revealed), c.neighbors + 1) << c.seat;
        EXPECT_TRUE(tile.IsVisibleTo(&Seat(c.seat))) << c.seat;
        // The count above rules out extra tiles; this loop makes sure that the right ones were
        // revealed.
        for (TileInfo* neighbor : tile.Neighbors())
            EXPECT_TRUE(neighbor->IsVisibleTo(&Seat(c.seat))) << c.seat;
    }
}

TEST_F(LandActionsTest, ATradeAddsItsAmountsWhateverTheStock) {
    Seat(0).SetResourcesAmount({10, 0, 3, 999999995});
    Logic::Actions::ActionInfo info;
    info.TradeAmount = {-30, 10, 0, 20};
    // Run through the provider instead of Post, because a trade needs its amounts in the info and
    // has no tile.
    Logic::Actions::ActionProvider::Get(ActionId::Trade).Execute(info);
    // Food goes into debt, gold stops at the cap.
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{-20, 10, 3, ResourcesAmount::MaxAmount}));
    EXPECT_EQ(screen.Calls, std::vector<std::string>{"UpdateTradePanel"});
}

TEST_F(LandActionsTest, TileActionsPostedWithoutATileFailBeforePaying) {
    Seat(0).SetResourcesAmount({50, 50, 50, 50});
    for (const ActionId id : {ActionId::PlantForest, ActionId::ClearForest, ActionId::SendGeologist,
                              ActionId::SendScout, ActionId::Infiltrate})
        EXPECT_THROW(Post(id, nullptr), std::invalid_argument) << *EnumName(id);
    // Checked once after all five failures: had any of them paid before looking at its tile, some
    // amount would differ from 50.
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{50, 50, 50, 50}));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
