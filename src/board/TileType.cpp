/*
 * Spreads the flag set of a tile type over one bool per flag, so that callers test plain fields.
 * Init reads nothing but Flags, so it has to run after Flags is filled and again whenever Flags
 * changes.
 */
#include "board/TileType.h"

namespace Tremvoll::Kestrune::Logic::Tiles {

// Assigns each bool outright, so a second call is harmless and a flag since removed turns its bool
// back to false.
void TileType::Init() {
    const auto has = [this](TileTypeFlags flag) { return HasFlag(Flags, flag); };
    IsBuilding = has(TileTypeFlags::Building);
    IsConstructing = has(TileTypeFlags::Constructing);
    IsStorageBuilding = has(TileTypeFlags::StorageBuilding);
    IsStorageSource = has(TileTypeFlags::StorageSource);
    IsTerritoryBuilding = has(TileTypeFlags::TerritoryBuilding);
    IsTerritorySource = has(TileTypeFlags::TerritorySource);
    IsProductionBuilding = has(TileTypeFlags::ProductionBuilding);
    IsCaptureable = has(TileTypeFlags::Captureable);
    IsPopulationBuilding = has(TileTypeFlags::PopulationBuilding);
    IsAutonomous = has(TileTypeFlags::Autonomous);
    IsWater = has(TileTypeFlags::Water);
    IsGrassland = has(TileTypeFlags::Grassland);
    IsForest = has(TileTypeFlags::Forest);
    IsRocks = has(TileTypeFlags::Rocks);
    IsMountain = has(TileTypeFlags::Mountain);
}

}  // namespace Tremvoll::Kestrune::Logic::Tiles
