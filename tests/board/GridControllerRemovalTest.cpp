/*
 * Checks what happens to a board tile when its building is removed, its construction is stopped or
 * it is captured, and how the loss of a headquarters turns into a defeat. The tests set up a tile,
 * call the controller and then read three things: the tile itself, the flags raised in an
 * UpdateNotify, and what the game and audio doubles recorded. Removal and capture of a
 * construction site build on the same two steps, a refund with a return to the source type and
 * then a decision about that type. Defeat tests also pass the notification back to the controller,
 * so that ownership is recomputed as in play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/TerritoryFixture.h"
#include "board/TileTypeProvider.h"
#include "fixtures/TestPlayerController.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::GridController;
using Logic::Player;
using Logic::ResourcesAmount;
using Logic::TileInfo;
using Logic::UpdateNotify;
using Logic::Actions::ActionId;
using Logic::Tiles::TileTypeId;
using Logic::Tiles::TileTypeProvider;
using UnitTypeId = Logic::UnitList::UnitTypeId;

// The game's own tile types: the ground table names most of them.
class GridControllerRemovalTest : public TerritoryFixture {
  protected:
    void SetUp() override {
        TerritoryFixture::SetUp();
        UseTheGamesData();
    }

    // Gives the address of the provider's own entry, not of a copy, so the pointer is good only
    // while that entry stays in place.
    static const Logic::Tiles::TileType* Type(TileTypeId id) { return &TileTypeProvider::Get(id); }

    // A tile of `type` owned by `owner` in the middle of an otherwise empty board.
    TileInfo& Middle(TileTypeId type, Player* owner) {
        // The board is drawn anew on each call, which lets table-driven tests start each case from
        // an untouched tile. Treat a reference from an earlier call as stale once this has run
        // again. Column 1, row 1 is the centre of the 3 by 3 board.
        Board("G. G. G.\nG. G. G.\nG. G. G.");
        TileInfo& tile = At(1, 1);
        tile.SetTileType(Type(type));
        tile.SetOwner(owner);
        return tile;
    }

    // A construction site of `site` with its action's cost and the work given.
    TileInfo& Site(TileTypeId site, Player* owner, ActionId action, ResourcesAmount cost, int remaining,
                   int total) {
        // The cost is stored under the same action id that the tile carries, and this link is how
        // the refund finds it. The id therefore need not match the building: the tests price a
        // sawmill site with BuildFarm.
        TileInfo& tile = Middle(site, owner);
        game_.Costs[action] = cost;
        tile.ConstructionActionId = action;
        tile.SetRemainingWork(Decimal(remaining));
        tile.SetTotalWork(Decimal(total));
        return tile;
    }

    // Puts a unit on both the land and the naval side, pauses production and sets the orders that
    // HasOrders looks for. Rally is used because HasOrders counts any distribution other than Keep
    // as an order.
    static void GiveOrders(TileInfo& tile) {
        tile.CurrentLandUnits().Create(UnitTypeId::Soldier);
        tile.CurrentNavalUnits().Create(UnitTypeId::Warship);
        tile.SetIsProductionPaused(true);
        tile.SetCatapultLoaded(true);
        tile.SetIsRecruitingSoldier(true);
        tile.SetIsRecruitingSoldierRepeated(true);
        tile.SetIsPromotingSoldier(true);
        tile.SetIsBuildingShip(true);
        tile.SetIsLoadingCatapultRepeated(true);
        tile.SetSoldiersDistribution(Logic::SoldiersDistribution::Rally);
    }

    // True if at least one order is left. Units and the production pause are left out on purpose,
    // because a captured building keeps them while a removed one does not; tests check those
    // separately. An order added here must also be set in GiveOrders, or its clearing is never
    // exercised.
    static bool HasOrders(const TileInfo& tile) {
        return tile.CatapultLoaded() || tile.IsRecruitingSoldier() || tile.IsRecruitingSoldierRepeated() ||
               tile.IsPromotingSoldier() || tile.IsBuildingShip() || tile.IsLoadingCatapultRepeated() ||
               tile.SoldiersDistribution() != Logic::SoldiersDistribution::Keep;
    }
};

// Runs RemoveBuildingInternal over a table of building, expected ground and expected flags. The
// tiles have no owner, so the headquarters row can be checked like the others, without setting off
// a defeat.
TEST_F(GridControllerRemovalTest, EveryBuildingGoesBackToItsGroundRowByRow) {
    struct Row {
        TileTypeId building, ground;
        bool coasts, ownership;
    };
    const Row rows[] = {
        {TileTypeId::Lumberjack, TileTypeId::Forest, false, false},
        {TileTypeId::Sawmill, TileTypeId::Forest, false, false},
        {TileTypeId::Mason, TileTypeId::Rocks, false, false},
        {TileTypeId::Fisherman, TileTypeId::Grassland, true, true},
        {TileTypeId::FishTrap, TileTypeId::Water, false, false},
        {TileTypeId::Hunter, TileTypeId::Forest, false, false},
        {TileTypeId::Farm, TileTypeId::Grassland, false, false},
        {TileTypeId::Grainfield, TileTypeId::Grassland, false, false},
        {TileTypeId::GoldMine, TileTypeId::MountainGold, false, false},
        {TileTypeId::StoneMine, TileTypeId::MountainStone, false, false},
        {TileTypeId::Barracks, TileTypeId::Grassland, false, true},
        {TileTypeId::Guardtower, TileTypeId::Grassland, false, true},
        {TileTypeId::Fortress, TileTypeId::Grassland, false, true},
        {TileTypeId::Catapult, TileTypeId::Grassland, false, false},
        {TileTypeId::ObservationTower, TileTypeId::Grassland, false, false},
        {TileTypeId::Storehouse, TileTypeId::Grassland, false, false},
        {TileTypeId::Tent, TileTypeId::Grassland, false, false},
        {TileTypeId::House, TileTypeId::Grassland, false, false},
        {TileTypeId::Estate, TileTypeId::Grassland, false, false},
        {TileTypeId::Port, TileTypeId::Grassland, true, true},
        {TileTypeId::PortExpeditionReady, TileTypeId::Grassland, true, true},
        // Without an owner a headquarters defeats nobody.
        {TileTypeId::Headquarters, TileTypeId::Grassland, false, true},
        // Not in the table: the type stays, the tile is still cleared.
        {TileTypeId::LargeFarm, TileTypeId::LargeFarm, false, false},
        {TileTypeId::Expedition, TileTypeId::Expedition, false, false},
        {TileTypeId::Grassland, TileTypeId::Grassland, false, false},
        {TileTypeId::Water, TileTypeId::Water, false, false},
    };
    for (const Row& row : rows) {
        const auto name = std::string(EnumName(row.building).value_or("?"));
        TileInfo& tile = Middle(row.building, nullptr);
        GiveOrders(tile);
        // A fresh notification per row, since a flag raised by one building would otherwise still
        // be set for the next.
        UpdateNotify notify;
        Controller().RemoveBuildingInternal(tile, notify);
        EXPECT_EQ(tile.TileType()->Id, row.ground) << name;
        EXPECT_EQ(notify.Coasts, row.coasts) << name;
        EXPECT_EQ(notify.Ownership, row.ownership) << name;
        // The expected population flag is worked out from the tile data instead of being listed in
        // the table: it must be raised exactly when the added or the required population differs
        // between building and ground. Changed balance values thus need no edit here.
        const auto& before = TileTypeProvider::Get(row.building);
        const auto& after = TileTypeProvider::Get(row.ground);
        EXPECT_EQ(notify.Population, before.AddedPopulation != after.AddedPopulation ||
                                         before.RequiredPopulation != after.RequiredPopulation)
            << name;
        // The internal step leaves the path flag alone even for a Lumberjack, for which
        // RemoveBuilding does raise it. The decision about paths belongs to the outer method.
        EXPECT_FALSE(notify.Paths) << name;
        EXPECT_TRUE(tile.CurrentLandUnits().Empty() && tile.CurrentNavalUnits().Empty()) << name;
        EXPECT_FALSE(tile.IsProductionPaused()) << name;
        EXPECT_FALSE(HasOrders(tile)) << name;
        EXPECT_EQ(tile.Owner(), nullptr) << name;
        EXPECT_TRUE(game_.Defeats.empty()) << name;
    }
}

// Uses RemoveBuilding, which compares the tile before and after the internal removal. An unchanged
// type normally needs no new paths, as with LargeFarm, but the two expedition types are exceptions
// and raise the flag although the type may stay the same.
TEST_F(GridControllerRemovalTest, RemovalAsksForPathsWhenTheRoadLinkMoves) {
    struct Case {
        TileTypeId type;
        bool paths;
    };
    const Case cases[] = {
        {TileTypeId::Lumberjack, true},       // a road class to none
        {TileTypeId::Expedition, true},       // unchanged, but an expedition leaves its landing
        {TileTypeId::ExpeditionReady, true},  // likewise
        {TileTypeId::LargeFarm, false},       // unchanged
        {TileTypeId::Water, false},
    };
    for (const Case& c : cases) {
        TileInfo& tile = Middle(c.type, nullptr);
        UpdateNotify notify;
        Controller().RemoveBuilding(tile, notify);
        EXPECT_EQ(notify.Paths, c.paths) << EnumName(c.type).value_or("?");
    }
}

// Removing a site takes two steps: stopping the construction puts back the source building, and
// that building is then looked up in the ground table. SawmillConstructing becomes Lumberjack and
// then Forest. The flags follow the source as well, so a guardtower site raises Ownership because
// Barracks does.
TEST_F(GridControllerRemovalTest, ASiteReturnsToItsSourceWhichIsThenLookedUpInTheTable) {
    struct Case {
        TileTypeId site, ground;
        bool ownership;
    };
    const Case cases[] = {
        {TileTypeId::SawmillConstructing, TileTypeId::Forest, false},       // via Lumberjack
        {TileTypeId::GuardtowerConstructing, TileTypeId::Grassland, true},  // via Barracks
        {TileTypeId::EstateConstructing, TileTypeId::Grassland, false},     // via House
        {TileTypeId::FishTrapConstructing, TileTypeId::Water, false},
    };
    for (const Case& c : cases) {
        // The seat is set up again for each case because the check below expects an exact balance;
        // a balance carried over would read 10 instead of 5 in the second case.
        Seats(1);
        // With 10 of 10 work remaining nothing has been built, so the refund equals the full cost.
        TileInfo& tile = Site(c.site, &Seat(0), ActionId::BuildFarm, {5, 5, 5, 0}, 10, 10);
        UpdateNotify notify;
        Controller().RemoveBuildingInternal(tile, notify);
        EXPECT_EQ(tile.TileType()->Id, c.ground) << EnumName(c.site).value_or("?");
        EXPECT_EQ(notify.Ownership, c.ownership) << EnumName(c.site).value_or("?");
        EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{5, 5, 5, 0})) << EnumName(c.site).value_or("?");
    }
}

TEST_F(GridControllerRemovalTest, CancellingRefundsTheUnbuiltShareTruncated) {
    struct Case {
        const char* about;
        int remaining, total;
        ResourcesAmount cost, refund;
    };
    // The refund is cost times remaining divided by total, with the share capped at 1 and the
    // result cut to a whole number. 35 of 50 gives 0.7, and 5 x 0.7 = 3.5 becomes 3. 60 of 50
    // would give 6 but is capped to 5. The division comes first: multiplying first would turn the
    // third of 15 into exactly 5. A total of 0 has to be caught before dividing.
    const Case cases[] = {
        {"3 of 5 left", 30, 50, {5, 5, 5, 0}, {3, 3, 3, 0}},
        {"3.5 is truncated", 35, 50, {5, 5, 5, 0}, {3, 3, 3, 0}},
        {"not started: the full cost", 50, 50, {5, 5, 5, 0}, {5, 5, 5, 0}},
        {"nothing left", 0, 50, {5, 5, 5, 0}, {0, 0, 0, 0}},
        // 15 x 0.333... is 4.999...: the refund is 4.
        {"a third of 15", 1, 3, {15, 0, 0, 15}, {4, 0, 0, 4}},
        {"no total work refunds nothing", 10, 0, {5, 5, 5, 0}, {0, 0, 0, 0}},
        {"a total that shrank never refunds more than the cost", 60, 50, {5, 5, 5, 0}, {5, 5, 5, 0}},
        {"an amount the player received is taken back in share", 50, 50, {-4, 0, 0, 0}, {-4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Seats(1);
        // Starting from 100 leaves room for the negative case, where the balance drops to 96.
        Seat(0).SetResourcesAmount({100, 100, 100, 100});
        TileInfo& tile =
            Site(TileTypeId::FarmConstructing, &Seat(0), ActionId::BuildFarm, c.cost, c.remaining, c.total);
        Controller().StopConstructionInternal(tile);
        EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{100, 100, 100, 100}) + c.refund) << c.about;
        EXPECT_EQ(tile.TileType()->Id, TileTypeId::Grassland) << c.about;
        EXPECT_EQ(tile.RemainingWork(), Decimal(c.remaining)) << c.about;  // left as it was
    }
}

TEST_F(GridControllerRemovalTest, ASiteWithoutOwnerOrKnownActionRefundsNothing) {
    TileInfo& ownerless =
        Site(TileTypeId::FarmConstructing, nullptr, ActionId::BuildFarm, {5, 5, 5, 0}, 10, 10);
    // The site has a valid cost, but there is no player to credit. The call must cope with the
    // null owner and still restore the ground.
    Controller().StopConstructionInternal(ownerless);
    EXPECT_EQ(ownerless.TileType()->Id, TileTypeId::Grassland);

    Seats(1);
    TileInfo& unknown =
        Site(TileTypeId::FarmConstructing, &Seat(0), ActionId::BuildFarm, {5, 5, 5, 0}, 10, 10);
    // The cost is still registered with the game, but without an action id the tile no longer
    // leads to it. The owner gets nothing and the type is restored all the same.
    unknown.ConstructionActionId.reset();
    Controller().StopConstructionInternal(unknown);
    EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
    EXPECT_EQ(unknown.TileType()->Id, TileTypeId::Grassland);
}

// TakeBuilding has two outcomes, told apart by its return value. A barracks changes hands and
// stays standing, giving true; a farm is torn down like any removed building, giving false. Orders
// given by the old owner are dropped in the capture.
TEST_F(GridControllerRemovalTest, ACapturedBuildingKeepsItsUnitsWhileARemovedOneLosesThem) {
    const char* board = R"(
        G. G. G. G. G. G.
        G. G. G. G. G. G.
        G. H0 G. B1 H1 G.
        G. G. G. G. G. G.
        G. G. G. G. G. G.
    )";
    Board(board);
    Controller().UpdateOwnership();
    TileInfo& barracks = At(3, 2);
    GiveOrders(barracks);
    EXPECT_TRUE(Controller().TakeBuilding(barracks, &Seat(0)));
    EXPECT_EQ(barracks.Owner(), &Seat(0));
    EXPECT_EQ(barracks.TileType()->Id, TileTypeId::Barracks);
    EXPECT_EQ(barracks.CurrentLandUnits().Count(), 1u);
    EXPECT_TRUE(barracks.IsProductionPaused());
    EXPECT_FALSE(HasOrders(barracks));
    EXPECT_TRUE(barracks.IsVisibleTo(&Seat(0)));
    // One update comes from the explicit UpdateOwnership call above, so a second one is needed to
    // show that the capture did its own.
    EXPECT_GE(game_.TerritoryUpdates, 2);  // the capture recomputed the territory

    Seats(2);
    Board(board);
    // The farm replaces the barracks before ownership is computed, so the territory is worked out
    // without a barracks on this tile.
    At(3, 2).SetTileType(Type(TileTypeId::Farm));
    TileInfo& farm = At(3, 2);
    Controller().UpdateOwnership();
    GiveOrders(farm);
    EXPECT_FALSE(Controller().TakeBuilding(farm, &Seat(0)));
    EXPECT_EQ(farm.TileType()->Id, TileTypeId::Grassland);
    EXPECT_TRUE(farm.CurrentLandUnits().Empty());
    EXPECT_FALSE(farm.IsProductionPaused());
    // The taker is not made owner directly when the building is destroyed.
    EXPECT_NE(farm.Owner(), &Seat(0));  // the territory around it decides
}

// The site falls back to its source, Barracks, and the capture then treats it as that building.
// Unlike a removal it stops there and does not go on to Grassland. The refund has to be paid while
// the tile still belongs to the loser; after the change of owner it would go to the taker.
TEST_F(GridControllerRemovalTest, CapturingASiteOfATerritorySourceRefundsTheLoserFirst) {
    Board(R"(
        G. G. G. G. G. G.
        G. G. G. G. G. G.
        G. H0 G. G. H1 G.
        G. G. G. G. G. G.
        G. G. G. G. G. G.
    )");
    TileInfo& site = At(3, 2);
    site.SetTileType(Type(TileTypeId::GuardtowerConstructing));
    site.SetOwner(&Seat(1));
    site.ConstructionActionId = ActionId::BuildFarm;
    game_.Costs[ActionId::BuildFarm] = {10, 10, 0, 0};
    site.SetRemainingWork(Decimal(5));
    site.SetTotalWork(Decimal(10));
    EXPECT_TRUE(Controller().TakeBuilding(site, &Seat(0)));
    // 5 of 10 work left is a share of 0.5, so a cost of 10 and 10 returns 5 and 5 to seat 1.
    EXPECT_EQ(Seat(1).ResourcesAmount(), (ResourcesAmount{5, 5, 0, 0}));
    EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
    EXPECT_EQ(site.TileType()->Id, TileTypeId::Barracks);
    EXPECT_EQ(site.Owner(), &Seat(0));
}

// Adds a two-player board and a way to bring down seat 0. Call Draw before DestroyHeadquarters,
// which relies on the headquarters standing at column 1, row 2.
class DefeatTest : public GridControllerRemovalTest {
  protected:
    // Seat 0 with a farm and a barracks next to its headquarters; seat 1 further east.
    void Draw(const std::vector<std::string>& kinds) {
        Seats(static_cast<int>(kinds.size()));
        // Kinds are given in seat order, one for each seat. As seat 0 is the one that falls, the
        // first kind is the loser's and the second the survivor's.
        for (std::size_t i = 0; i < kinds.size(); ++i)
            Seat(static_cast<int>(i)).Controller = MakeController(kinds[i]);
        Board(R"(
            G. G. G. G. G. G. G. G.
            G. A0 G. G. G. G. G. G.
            G. H0 B0 G. G. G. H1 G.
            G. G. G. G. G. G. G. G.
            G. G. G. G. G. G. G. G.
        )");
        // A distinct round number lets a test recognise it in DefeatedRound.
        game_.CurrentRound = 12;
        Controller().UpdateOwnership();
    }
    void DestroyHeadquarters() {
        UpdateNotify notify;
        Controller().RemoveBuilding(At(1, 2), notify);
        // Removal only raises flags in the notification; applying it carries out the updates they
        // ask for.
        Controller().ApplyUpdateNotify(notify);
    }
};

TEST_F(DefeatTest, LosingTheHeadquartersRemovesEveryBuildingAndReleasesTheLand) {
    Draw({"Local", "AI"});
    // Starts at a value the board cannot produce, so a 0 at the end also proves that the callback
    // ran.
    std::size_t areasAtTheTest = 99;
    // Runs in the middle of the defeat and captures the local counter by reference, so it must not
    // be called after this test body has ended. The player has to be marked as defeated by this
    // point already.
    game_.OnDefeat = [&](Player& player) {
        areasAtTheTest = Areas().Areas.At(&player).size();
        EXPECT_TRUE(player.Defeated);
    };
    DestroyHeadquarters();
    ASSERT_EQ(game_.Defeats, (std::vector<Player*>{&Seat(0)}));
    EXPECT_TRUE(Seat(0).Defeated);
    EXPECT_EQ(Seat(0).DefeatedRound, 12);
    EXPECT_EQ(areasAtTheTest, 0u);  // judged on areas without the defeated player's land
    EXPECT_EQ(audio_.Count(Audio::AudioId::PlayerDefeated), 1);
    // No tile may still belong to the loser, including plain land that never held a building. The
    // farm and the barracks, checked next, were not removed by the test itself.
    for (const TileInfo* tile : Controller().Grid()->Tiles()) EXPECT_NE(tile->Owner(), &Seat(0));
    EXPECT_EQ(At(1, 1).TileType()->Id, TileTypeId::Grassland);
    EXPECT_EQ(At(2, 2).TileType()->Id, TileTypeId::Grassland);
    EXPECT_FALSE(Seat(1).Defeated);
}

// The game ends if its type says so, or if no undefeated Local player remains. AI and Network
// seats do not count as persons on this device. The second and the last case have the same players
// and differ only in the type's answer, which moves the expected count from 0 to 1.
TEST_F(DefeatTest, TheGameEndsWhenTheTypeSaysSoOrNoPersonOnThisDeviceIsLeft) {
    struct Case {
        const char* about;
        std::vector<std::string> kinds;
        bool typeEnds;
        int ends;
    };
    const Case cases[] = {
        {"the person on this device falls", {"Local", "AI"}, false, 1},
        {"a computer falls, the person plays on", {"AI", "Local"}, false, 0},
        {"a game without a person on this device ends at its first defeat", {"AI", "AI"}, false, 1},
        {"a remote person is not on this device", {"AI", "Network"}, false, 1},
        {"one of two people falls", {"Local", "Local"}, false, 0},
        {"the game type ends it", {"AI", "Local"}, true, 1},
    };
    for (const Case& c : cases) {
        // The counter belongs to the fixture and adds up, so it is cleared before each case.
        game_.Ends = 0;
        game_.EndOnDefeat = c.typeEnds;
        Draw(c.kinds);
        DestroyHeadquarters();
        EXPECT_EQ(game_.Ends, c.ends) << c.about;
    }
}

// Clearing the loser's buildings also removes the second headquarters, which could start another
// defeat for the same player. The defeat list, the sound and the game end must each show exactly
// one.
TEST_F(DefeatTest, TwoHeadquartersOfOnePlayerFallInOneDefeat) {
    Draw({"Local", "AI"});
    // Takes the place of the farm, which is why ownership is computed again before the first
    // headquarters falls.
    At(1, 1).SetTileType(Type(TileTypeId::Headquarters));
    Controller().UpdateOwnership();
    DestroyHeadquarters();
    EXPECT_EQ(game_.Defeats, (std::vector<Player*>{&Seat(0)}));
    EXPECT_EQ(audio_.Count(Audio::AudioId::PlayerDefeated), 1);
    EXPECT_EQ(At(1, 1).TileType()->Id, TileTypeId::Grassland);
    EXPECT_EQ(game_.Ends, 1);
}

TEST_F(DefeatTest, AnOwnerlessHeadquartersGoesWithoutADefeat) {
    Draw({"Local", "AI"});
    TileInfo& headquarters = At(6, 2);
    // The owner is cleared after Draw has computed ownership, leaving a headquarters on the board
    // that belongs to nobody.
    headquarters.SetOwner(nullptr);
    UpdateNotify notify;
    Controller().RemoveBuilding(headquarters, notify);
    EXPECT_EQ(headquarters.TileType()->Id, TileTypeId::Grassland);
    // Ownership is still flagged: the land must be recomputed whether or not anybody is defeated.
    EXPECT_TRUE(notify.Ownership);
    Controller().ApplyUpdateNotify(notify);
    EXPECT_TRUE(game_.Defeats.empty());
    EXPECT_EQ(audio_.Count(Audio::AudioId::PlayerDefeated), 0);
    EXPECT_FALSE(Seat(1).Defeated);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
