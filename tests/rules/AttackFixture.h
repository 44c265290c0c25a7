// A hand-drawn board for attacks: barracks that hold four, ports with room for ships, catapults, and helpers
// that put units on tiles and bring the board's derived state up to date.
#pragma once

#include <gtest/gtest.h>

#include "board/TerritoryFixture.h"
#include "board/TileTypeProvider.h"
#include "rules/AttackHelper.h"

namespace Tremvoll::Kestrune::Testing {

// Gives attack tests a board whose military tile types are written as JSON, with helpers that fill
// and count the units on a tile. A test draws its board first and takes tiles from it, then adds
// units or catapults. Derive follows where the test needs areas and reach lists, because the
// helpers here only change the tile they are given.
class AttackFixture : public TerritoryFixture {
  protected:
    using UnitTypeId = Assets::Scripts::Logic::Units::UnitTypeId;

    void SetUp() override {
        TerritoryFixture::SetUp();
        // The capacities below carry through to the expected numbers of the tests. A barracks
        // holds 4, so one archer inside leaves room for 3 captured soldiers, and the 3 ships of a
        // port are the largest fleet the landing tests use.
        Write("TileTypes/Barracks.json", R"({"Id": "Barracks", "Model": "Barracks", "Icon": "TileBarracks",
            "Title": "TileTypeBarracks", "Flags": ["Building", "TerritoryBuilding", "TerritorySource", "Captureable"],
            "RoadType": "Secondary", "TerritoryDistance": 2, "DefenseDistance": 3, "MilitaryCapacity": 4})");
        Write("Units/Archer.json", R"({"Id": "Archer"})");
        Write("TileTypes/Catapult.json", R"({"Id": "Catapult", "Model": "Catapult", "Icon": "TileCatapult",
            "Title": "TileTypeCatapult", "Flags": ["Building"], "RoadType": "Tertiary", "RequiredPopulation": 2})");
        Write("TileTypes/Port.json",
              R"({"Id": "Port", "Model": "Port", "Icon": "TilePort", "Title": "TileTypePort",
            "Flags": ["Building", "StorageBuilding", "StorageSource", "TerritoryBuilding", "TerritorySource",
                      "Captureable"],
            "RoadType": "Secondary", "TerritoryDistance": 1, "DefenseDistance": 1, "MilitaryCapacity": 2,
            "ShipCapacity": 3})");
    }

    // Adds to the units already on the tile and does not look at its capacity, so a test can put 8
    // soldiers into a barracks for 4.
    static void Units(Logic::TileInfo& tile, int generals, int soldiers) {
        for (int i = 0; i < generals; ++i) tile.CurrentLandUnits().Create(UnitTypeId::General);
        for (int i = 0; i < soldiers; ++i) tile.CurrentLandUnits().Create(UnitTypeId::Soldier);
    }
    static void Ships(Logic::TileInfo& tile, int ships) {
        for (int i = 0; i < ships; ++i) tile.CurrentNavalUnits().Create(UnitTypeId::Warship);
    }
    static int Generals(const Logic::TileInfo& tile) {
        return tile.CurrentLandUnits().CountOf(UnitTypeId::General);
    }
    static int Soldiers(const Logic::TileInfo& tile) {
        return tile.CurrentLandUnits().CountOf(UnitTypeId::Soldier);
    }
    static int Warships(const Logic::TileInfo& tile) {
        return tile.CurrentNavalUnits().CountOf(UnitTypeId::Warship);
    }

    void SetType(Logic::TileInfo& tile, Logic::Tiles::TileTypeId id) {
        tile.SetTileType(&Logic::Tiles::TileTypeProvider::Get(id));
    }

    // A loaded, populated catapult of the seat.
    Logic::TileInfo& Catapult(int column, int row, int seat) {
        Logic::TileInfo& tile = At(column, row);
        SetType(tile, Logic::Tiles::TileTypeId::Catapult);
        tile.SetOwner(&Seat(seat));
        // Loaded and populated are separate conditions for being offered in an attack; a test can
        // take back either one on the returned tile.
        tile.SetCatapultLoaded(true);
        tile.IsPopulated = true;
        return tile;
    }

    // Areas and military reach as an ownership update leaves them, without changing owners.
    void Derive() {
        // Owners set by hand beforehand are kept, so call this after the last change to the board.
        Areas().Update();
        Controller().UpdateWaterAreas();
        Controller().UpdateMilitaryReachability();
    }
};

}  // namespace Tremvoll::Kestrune::Testing
