/*
 * Checks the statistics kept per player and per round: how troop strength is added up, which value
 * lands in which series, and how the record is written, read back and refused when damaged. The
 * tests share two players and five tiles. A test gives a tile its owner and type through Tile, and
 * StatsInfo reaches the tiles through the source callback. Tests that call AddPlayerValues pass
 * that callback; those that only record rounds or refuse records build StatsInfo without it.
 */
#include "board/StatsInfo.h"

#include <gtest/gtest.h>

#include "board/CatalogueFixture.h"
#include "board/GameState.h"
#include "board/TileInfo.h"
#include "fixtures/Reparse.h"

namespace Tremvoll::Kestrune::Data::Stats {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Logic::Player;
using Logic::TileInfo;
using Logic::Tiles::TileType;
using Logic::Tiles::TileTypeId;

// The two capacities decide whether units on a tile of this type count as troops, so a type with
// zero for both contributes nothing whatever stands on it.
TileType MakeType(TileTypeId id, int military, int ships) {
    TileType type;
    type.Id = id;
    type.MilitaryCapacity = military;
    type.ShipCapacity = ships;
    return type;
}

class StatsInfoTest : public CatalogueFixture {
  protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        for (int i = 0; i < 2; ++i) {
            players_.push_back(std::make_unique<Player>());
            // Index must equal the position in players_, because the tests look up a player's
            // series by that number: RangesPerPlayer().At(1) belongs to players_[1].
            players_.back()->Index = i;
        }
        // These pointers stay valid because tiles_ is a fixed array inside the fixture and is
        // never reallocated.
        for (auto& tile : tiles_) tilePointers_.push_back(&tile);
    }

    // Hands back the tile so that a test can place units in the same expression. The type goes in
    // by address, so it has to be a variable that outlives the checks, not a temporary.
    TileInfo& Tile(std::size_t i, Player* owner, const TileType* type) {
        tiles_[i].SetOwner(owner);
        tiles_[i].SetTileType(type);
        return tiles_[i];
    }

    std::vector<std::unique_ptr<Player>> players_;
    TileInfo tiles_[5];
    std::vector<TileInfo*> tilePointers_;
    // The spelled-out return type matters: without it the lambda would return a copy of the vector
    // instead of a reference to the member.
    StatsInfo::TileSource source_ = [this]() -> const std::vector<TileInfo*>& { return tilePointers_; };
};

TEST_F(StatsInfoTest, TroopStrengthCountsSoldiersAndTwiceGeneralsAndWarshipsWhereTroopsCanStand) {
    const TileType port = MakeType(TileTypeId::Port, 0, 4);
    const TileType barracks = MakeType(TileTypeId::Barracks, 3, 0);
    const TileType grass = MakeType(TileTypeId::Grassland, 0, 0);
    Player& me = *players_[0];

    Tile(0, &me, &port).CurrentNavalUnits().Create(UnitTypeId::Warship);
    tiles_[0].CurrentNavalUnits().Create(UnitTypeId::Warship);
    Tile(1, &me, &barracks).CurrentLandUnits().Create(UnitTypeId::General);
    // Two warships on the port give 2 * 2 and one general in the barracks gives 1 * 2, together 6.
    EXPECT_EQ(StatsInfo::GetTroopStrength(me, tilePointers_), 6);

    tiles_[1].CurrentLandUnits().Create(UnitTypeId::Soldier);
    Tile(2, &me, &grass).CurrentLandUnits().Create(UnitTypeId::Soldier);  // a type without capacity
    Tile(3, players_[1].get(), &barracks).CurrentLandUnits().Create(UnitTypeId::Soldier);  // someone else's
    // Only the soldier in the player's own barracks adds to the 6. The one on grassland has no
    // capacity under it, and the one on tile 3 counts for the other player, who gets exactly 1.
    EXPECT_EQ(StatsInfo::GetTroopStrength(me, tilePointers_), 7);
    EXPECT_EQ(StatsInfo::GetTroopStrength(*players_[1], tilePointers_), 1);
}

TEST_F(StatsInfoTest, PlayerValuesGoToTheEightSeriesInTableOrder) {
    const TileType grass = MakeType(TileTypeId::Grassland, 0, 0);
    Player& me = *players_[0];
    me.ResourcesProduction = {1, 2, 3, 4};
    me.SetMaximumPopulation(12);
    me.Researched.Set(Logic::Research::TechnologyId::Agriculture, true);
    Tile(0, &me, &grass);
    Tile(1, &me, &grass);
    Tile(2, players_[1].get(), &grass);

    StatsInfo stats(players_, source_);
    stats.AddPlayerValues(me);
    // Comparing the whole list instead of its last value also proves that one call appends exactly
    // one value to the series.
    const auto first = [](const StatsInfo::PlayerStats& s) { return s.RangesPerPlayer().At(0).GetValues(); };
    using V = std::vector<double>;
    // The expected values are read back by field name, so the test does not depend on the order in
    // which the braces above fill the resources.
    EXPECT_EQ(first(stats.FoodProduction), V{double(me.ResourcesProduction.Food)});
    EXPECT_EQ(first(stats.WoodProduction), V{double(me.ResourcesProduction.Wood)});
    EXPECT_EQ(first(stats.StoneProduction), V{double(me.ResourcesProduction.Stone)});
    EXPECT_EQ(first(stats.GoldProduction), V{double(me.ResourcesProduction.Gold)});
    EXPECT_EQ(first(stats.AvailablePopulation), V{12});
    EXPECT_EQ(first(stats.TroopStrength), V{0});
    // Tiles 0 and 1 are owned by this player; tile 2 belongs to the other one and must not be
    // counted.
    EXPECT_EQ(first(stats.Territory), V{2});
    EXPECT_EQ(first(stats.Research), V{1});
    EXPECT_EQ(stats.Territory.RangesPerPlayer().At(1).Count(), 0);  // only the player asked for
}

TEST_F(StatsInfoTest, RoundSeriesRecordsTheCurrentRound) {
    Logic::GameState game;
    Logic::Game::RegisterState(&game);
    StatsInfo stats(players_);
    for (int round : {1, 2, 3}) {
        game.CurrentRound = round;
        stats.AddRoundValue();
    }
    // The registration holds the address of a local, so it is withdrawn before game goes out of
    // scope.
    Logic::Game::RegisterState(nullptr);
    EXPECT_EQ(stats.Round.GetValues(), (std::vector<double>{1, 2, 3}));
}

TEST_F(StatsInfoTest, RecordRoundTripsAndAbsentKeysLeaveTheirSeries) {
    StatsInfo stats(players_, source_);
    players_[0]->SetMaximumPopulation(5);
    players_[1]->SetMaximumPopulation(9);
    stats.AddPlayerValues(*players_[0]);
    stats.AddPlayerValues(*players_[1]);
    stats.Round.AddValue(1);
    const DataContainer values = Testing::Reparse(stats.Serialize());
    EXPECT_EQ(values.Keys(), (std::vector<std::string>{"food", "wood", "stone", "gold", "population",
                                                       "troops", "territory", "research", "round"}));

    StatsInfo loaded(players_, source_);
    // Dropping one key from a complete record must neither fail the read nor disturb the other
    // series.
    loaded.Deserialize(Testing::Without(values, "research"));
    EXPECT_EQ(loaded.AvailablePopulation.RangesPerPlayer().At(1).GetValues(), std::vector<double>{9});
    EXPECT_EQ(loaded.Round.GetValues(), std::vector<double>{1});
    EXPECT_EQ(loaded.Research.RangesPerPlayer().At(0).Count(), 0);  // stays empty
    // The series that stayed empty is written again, so the reloaded object has the same nine keys
    // in the same order.
    EXPECT_EQ(loaded.Serialize().Keys(), values.Keys());
}

TEST_F(StatsInfoTest, RecordWithValuesOfTheWrongKindIsRefused) {
    const std::string good = StatRange(64).Serialize();
    const DataContainer cases[] = {
        {{"food", good}},                          // a series text where the players' record belongs
        {{"round", DataContainer{{"0", good}}}},   // and the other way round
        {{"round", 5}},                            // no text at all
        {{"troops", DataContainer{{"7", good}}}},  // a seat the game does not have
        {{"territory", nullptr}},                  // null
    };
    for (const auto& values : cases) {
        // Each case gets a fresh object, so nothing read before one refusal can influence the
        // next.
        StatsInfo stats(players_);
        EXPECT_THROW(stats.Deserialize(values), DataFormatError);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Data::Stats
