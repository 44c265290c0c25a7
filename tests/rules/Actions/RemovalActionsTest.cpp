/*
 * Checks the two ways of taking a building off the board: stopping a site under construction and
 * demolishing. A stop returns the tile to what it was and pays back the share not yet built, while
 * demolishing a finished building clears land, owner, troops and orders without any payment. Most
 * tests first build through the real action, so that the tile knows its former ground and its
 * price. The turn of the second seat gives the same results on the board, but without sound or
 * effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/Actions/ActionScenario.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Audio::AudioId;
using UnitTypeId = Logic::UnitList::UnitTypeId;

class RemovalActionsTest : public ActionScenario {};

TEST_F(RemovalActionsTest, StoppingASiteGivesBackTheUnbuiltShareRoundedDownAndItsGround) {
    struct Case {
        const char* what;
        ActionId build;
        TileTypeId before;
        int doneTenths;  // of the work, before the stop
        ResourcesAmount refund;
    };
    const Case cases[] = {
        {"stopped in the turn it started", ActionId::BuildFarm, TileTypeId::Grassland, 0, {5, 5, 5, 0}},
        {"half built", ActionId::BuildFarm, TileTypeId::Grassland, 5, {2, 2, 2, 0}},
        // An upgrade goes back to the building it came from, not to bare ground.
        {"an upgrade half built", ActionId::UpgradeBarracks, TileTypeId::Barracks, 5, {7, 7, 7, 0}},
        {"nearly built", ActionId::UpgradeGuardtower, TileTypeId::Guardtower, 9, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        TileInfo& tile = Place(2, 2, c.before);
        Seat(0).SetResourcesAmount({100, 100, 100, 100});
        Post(c.build, &tile);
        // Leaves the undone tenths of the work: with 5 done the remaining work is 0.5 of the
        // total, with 9 done 0.1.
        tile.SetRemainingWork(tile.TotalWork() * Decimal(10 - c.doneTenths, 1));
        // Taken after the price was paid, so that the refund is measured alone.
        const ResourcesAmount afterBuilding = Seat(0).ResourcesAmount();
        Post(ActionId::StopConstruction, &tile);

        // A farm costs 5 of each of the first three resources. Half built, the share is 2.5 and
        // becomes 2; stopped at once, all 5 come back.
        EXPECT_EQ(Seat(0).ResourcesAmount(), afterBuilding + c.refund) << c.what;
        EXPECT_EQ(tile.TileType(), &Type(c.before)) << c.what;
        // The land stays with its owner after a stop, unlike after the demolition of a finished
        // building.
        EXPECT_EQ(tile.Owner(), &Seat(0)) << c.what;
    }
}

TEST_F(RemovalActionsTest, AStopOnAComputerPlayersTurnRefundsItsOwnerSilently) {
    struct Case {
        bool computerTurn;
        std::vector<AudioId> sounds;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {false, {AudioId::StopConstruction}, {"PlayEffect BuildingDestroyed"}},
        {true, {}, {}},
    };
    for (const Case& c : cases) {
        const int seat = c.computerTurn ? 1 : 0;
        Logic::Game::Current().CurrentPlayer = &Seat(seat);
        TileInfo& tile = Place(3, 3, TileTypeId::Grassland, seat);
        // Seat 0 can see the tile in both cases, so only the turn makes the difference between
        // them.
        tile.SetVisibility(&Seat(0));
        // Exactly the price of a farm: building empties the stock, and the stop before any work
        // brings all of it back.
        Seat(seat).SetResourcesAmount({5, 5, 5, 0});
        Post(ActionId::BuildFarm, &tile);
        // Building may leave records of its own, and only those of the stop are compared.
        services.Effects.clear();
        screen.Calls.clear();
        Post(ActionId::StopConstruction, &tile);

        EXPECT_EQ(Seat(seat).ResourcesAmount(), (ResourcesAmount{5, 5, 5, 0})) << seat;
        EXPECT_EQ(services.Effects, c.sounds) << seat;
        EXPECT_EQ(screen.Calls, c.effects) << seat;
    }
}

TEST_F(RemovalActionsTest, DemolishingClearsTheBuildingItsTroopsAndOrdersAndRecomputesTheOwnersGains) {
    TileInfo& tile = Place(2, 2, TileTypeId::Barracks);
    tile.CurrentLandUnits().Create(UnitTypeId::Soldier);
    tile.SetIsRecruitingSoldier(true);
    Seat(0).SetResourcesAmount({7, 7, 7, 7});
    // A value that the board cannot give, so finding zero afterwards proves that the gains were
    // computed anew after the building was gone.
    Seat(0).SetResourcesGain({99, 99, 99, 99});
    Post(ActionId::DemolishBuilding, &tile);

    EXPECT_EQ(tile.TileType(), &Type(TileTypeId::Grassland));
    EXPECT_EQ(tile.Owner(), nullptr);  // nothing claims the land any more, yet its former owner is recomputed
    EXPECT_EQ(tile.CurrentLandUnits().Count(), 0u);
    EXPECT_FALSE(tile.IsRecruitingSoldier());
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{7, 7, 7, 7}));  // costs and gives nothing
    EXPECT_EQ(Seat(0).ResourcesGain(), ResourcesAmount::Zero);
    EXPECT_EQ(services.Effects, std::vector{AudioId::DemolishBuilding});
    EXPECT_EQ(screen.Calls, std::vector<std::string>{"PlayEffect BuildingDestroyed"});
}

TEST_F(RemovalActionsTest, DemolishingASiteRefundsItLikeAStop) {
    TileInfo& tile = Place(2, 2, TileTypeId::Grassland);
    Seat(0).SetResourcesAmount({10, 10, 10, 0});
    Post(ActionId::BuildFarm, &tile);
    // No work has been done on the site, so the whole price returns: 10 - 5 + 5 = 10.
    Post(ActionId::DemolishBuilding, &tile);
    EXPECT_EQ(tile.TileType(), &Type(TileTypeId::Grassland));
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{10, 10, 10, 0}));
}

TEST_F(RemovalActionsTest, AComputerPlayersDemolitionStillRecomputesTheOwnersGainsButIsSilent) {
    PlayAsSecondSeat();
    TileInfo& tile = Place(2, 2, TileTypeId::Farm, 1);
    tile.SetVisibility(&Seat(0));
    // As above, a made-up gain that only a new computation can replace, here for the seat at turn.
    Seat(1).SetResourcesGain({99, 99, 99, 99});
    Post(ActionId::DemolishBuilding, &tile);
    EXPECT_EQ(tile.TileType(), &Type(TileTypeId::Grassland));
    EXPECT_EQ(Seat(1).ResourcesGain(), ResourcesAmount::Zero);
    EXPECT_TRUE(services.Effects.empty());
    EXPECT_TRUE(screen.Calls.empty());
}

TEST_F(RemovalActionsTest, BoardActionsFailWithoutATileOrWithoutABoard) {
    for (const ActionId id : {ActionId::StopConstruction, ActionId::DemolishBuilding})
        EXPECT_THROW(Post(id, nullptr), std::invalid_argument) << *EnumName(id);
    // This tile belongs to no grid; it has a type so that the failure below comes from the lack of
    // a board and not from an empty tile.
    TileInfo loose;
    loose.SetTileType(&Type(TileTypeId::Barracks));
    // Must come after the checks above, which are about the missing tile and should run with the
    // board still present.
    controller.reset();
    EXPECT_THROW(Post(ActionId::DemolishBuilding, &loose), std::logic_error);
    // The failure comes before the tile is changed, so its building is still there.
    EXPECT_EQ(loose.TileType(), &Type(TileTypeId::Barracks));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
