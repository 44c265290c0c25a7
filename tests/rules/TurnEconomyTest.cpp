/*
 * Checks how single turn steps change a player's economy and troops: who gets population and food,
 * what is produced, how building sites and training advance, and how units spread over the
 * barracks. A case draws a small board as text, puts tiles and player into a known state, calls
 * the steps on the game instance directly and reads the result back from the same tiles and
 * player. Cases that depend on exact population or gains write their building types before drawing
 * the board. The instance is the global current game, so the fixture resets it after each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "fixtures/RecordingHooks.h"
#include "rules/ActionProvider.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Actions::ActionId;
using Tiles::TileTypeId;
using UnitTypeId = Assets::Scripts::Logic::Units::UnitTypeId;

// A hand-drawn board in the running game instance, with tile types whose population and gains a case writes.
class TurnEconomyTest : public Testing::BoardFixture {
  protected:
    void TearDown() override {
        // The base fixture is torn down first, while the game that State() refers to still exists.
        // The reset afterwards keeps tiles, players and stocks from reaching the next case.
        Testing::BoardFixture::TearDown();
        Game::Reset();
    }

    // Returns the same global game as Instance(), so what the base fixture sets up and what the
    // turn steps work on is one state.
    GameState& State() override { return Game::Current(); }
    GameInstance& Instance() { return Game::Current(); }

    // A building of the catalogue with the given population and gains, e.g. R"([{"Id": "Food", "Amount":
    // -3}])".
    void Building(const std::string& name, int population, const std::string& gains = "[]") const {
        // The gains are pasted in as raw JSON and have to be a complete array. A negative amount
        // is consumption, a positive one is yield. The name serves as file name and Id alike.
        Write("TileTypes/" + name + ".json", "{\"Id\": \"" + name + "\", \"Model\": \"" + name +
                                                 "\", \"Icon\": \"TileFarm\", \"Title\": "
                                                 "\"TileTypeFarm\", \"Flags\": [\"Building\", "
                                                 "\"ProductionBuilding\"], \"RequiredPopulation\": " +
                                                 std::to_string(population) + ", \"Gains\": " + gains + "}");
    }

    // Turns a drawn tile into another type, as when "G0" becomes a mason. The tile receives the
    // address of the provider's entry, not a type built here.
    void SetType(TileInfo& tile, TileTypeId id) { tile.SetTileType(&Tiles::TileTypeProvider::Get(id)); }

    static ResourcesAmount Amount(int food, int wood, int stone, int gold) {
        ResourcesAmount amount;
        amount.Food = food;
        amount.Wood = wood;
        amount.Stone = stone;
        amount.Gold = gold;
        return amount;
    }
};

TEST_F(TurnEconomyTest, PopulationGoesToTheHighestRankedRequestsAndSkipsOneThatDoesNotFit) {
    Building("Lumberjack", 6);
    Building("Mason", 5);
    Building("Farm", 4);
    // Draws a farm, a lumberjack, a tile that becomes the mason on the next line, and a second
    // lumberjack.
    Board("A0 L0 G0 L0");
    SetType(At(2, 0), TileTypeId::Mason);
    Player& player = Seat(0);
    // Types listed later come first: lumberjacks, then masons, then farms.
    player.PopPrios = std::make_shared<const std::vector<TileTypeId>>(
        std::vector<TileTypeId>{TileTypeId::Farm, TileTypeId::Mason, TileTypeId::Lumberjack});
    // This lumberjack would ask for 6 as well and could take the place of the first one. Its
    // producing flag is set by hand to show that the gains step does not clear it.
    At(3, 0).SetIsProductionPaused(true);
    At(3, 0).IsProducing = true;
    // The three active buildings ask for 6 + 5 + 4 = 15, so with 10 people one of them has to go
    // without.
    player.SetMaximumPopulation(10);

    Instance().DoGains(player);
    EXPECT_TRUE(At(1, 0).IsPopulated);   // 6 of 10
    EXPECT_FALSE(At(2, 0).IsPopulated);  // 5 does not fit into the 4 left
    EXPECT_TRUE(At(0, 0).IsPopulated);   // 4 does
    // Paused: asks for nobody, is not populated, and its producing flag is left as it was.
    EXPECT_FALSE(At(3, 0).IsPopulated);
    EXPECT_TRUE(At(3, 0).IsProducing);
}

TEST_F(TurnEconomyTest, FoodConsumersAreServedInFoodPriorityOrderUntilTheFirstRefusal) {
    Building("Lumberjack", 0, R"([{"Id": "Food", "Amount": -3}])");
    // Neither type requires population, so food alone decides which of the two produces.
    Building("Mason", 0, R"([{"Id": "Food", "Amount": -2}])");
    Board("G0 L0");
    SetType(At(0, 0), TileTypeId::Mason);
    Player& player = Seat(0);
    // Unlike the population list, this one is served from the front. The lumberjack comes first
    // although it stands to the right of the mason, so going by board position would give other
    // results.
    player.FoodPrios = std::make_shared<const std::vector<TileTypeId>>(
        std::vector<TileTypeId>{TileTypeId::Lumberjack, TileTypeId::Mason});
    // With 4 in stock the lumberjack takes 3 and the 1 left is less than the mason's 2, which
    // makes the gain -3. Population skips a request that does not fit, whereas here the first
    // refusal ends the pass.
    const struct {
        int stock;
        bool lumberjack;
        bool mason;
        int gain;
    } cases[] = {
        {5, true, true, -5},
        {4, true, false, -3},
        {2, false, false, 0},  // the second alone would fit, but the budget went to the first
        {0, false, false, 0},
    };
    for (const auto& c : cases) {
        // The rows share the two tiles, so DoGains also has to clear a producing flag that the row
        // before left set.
        player.SetResourcesAmount(Amount(c.stock, 0, 0, 0));
        Instance().DoGains(player);
        EXPECT_EQ(At(1, 0).IsProducing, c.lumberjack) << c.stock;
        EXPECT_EQ(At(0, 0).IsProducing, c.mason) << c.stock;
        EXPECT_EQ(player.ResourcesGain(), Amount(c.gain, 0, 0, 0)) << c.stock;
        // Production counts yields only; what the buildings eat appears in the gain alone.
        EXPECT_EQ(player.ResourcesProduction, ResourcesAmount::Zero) << c.stock;
    }
}

TEST_F(TurnEconomyTest, AProducerRefusedInALaterPassStillFedTheEarlierBudgetButYieldsNothing) {
    Building("Farm", 0, R"([{"Id": "Food", "Amount": 3}, {"Id": "Wood", "Amount": -1}])");
    Building("Mason", 0, R"([{"Id": "Food", "Amount": -2}, {"Id": "Stone", "Amount": 1}])");
    Board("A0 G0");
    SetType(At(1, 0), TileTypeId::Mason);
    Player& player = Seat(0);
    // The stock is empty, so the farm's 3 food forms the whole food budget and the mason takes 2
    // of it. The wood pass comes later and turns the farm away, but the mason keeps what it was
    // granted.
    Instance().DoGains(player);
    EXPECT_FALSE(At(0, 0).IsProducing);  // no wood for it
    EXPECT_TRUE(At(1, 0).IsProducing);   // fed by the farm's food in the food pass
    // The refused farm contributes neither its 3 food nor its wood cost. What remains is the
    // mason's -2 food and 1 stone, and only the stone counts as production.
    EXPECT_EQ(player.ResourcesGain(), Amount(-2, 0, 1, 0));
    EXPECT_EQ(player.ResourcesProduction, Amount(0, 0, 1, 0));
    Instance().ApplyGains(player);
    // Applying the gain to an empty stock leaves food at -2: the stock is not held at zero.
    EXPECT_EQ(player.ResourcesAmount(), Amount(-2, 0, 1, 0));
}

TEST_F(TurnEconomyTest, ConstructionAdvancesByItsDecimalSpeedAndCompletesIntoItsBuilding) {
    Testing::RecordingGuide guide;
    Board("G0");
    TileInfo& site = At(0, 0);
    Player& player = Seat(0);
    player.Tribe = Tribe::Viking;
    // With Domestication and distance 0 the speed is 2.5, more than the 1.5 left, and the
    // remainder ends at 0 instead of -1. Without it, at distance 1, the speed is 5 / 3.5, about
    // 1.43, which leaves about 1.57 of 3. A distance of -1 means no link and therefore no
    // progress.
    const struct {
        const char* about;
        Decimal remaining;
        Decimal storehouseDistance;
        bool domestication;
        bool immediate;
        Decimal after;  // 0: completed
    } cases[] = {
        {"1.5 at speed 2.5", Decimal(15, 1), Decimal(0), true, false, Decimal(0)},
        {"3 at speed 5 / 3.5", Decimal(3), Decimal(1), false, false,
         Decimal(3) - Decimal(5) / Decimal(35, 1)},
        {"no storehouse link", Decimal(3), Decimal(-1), false, false, Decimal(3)},
        {"the guide cannot finish what stands still", Decimal(3), Decimal(-1), false, true, Decimal(3)},
        {"the guide finishes what moves", Decimal(3), Decimal(4), false, true, Decimal(0)},
    };
    for (const auto& c : cases) {
        SetType(site, TileTypeId::FarmConstructing);
        site.SetRemainingWork(c.remaining);
        site.StorehouseDistance = c.storehouseDistance;
        // Set before each step so that both outcomes show: completion clears the flag, an
        // unfinished site keeps it.
        site.IsProducing = true;
        player.Researched.Set(Research::TechnologyId::Domestication, c.domestication);
        guide.Active = guide.Immediate = c.immediate;
        Instance().DoTileConstructionProgress(site);
        // The remainder in the second row is computed with Decimal as well, so an exact comparison
        // is possible.
        EXPECT_EQ(site.RemainingWork(), c.after) << c.about;
        const bool completed = c.after == Decimal(0);
        EXPECT_EQ(site.TileType()->Id, completed ? TileTypeId::Farm : TileTypeId::FarmConstructing)
            << c.about;
        EXPECT_EQ(site.IsProducing, !completed) << c.about;
        if (completed) {
            EXPECT_EQ(site.ConstructionTribe, Tribe::Viking) << c.about;
        }
        // The first row leaves Viking behind. Changing it here makes the last row prove that
        // completion writes the tribe itself.
        site.ConstructionTribe = Tribe::Roman;
    }
}

TEST_F(TurnEconomyTest, RepeatedOrdersAreReissuedOncePaidAndWaitWhenTheyCannotBe) {
    Board("B0");
    TileInfo& barracks = At(0, 0);
    Player& player = Seat(0);
    const ResourcesAmount cost = Actions::ActionProvider::Get(ActionId::TrainSoldier).GetCost(nullptr);
    // With a free order, paid and unpaid would look the same, and no stock one short of the cost
    // could be made below.
    ASSERT_FALSE(cost.IsZero());
    barracks.SetIsRecruitingSoldierRepeated(true);

    // Twice the cost leaves enough for a second payment, so the unchanged stock after the second
    // step shows that a running order is not charged again.
    player.SetResourcesAmount(cost + cost);
    Instance().DoPostTurn(player);
    EXPECT_TRUE(barracks.IsRecruitingSoldier());
    EXPECT_EQ(player.ResourcesAmount(), cost);
    Instance().DoPostTurn(player);  // the order is running: not paid again
    EXPECT_EQ(player.ResourcesAmount(), cost);

    // Ends the running order by hand but leaves the repetition on, so the next step has to decide
    // about a new order.
    barracks.SetIsRecruitingSoldier(false);
    // One short of the cost.
    ResourcesAmount tooLittle = cost;
    // Takes one from the first resource that the order costs. As the cost is not zero, gold is the
    // one left when the other three are not needed.
    if (tooLittle.Food > 0)
        --tooLittle.Food;
    else if (tooLittle.Wood > 0)
        --tooLittle.Wood;
    else if (tooLittle.Stone > 0)
        --tooLittle.Stone;
    else
        --tooLittle.Gold;
    player.SetResourcesAmount(tooLittle);
    Instance().DoPostTurn(player);
    EXPECT_FALSE(barracks.IsRecruitingSoldier());
    EXPECT_EQ(player.ResourcesAmount(), tooLittle);
    EXPECT_TRUE(barracks.IsRecruitingSoldierRepeated());

    // A full barracks is not ordered again.
    player.SetResourcesAmount(cost);
    // The stock covers the cost again, so the three units are what holds the order back.
    for (int i = 0; i < 3; ++i) barracks.CurrentLandUnits().Create(UnitTypeId::Soldier);
    Instance().DoPostTurn(player);
    EXPECT_FALSE(barracks.IsRecruitingSoldier());
    EXPECT_EQ(player.ResourcesAmount(), cost);
}

TEST_F(TurnEconomyTest, TrainingCompletesWhereThereIsRoomAndIsRefundedWhereThereIsNone) {
    Board("B0 B0");
    TileInfo& room = At(0, 0);
    TileInfo& full = At(1, 0);
    Player& player = Seat(0);
    // Three units fill a barracks. As all of them are generals, recruiting lacks room and
    // promotion lacks a soldier.
    for (int i = 0; i < 3; ++i) full.CurrentLandUnits().Create(UnitTypeId::General);
    room.SetIsRecruitingSoldier(true);
    full.SetIsRecruitingSoldier(true);
    full.SetIsPromotingSoldier(true);  // no soldier to promote
    Instance().DoTileTrainingProgress(room);
    Instance().DoTileTrainingProgress(full);
    EXPECT_EQ(room.CurrentLandUnits().CountOf(UnitTypeId::Soldier), 1);
    EXPECT_EQ(full.CurrentLandUnits().Count(), 3u);
    EXPECT_FALSE(room.IsRecruitingSoldier() || full.IsRecruitingSoldier() || full.IsPromotingSoldier());
    // The stock starts empty, so the sum is exactly the two refunds of the full barracks. Training
    // that completed in the other one gives nothing back.
    EXPECT_EQ(player.ResourcesAmount(),
              Actions::ActionProvider::Get(ActionId::TrainSoldier).GetCost(nullptr) +
                  Actions::ActionProvider::Get(ActionId::TrainGeneral).GetCost(nullptr));

    // Promotion turns the soldier trained above into a general, so the barracks ends with one
    // unit, not two.
    room.SetIsPromotingSoldier(true);
    Instance().DoTileTrainingProgress(room);
    EXPECT_EQ(room.CurrentLandUnits().CountOf(UnitTypeId::Soldier), 0);
    EXPECT_EQ(room.CurrentLandUnits().CountOf(UnitTypeId::General), 1);
}

TEST_F(TurnEconomyTest, TroopsMoveOneUnitPerPairGeneralsFirst) {
    Board("B0 B0 B0 B0");
    TileInfo& lone = At(0, 0);
    TileInfo& giver = At(1, 0);
    TileInfo& secondGiver = At(2, 0);
    TileInfo& taker = At(3, 0);
    lone.CurrentLandUnits().Create(UnitTypeId::General);
    lone.SetSoldiersDistribution(SoldiersDistribution::Withdraw);  // keeps its one unit
    giver.CurrentLandUnits().Create(UnitTypeId::Soldier);
    giver.CurrentLandUnits().Create(UnitTypeId::General);
    giver.SetSoldiersDistribution(SoldiersDistribution::Withdraw);
    secondGiver.CurrentLandUnits().Create(UnitTypeId::Soldier);
    secondGiver.CurrentLandUnits().Create(UnitTypeId::Soldier);
    secondGiver.SetSoldiersDistribution(SoldiersDistribution::Withdraw);
    taker.SetSoldiersDistribution(SoldiersDistribution::Rally);

    // The barracks with a single unit is no giver, which leaves one pair to be formed. The unit
    // that crosses is the general, although the soldier was created before it.
    Instance().DistributeSoldiers(Seat(0));
    EXPECT_EQ(lone.CurrentLandUnits().Count(), 1u);
    EXPECT_EQ(giver.CurrentLandUnits().CountOf(UnitTypeId::General), 0);
    EXPECT_EQ(secondGiver.CurrentLandUnits().Count(), 2u);  // two givers, one taker: one unit moves
    EXPECT_EQ(taker.CurrentLandUnits().CountOf(UnitTypeId::General), 1);
    EXPECT_EQ(taker.CurrentLandUnits().Count(), 1u);
}

TEST_F(TurnEconomyTest, TroopOrdersFollowThePlayersModeExceptOnTheHeadquarters) {
    Board("H0 B0 B0 B0");
    // Runs before the distances below are written by hand, so it cannot replace them.
    Areas().Update();
    Player& player = Seat(0);
    // UpdateTroopDistribution is given no player and goes by the current one, so this has to be
    // set before the call.
    Instance().CurrentPlayer = &player;
    // Near by the mode's distance, reachable by someone's military, neither.
    Logic::BoardDistances& table = Areas().Distances();
    table.Enemy[table.IndexOf(1, 0)] = 3;
    table.Headquarter[table.IndexOf(1, 0)] = 9;
    table.Enemy[table.IndexOf(2, 0)] = 7;
    table.Headquarter[table.IndexOf(2, 0)] = 2;
    At(2, 0).MilitaryBuildingsCanReachHere = {&At(0, 0)};
    table.Enemy[table.IndexOf(3, 0)] = 5;
    table.Headquarter[table.IndexOf(3, 0)] = 5;
    using SD = SoldiersDistribution;
    // In Enemy mode columns 1 to 3 lie at 3, 7 and 5: the first is near and rallies, the second is
    // far but within military reach and keeps, the third is neither and withdraws. In Headquarter
    // mode they lie at 9, 2 and 5: column 2 rallies because nearness comes before reach, and the
    // other two withdraw.
    const struct {
        TroopDistribution mode;
        std::vector<SD> orders;
    } cases[] = {
        {TroopDistribution::None, {SD::Keep, SD::Keep, SD::Keep, SD::Keep}},
        {TroopDistribution::Enemy, {SD::Keep, SD::Rally, SD::Keep, SD::Withdraw}},
        {TroopDistribution::Headquarter, {SD::Keep, SD::Withdraw, SD::Rally, SD::Withdraw}},
    };
    for (const auto& c : cases) {
        // Puts every tile back to Keep so that no order of the previous mode is mistaken for one
        // of this mode.
        for (int column = 0; column < 4; ++column) At(column, 0).SetSoldiersDistribution(SD::Keep);
        player.TroopDistribution = c.mode;
        Instance().UpdateTroopDistribution();
        std::vector<SD> orders;
        for (int column = 0; column < 4; ++column) orders.push_back(At(column, 0).SoldiersDistribution());
        EXPECT_EQ(orders, c.orders) << ToUnderlying(c.mode);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic
