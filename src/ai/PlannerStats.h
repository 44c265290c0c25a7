// The per-call view of one player's tiles from which the planners pick their targets: the area manager's
// per-type lists, and derived lists made on first use and kept for the rest of the planning call.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "board/AreaManager.h"
#include "board/TileTypeId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

class PlannerStats {
  public:
    using Tiles = std::vector<TileInfo*>;

    // The player's entry of the area manager's global stats; kept by reference for the call.
    void Update(const TileTypeLists<TileInfo>& stats);

    // Empty for a type without a list (the catalogue has none of it).
    const Tiles& TilesOfType(Logic::Tiles::TileTypeId type) const;
    std::int32_t CountOf(std::initializer_list<Logic::Tiles::TileTypeId> types) const;

    // Grassland reached by the player's road network.
    const Tiles& Grasslands();
    // Grasslands without a territory building next to them.
    const Tiles& BorderGrasslands();
    const Tiles& CoastGrasslands();
    // Grasslands without a territory building next to them and beside a water region of more than 10 tiles.
    const Tiles& OceanCoastGrasslands();
    const Tiles& FarmNeighbors();
    const Tiles& Water();
    const Tiles& FishermanNeighbors();
    // The road-reached deposits, forests and rocks.
    const Tiles& Gold();
    const Tiles& Granite();
    const Tiles& Forests();
    const Tiles& Rocks();
    // Every kind of unexplored mountain, reached or not.
    const Tiles& UnexploredMountains();
    // The tiles of every type that holds troops, by type in catalogue order.
    const Tiles& MilitaryTiles();
    // Neither recruiting nor promoting, with a soldier to promote.
    const Tiles& PromotableMilitaryTiles();
    // Neither recruiting nor promoting, with room for another unit.
    const Tiles& RecruitableMilitaryTiles();
    const Tiles& CatapultTiles();
    // Neither loaded nor loading.
    const Tiles& LoadableCatapultTiles();
    // Generals, counting a promotion under way as one.
    std::int32_t CurrentGenerals();
    // Every land unit, counting a recruitment under way as one.
    std::int32_t CurrentSoldiers();

    // The list of a type in per-type lists read only; none for a type the catalogue lacks.
    static const Tiles* ListOf(const TileTypeLists<TileInfo>& lists, Logic::Tiles::TileTypeId type);

    static bool HasWaterNeighbor(const TileInfo& tile);
    static bool HasTerritoryBuildingNeighbor(const TileInfo& tile);
    static bool HasNeighborOfType(const TileInfo& tile, Logic::Tiles::TileTypeId type);

  private:
    template <class Keep>
    static Tiles Filter(const Tiles& tiles, Keep keep);
    const Tiles& RoadReached(std::optional<Tiles>& cache, Logic::Tiles::TileTypeId type) const;

    const TileTypeLists<TileInfo>* stats_ = nullptr;
    std::optional<Tiles> grasslands_, borderGrasslands_, coastGrasslands_, oceanCoastGrasslands_,
        farmNeighbors_, water_, fishermanNeighbors_, gold_, granite_, forests_, rocks_, unexploredMountains_,
        militaryTiles_, promotableMilitaryTiles_, recruitableMilitaryTiles_, catapultTiles_,
        loadableCatapultTiles_;
    std::optional<std::int32_t> currentGenerals_, currentSoldiers_;
};

}  // namespace Tremvoll::Kestrune::Logic::Ai
