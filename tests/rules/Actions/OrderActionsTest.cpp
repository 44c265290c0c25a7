/*
 * Checks the orders given to a building: ships, soldiers, generals, catapult loads and the
 * movement of troops. An order is kept as two flags on the tile, one for the paid order under way
 * and one for its repetition, and the tests follow how start, stop and repeated start move them
 * together with the stock. Orders supplies the table of start and stop pairs that the first two
 * tests share. The repeated starts have their own cases, since they depend on the units and the
 * load present.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/Actions/ActionScenario.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::SoldiersDistribution;
using Logic::TileInfo;
using UnitTypeId = Logic::UnitList::UnitTypeId;

class OrderActionsTest : public ActionScenario {};

// Ties a start action to its stop, to the building it is posted on and to the two getters that
// show its state. The getters are member pointers, so one loop can ask each kind of order about
// its own flags.
struct Order {
    Logic::Actions::ActionId start, stop;
    Logic::Tiles::TileTypeId building;
    bool (TileInfo::*ordered)() const;
    bool (TileInfo::*repeated)() const;
};

const std::vector<Order>& Orders() {
    using A = Logic::Actions::ActionId;
    using T = Logic::Tiles::TileTypeId;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the callers' loops.
    static const std::vector<Order> orders{
        {A::BuildShip, A::StopBuildingShip, T::Port, &TileInfo::IsBuildingShip,
         &TileInfo::IsBuildingShipRepeated},
        {A::TrainSoldier, A::StopTrainingSoldier, T::Barracks, &TileInfo::IsRecruitingSoldier,
         &TileInfo::IsRecruitingSoldierRepeated},
        {A::TrainGeneral, A::StopTrainingGeneral, T::Barracks, &TileInfo::IsPromotingSoldier,
         &TileInfo::IsPromotingSoldierRepeated},
        {A::LoadCatapult, A::StopLoadingCatapult, T::Catapult, &TileInfo::IsLoadingCatapult,
         &TileInfo::IsLoadingCatapultRepeated},
    };
    return orders;
}

TEST_F(OrderActionsTest, AnOrderIsPaidAndSetAndItsStopGivesExactlyThatBack) {
    for (const Order& o : Orders()) {
        const std::string name(*EnumName(o.start));
        TileInfo& tile = Place(2, 2, o.building);
        // Filled up again for each order, so that every round is measured from the same 60.
        Seat(0).SetResourcesAmount({60, 60, 60, 60});
        Post(o.start, &tile);
        // The price comes from the action itself, so this test does not depend on the particular
        // costs.
        EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{60, 60, 60, 60}) - Cost(o.start)) << name;
        EXPECT_TRUE((tile.*o.ordered)()) << name;
        // A plain start must leave the repetition flag alone, or the order would count as a
        // repeated one.
        EXPECT_FALSE((tile.*o.repeated)()) << name;

        Post(o.stop, &tile);
        // Back at exactly 60 of each: the stop returns what the start took, no more and no less.
        EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{60, 60, 60, 60})) << name;
        EXPECT_FALSE((tile.*o.ordered)()) << name;
        EXPECT_FALSE((tile.*o.repeated)()) << name;
    }
    EXPECT_TRUE(services.Effects.empty());  // completion sounds belong to the turns
}

TEST_F(OrderActionsTest, StoppingAnUnpaidRepeatedOrderGivesNothingAndEndsIt) {
    TileInfo& tile = Place(2, 2, TileTypeId::Barracks);
    // Only the repetition flags are set here. The flags for a paid order stay off, which is what
    // tells the stops that there is nothing to give back.
    tile.SetIsRecruitingSoldierRepeated(true);  // a repeated order that found no room
    tile.SetIsPromotingSoldierRepeated(true);
    tile.SetIsLoadingCatapultRepeated(true);
    tile.SetIsBuildingShipRepeated(true);  // as a saved game may hold it
    // All four stops go to the same barracks, including those for ships and catapults, so they
    // have to work from the flags whatever the building is.
    for (const Order& o : Orders()) Post(o.stop, &tile);

    // The seat began with nothing, so any refund would show up as a positive amount.
    EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
    for (const Order& o : Orders()) EXPECT_FALSE((tile.*o.repeated)()) << *EnumName(o.stop);
}

TEST_F(OrderActionsTest, ARepeatedOrderIsPaidAndStartedOnlyWhereThereIsRoomForItNow) {
    // One case for a repeated start. The startsNow value decides both the expected payment and the
    // expected order flag, because the two must go together: a paid order is under way, and an
    // unpaid one is not.
    struct Case {
        const char* what;
        ActionId action;
        TileTypeId building;
        std::vector<UnitTypeId> units;
        bool loaded;
        bool startsNow;
        bool (TileInfo::*ordered)() const;
        bool (TileInfo::*repeated)() const;
    };
    const auto soldier = UnitTypeId::Soldier, general = UnitTypeId::General;
    const Case cases[] = {
        {"barracks with room",
         ActionId::TrainSoldierRepeated,
         TileTypeId::Barracks,
         {general, soldier},
         false,
         true,
         &TileInfo::IsRecruitingSoldier,
         &TileInfo::IsRecruitingSoldierRepeated},
        {"barracks filled by units of any type",
         ActionId::TrainSoldierRepeated,
         TileTypeId::Barracks,
         {general, general, soldier, soldier},
         false,
         false,
         &TileInfo::IsRecruitingSoldier,
         &TileInfo::IsRecruitingSoldierRepeated},
        {"a soldier to promote",
         ActionId::TrainGeneralRepeated,
         TileTypeId::Barracks,
         {general, soldier},
         false,
         true,
         &TileInfo::IsPromotingSoldier,
         &TileInfo::IsPromotingSoldierRepeated},
        {"only generals",
         ActionId::TrainGeneralRepeated,
         TileTypeId::Barracks,
         {general, general},
         false,
         false,
         &TileInfo::IsPromotingSoldier,
         &TileInfo::IsPromotingSoldierRepeated},
        {"an empty catapult",
         ActionId::LoadCatapultRepeated,
         TileTypeId::Catapult,
         {},
         false,
         true,
         &TileInfo::IsLoadingCatapult,
         &TileInfo::IsLoadingCatapultRepeated},
        {"a loaded catapult",
         ActionId::LoadCatapultRepeated,
         TileTypeId::Catapult,
         {},
         true,
         false,
         &TileInfo::IsLoadingCatapult,
         &TileInfo::IsLoadingCatapultRepeated},
    };
    // The barracks cases rest on this capacity: a general and a soldier leave two places free,
    // while two of each fill all four. With another capacity they would no longer test what their
    // names say.
    ASSERT_EQ(Type(TileTypeId::Barracks).MilitaryCapacity, 4);
    for (const Case& c : cases) {
        TileInfo& tile = Place(2, 2, c.building);
        // Every case uses the same tile, so units left by the case before must be removed or they
        // would take up room in this one.
        tile.SetCurrentLandUnits({});
        for (const UnitTypeId unit : c.units) tile.CurrentLandUnits().Create(unit);
        // Set in both directions, as an earlier catapult case may have left the tile in the other
        // state.
        tile.SetCatapultLoaded(c.loaded);
        Seat(0).SetResourcesAmount({60, 60, 60, 60});
        Post(c.action, &tile);

        const ResourcesAmount paid = c.startsNow ? Cost(c.action) : ResourcesAmount::Zero;
        EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{60, 60, 60, 60}) - paid) << c.what;
        EXPECT_EQ((tile.*c.ordered)(), c.startsNow) << c.what;
        // The repetition is noted even when there was no room and nothing was paid.
        EXPECT_TRUE((tile.*c.repeated)()) << c.what;
    }
}

TEST_F(OrderActionsTest, ArcherAndHorsemanOrdersOnlyTakeTheirCostAndTheirStopsDoNothing) {
    TileInfo& tile = Place(2, 2, TileTypeId::Barracks);
    Seat(0).SetResourcesAmount({60, 60, 60, 60});
    Post(ActionId::TrainArcher, &tile);
    Post(ActionId::TrainCavalry, &tile);
    // Together the two orders take 15 food, 10 wood and 25 gold: 60 becomes 45, 50 and 35, and the
    // third amount stays at 60.
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{45, 50, 60, 35}));
    Post(ActionId::StopTrainingArcher, &tile);
    Post(ActionId::StopTrainingCavalry, &tile);
    // Unlike the stops in the table above, these two give nothing back, so the stock stays where
    // the orders left it.
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{45, 50, 60, 35}));
    EXPECT_FALSE(tile.IsRecruitingSoldier());
}

TEST_F(OrderActionsTest, TroopOrdersSetTheDistributionAndNothingElse) {
    const std::pair<ActionId, SoldiersDistribution> cases[] = {
        {ActionId::RallySoldiers, SoldiersDistribution::Rally},
        {ActionId::WithdrawSoldiers, SoldiersDistribution::Withdraw},
        {ActionId::KeepSoldiers, SoldiersDistribution::Keep},
    };
    TileInfo& tile = Place(2, 2, TileTypeId::Barracks);
    Seat(0).SetResourcesAmount({5, 5, 5, 5});
    for (const auto& [action, distribution] : cases) {
        int raised = 0;
        // The handler writes to the counter by reference. Being declared after the counter, the
        // subscription is destroyed before it at the end of each round.
        const Subscription watch = tile.InfoChanged.Subscribe([&](TileInfo&) { ++raised; });
        Post(action, &tile);
        EXPECT_EQ(tile.SoldiersDistribution(), distribution) << *EnumName(action);
        // Exactly one change is announced for each order, so listeners are neither left out nor
        // told twice.
        EXPECT_EQ(raised, 1) << *EnumName(action);
    }
    EXPECT_EQ(Seat(0).ResourcesAmount(), (ResourcesAmount{5, 5, 5, 5}));
}

TEST_F(OrderActionsTest, OrdersPostedWithoutATileFail) {
    for (const ActionId id : {ActionId::TrainSoldier, ActionId::StopTrainingSoldier,
                              ActionId::TrainSoldierRepeated, ActionId::RallySoldiers})
        EXPECT_THROW(Post(id, nullptr), std::invalid_argument) << *EnumName(id);
    // Starts and stops fail alike before touching the stock: neither a payment nor a refund has
    // come through.
    EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
