/*
 * Checks how the tile type catalogue is read from JSON files into linked objects, and how faulty
 * files are refused. The fixture supplies a directory with a small set of assets. The first access
 * through Types, Get or TryGet reads it, and a successful result then stays until Reset, so a file
 * changed in between goes unnoticed. Links between types and to action lists are compared by
 * address, because the catalogue holds one shared object for each.
 */
#include "board/TileTypeProvider.h"

#include <gtest/gtest.h>

#include "board/CatalogueFixture.h"

namespace Tremvoll::Kestrune::Logic::Tiles {
namespace {

using Logic::Actions::ActionId;

class TileTypeProviderTest : public CatalogueFixture {};

TEST_F(TileTypeProviderTest, LoadsEveryTypeInAscendingIdOrder) {
    std::vector<TileTypeId> ids;
    for (const TileType* type : TileTypeProvider::Types()) ids.push_back(type->Id);
    const std::vector<TileTypeId> expected{
        TileTypeId::Water,        TileTypeId::Grassland,        TileTypeId::Forest,
        TileTypeId::Farm,         TileTypeId::FarmConstructing, TileTypeId::Barracks,
        TileTypeId::Headquarters,
    };
    EXPECT_EQ(ids, expected);  // ascending id, not the order of the file names
    // Get hands out the same object each time, which lets callers compare types by address.
    EXPECT_EQ(&TileTypeProvider::Get(TileTypeId::Farm), &TileTypeProvider::Get(TileTypeId::Farm));
}

TEST_F(TileTypeProviderTest, DerivesOneFlagPropertyPerBit) {
    // The rows below are filled by position, so a new column has to go in at the same place in
    // each of them.
    struct Case {
        TileTypeId id;
        bool building, constructing, storage, territoryBuilding, territorySource, production, captureable,
            autonomous, water, grassland, forest;
    };
    // Read a row by the columns above: Farm is a building that produces and can be captured, while
    // Headquarters is a building, a storage, a territory building and source, and autonomous.
    const Case cases[] = {
        {TileTypeId::Water, false, false, false, false, false, false, false, false, true, false, false},
        {TileTypeId::Grassland, false, false, false, false, false, false, false, false, false, true, false},
        {TileTypeId::Forest, false, false, false, false, false, false, false, false, false, false, true},
        {TileTypeId::FarmConstructing, true, true, false, false, false, false, false, false, false, false,
         false},
        {TileTypeId::Farm, true, false, false, false, false, true, true, false, false, false, false},
        {TileTypeId::Barracks, true, false, false, true, true, false, true, false, false, false, false},
        {TileTypeId::Headquarters, true, false, true, true, true, false, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        const TileType& type = TileTypeProvider::Get(c.id);
        const auto name = *EnumName(c.id);
        EXPECT_EQ(type.IsBuilding, c.building) << name;
        EXPECT_EQ(type.IsConstructing, c.constructing) << name;
        EXPECT_EQ(type.IsStorageBuilding, c.storage) << name;
        // Storage building and storage source share one column, as no type here has one without
        // the other.
        EXPECT_EQ(type.IsStorageSource, c.storage) << name;
        EXPECT_EQ(type.IsTerritoryBuilding, c.territoryBuilding) << name;
        EXPECT_EQ(type.IsTerritorySource, c.territorySource) << name;
        EXPECT_EQ(type.IsProductionBuilding, c.production) << name;
        EXPECT_EQ(type.IsCaptureable, c.captureable) << name;
        EXPECT_EQ(type.IsAutonomous, c.autonomous) << name;
        EXPECT_EQ(type.IsWater, c.water) << name;
        EXPECT_EQ(type.IsGrassland, c.grassland) << name;
        EXPECT_EQ(type.IsForest, c.forest) << name;
        // No type in the table has these flags, so a bit read into the wrong property would show
        // here. Rocks gets its turn in the last test.
        EXPECT_FALSE(type.IsPopulationBuilding || type.IsRocks || type.IsMountain) << name;
    }
}

TEST_F(TileTypeProviderTest, ReadsValuesReferencesAndDefaults) {
    const TileType& site = TileTypeProvider::Get(TileTypeId::FarmConstructing);
    // The loader turns the name of another type into a pointer to the catalogue's own object, so
    // the address must match what Get returns.
    EXPECT_EQ(site.ConstructionSourceType, &TileTypeProvider::Get(TileTypeId::Grassland));
    EXPECT_EQ(site.ConstructionCompletionTileType, &TileTypeProvider::Get(TileTypeId::Farm));
    EXPECT_EQ(site.ConstructionWork, 30);
    // Two completion actions end up as two bits of one value.
    EXPECT_EQ(site.ConstructionCompletionActions,
              ConstructionCompletionActions::UpdatePopulation | ConstructionCompletionActions::UpdateCoasts);
    EXPECT_EQ(site.ConstructionCompletionAudio, Audio::AudioId::CompleteBuilding);
    EXPECT_EQ(site.Icon, UI::Icons::IconId::TileConstructing);
    EXPECT_EQ(site.Title, UI::Strings::StringId::TileTypeFarm);

    const TileType& water = TileTypeProvider::Get(TileTypeId::Water);  // nearly everything left out
    // A distance left out becomes -1, which keeps it apart from a written distance of 0. A
    // capacity left out is plain 0.
    EXPECT_EQ(water.TerritoryDistance, -1);
    EXPECT_EQ(water.DefenseDistance, -1);
    EXPECT_EQ(water.MilitaryCapacity, 0);
    EXPECT_EQ(water.RoadType, Logic::Grid::GridCornerState::Empty);
    // A reference left out is null, so users have to test the pointer before following it.
    EXPECT_EQ(water.ConstructionSourceType, nullptr);
    EXPECT_EQ(water.ConstructionCompletionActions, ConstructionCompletionActions{});
    EXPECT_TRUE(water.Extra.empty());
    EXPECT_TRUE(water.Actions.empty());

    const TileType& headquarters = TileTypeProvider::Get(TileTypeId::Headquarters);
    EXPECT_EQ(headquarters.RoadType, Logic::Grid::GridCornerState::Primary);
    EXPECT_EQ(headquarters.TerritoryDistance, 3);
    EXPECT_EQ(headquarters.MilitaryCapacity, 10);
    EXPECT_EQ(headquarters.ShipCapacity, 2);
    EXPECT_EQ(headquarters.AddedPopulation, 5);
    EXPECT_EQ(TileTypeProvider::Get(TileTypeId::Forest).Extra, "ForestShore");
}

TEST_F(TileTypeProviderTest, ReadsActionsWithConditionsAndSharedNestedLists) {
    const TileType& grassland = TileTypeProvider::Get(TileTypeId::Grassland);
    // ASSERT ends the test here on a mismatch, as the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(grassland.Actions.size(), 2u);
    const TileTypeAction& farm = grassland.Actions[0];
    EXPECT_EQ(farm.Type, TileTypeActionType::Action);
    EXPECT_EQ(farm.Id, ActionId::BuildFarm);
    // Show and Enable are read into separate lists: here the first stays empty and the second
    // holds a single condition.
    EXPECT_TRUE(farm.Show.empty());
    ASSERT_EQ(farm.Enable.size(), 1u);
    EXPECT_EQ(farm.Enable[0].Category, ConditionCategory::If);
    EXPECT_EQ(farm.Enable[0].Type, ConditionType::HasResearched);
    // What a condition asks about has a field of its own: Research here, Biome and
    // SoldiersDistribution further down.
    EXPECT_EQ(farm.Enable[0].Research, Logic::Research::TechnologyId::Agriculture);
    EXPECT_EQ(TileTypeProvider::Get(TileTypeId::Forest).Actions[0].Show[0].Biome, Logic::Biome::Ice);

    // Barracks and headquarters share one list object; the farm's list holds another list.
    const TileTypeAction& military = TileTypeProvider::Get(TileTypeId::Barracks).Actions[0];
    EXPECT_EQ(military.Type, TileTypeActionType::ActionList);
    ASSERT_NE(military.List, nullptr);
    EXPECT_EQ(military.List, TileTypeProvider::Get(TileTypeId::Headquarters).Actions[0].List);
    EXPECT_EQ(military.List->Actions[0].Show[0].SoldiersDistribution, Logic::SoldiersDistribution::Rally);
    EXPECT_EQ(military.List->Actions[2].Show[0].Category, ConditionCategory::Never);

    // Follows the nesting two levels down, from the farm to Buildings and on to Production. Entry
    // 1 of Buildings is a plain action, so lists and actions can stand side by side.
    const TileTypeActionList* buildings = TileTypeProvider::Get(TileTypeId::Farm).Actions[0].List;
    ASSERT_NE(buildings, nullptr);
    EXPECT_EQ(buildings->Name, "Buildings");
    ASSERT_NE(buildings->Actions[0].List, nullptr);
    EXPECT_EQ(buildings->Actions[0].List->Name, "Production");
    EXPECT_EQ(buildings->Actions[1].Id, ActionId::DemolishBuilding);
}

TEST_F(TileTypeProviderTest, ReadsGainsInOrder) {
    const auto& gains = TileTypeProvider::Get(TileTypeId::Farm).Gains;
    ASSERT_EQ(gains.size(), 3u);
    EXPECT_EQ(gains[0].Id, Logic::ResourceId::Food);
    EXPECT_EQ(gains[0].Amount, 3);
    // Each gain carries its own Active conditions: producing for the first, a technology for the
    // second and none for the third.
    EXPECT_EQ(gains[0].Active[0].Type, ConditionType::IsProducing);
    EXPECT_EQ(gains[1].Active[0].Research, Logic::Research::TechnologyId::CropRotation);
    EXPECT_EQ(gains[2].Id, Logic::ResourceId::Wood);
    EXPECT_EQ(gains[2].Amount, -1);  // a consumption
    EXPECT_TRUE(gains[2].Active.empty());
}

// Two kinds of absent id are tried: None, which is refused as the id of an asset, and Portal,
// which is a proper id without a file here. Get returns a reference and so has to throw for both,
// while TryGet can answer with null.
TEST_F(TileTypeProviderTest, GetOfAnIdWithoutAssetThrowsAndTryGetGivesNone) {
    EXPECT_THROW(TileTypeProvider::Get(TileTypeId::None), std::out_of_range);
    EXPECT_THROW(TileTypeProvider::Get(TileTypeId::Portal), std::out_of_range);
    EXPECT_EQ(TileTypeProvider::TryGet(TileTypeId::None), nullptr);
    EXPECT_EQ(TileTypeProvider::TryGet(TileTypeId::Portal), nullptr);
    EXPECT_EQ(TileTypeProvider::TryGet(TileTypeId::Farm)->Id, TileTypeId::Farm);
}

TEST_F(TileTypeProviderTest, RefusesFaultyDataNamingFileAndField) {
    // Each row gives a label, the file to write and its text, then the file, field path and piece
    // of message expected in the error. Paths count from 0, so Actions[1].Show[0].Type is the
    // first condition of the second action. 4294967296 is 2^32 and would become 0 if cut to 32
    // bits. Buildings already holds Production, so naming Buildings inside Production closes a
    // circle; the error points at the entry that closes it and the message spells out the chain.
    const Fault faults[] = {
        {"duplicate id", "TileTypes/Meadow.json", R"({"Id": "Grassland"})", "TileTypes/Meadow.json", "Id",
         "already the id of TileTypes/Grassland.json"},
        {"id that is no member", "TileTypes/Meadow.json", R"({"Id": "Meadow"})", "TileTypes/Meadow.json",
         "Id", "\"Meadow\" is no TileTypeId"},
        {"None as id", "TileTypes/Nothing.json", R"({"Id": "None"})", "TileTypes/Nothing.json", "Id", "None"},
        {"no id", "TileTypes/Nothing.json", R"({"Title": "Empty"})", "TileTypes/Nothing.json", "Id",
         "missing"},
        {"type without asset", "TileTypes/Farm.json",
         R"({"Id": "Farm", "ConstructionSourceType": "LargeFarm"})", "TileTypes/Farm.json",
         "ConstructionSourceType", "no tile type asset"},
        {"unknown action list", "TileTypes/Farm.json",
         R"({"Id": "Farm", "Actions": [{"Type": "ActionList", "List": "Militery"}]})", "TileTypes/Farm.json",
         "Actions[0].List", "no action list named \"Militery\""},
        {"misspelt condition deep inside", "TileTypes/Farm.json",
         R"({"Id": "Farm", "Actions": [{"Id": "EndTurn"}, {"Id": "BuildFarm", "Show": [{"Category": "If", "Type": "HasWaterNeighbour"}]}]})",
         "TileTypes/Farm.json", "Actions[1].Show[0].Type", "\"HasWaterNeighbour\" is no ConditionType"},
        {"If without a fact", "TileTypes/Farm.json",
         R"({"Id": "Farm", "Gains": [{"Id": "Food", "Active": [{"Category": "If"}]}]})",
         "TileTypes/Farm.json", "Gains[0].Active[0].Type", "missing"},
        {"field the record does not know", "TileTypes/Farm.json", R"({"Id": "Farm", "Flag": ["Building"]})",
         "TileTypes/Farm.json", "Flag", "unknown field"},
        {"conditions on a list entry", "TileTypes/Farm.json",
         R"({"Id": "Farm", "Actions": [{"Type": "ActionList", "List": "Military", "Show": []}]})",
         "TileTypes/Farm.json", "Actions[0].Show", "unknown field"},
        {"text where a number belongs", "TileTypes/Farm.json",
         R"({"Id": "Farm", "MilitaryCapacity": "three"})", "TileTypes/Farm.json", "MilitaryCapacity",
         "integer"},
        {"number beyond 32 bits", "TileTypes/Farm.json", R"({"Id": "Farm", "ConstructionWork": 4294967296})",
         "TileTypes/Farm.json", "ConstructionWork", "32-bit"},
        {"flags not a list", "TileTypes/Farm.json", R"({"Id": "Farm", "Flags": "Building"})",
         "TileTypes/Farm.json", "Flags", "list"},
        {"malformed text", "TileTypes/Farm.json", R"({"Id": "Farm",)", "TileTypes/Farm.json", "", "JSON"},
        {"a list, not an object", "TileTypes/Farm.json", R"([{"Id": "Farm"}])", "TileTypes/Farm.json", "",
         "object"},
        {"list that holds itself", "TileTypes/ActionLists/Military.json",
         R"({"Actions": [{"Id": "KeepSoldiers"}, {"Type": "ActionList", "List": "Military"}]})",
         "TileTypes/ActionLists/Military.json", "Actions[1].List", "Military -> Military"},
        {"lists that hold each other", "TileTypes/ActionLists/Production.json",
         R"({"Actions": [{"Id": "PauseProduction"}, {"Type": "ActionList", "List": "Buildings"}]})",
         "TileTypes/ActionLists/Production.json", "Actions[1].List", "Buildings -> Production -> Buildings"},
    };
    // Load reads the files at once, so each fault surfaces here and not at some later access.
    ExpectFaults(faults, [] { TileTypeProvider::Load(); });
}

TEST_F(TileTypeProviderTest, AFailedLoadLeavesTheCatalogueUnreadAndResetReadsAgain) {
    Write("TileTypes/Meadow.json", R"({"Id": "Grassland"})");
    EXPECT_THROW(TileTypeProvider::Types(), CatalogueError);
    // Null from TryGet is kept for an id without an asset. A catalogue that cannot be read throws
    // instead, even for Farm, whose own file is in order.
    EXPECT_THROW(TileTypeProvider::TryGet(TileTypeId::Farm),
                 CatalogueError);  // still refused, not half loaded
    std::filesystem::remove(root_ / "TileTypes/Meadow.json");
    // No Reset is needed after a failure: nothing was kept, so this access reads the directory
    // again and finds the seven types.
    EXPECT_EQ(TileTypeProvider::Types().size(), 7u);
    Write("TileTypes/Rocks.json", R"({"Id": "Rocks", "Flags": ["Rocks"]})");
    EXPECT_EQ(TileTypeProvider::Types().size(), 7u);  // read once
    // Dropping the catalogue is what brings the new Rocks file in; the count of 7 above shows that
    // writing it was not enough.
    TileTypeProvider::Reset();
    EXPECT_TRUE(TileTypeProvider::Get(TileTypeId::Rocks).IsRocks);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Tiles
