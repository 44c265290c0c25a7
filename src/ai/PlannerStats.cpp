/*
 * Answers the planners' questions about one player's tiles by narrowing the lists by type it was
 * pointed at. Derived lists are built on first request and kept, and a narrow list is built from a
 * broader one, so asking for it fills the broader cache too. Update sets the pointer and leaves
 * kept lists as they are, so it has to come before the first request. The getters return
 * references into this object or the source lists, which must therefore outlive their use.
 */
#include "ai/PlannerStats.h"

#include <algorithm>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "board/UnitTypeId.h"

namespace Tremvoll::Kestrune::Logic::Ai {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Logic::Tiles::TileTypeId;

namespace {

bool IsType(const TileInfo& tile, TileTypeId type) {
    // A tile without a type matches none.
    return tile.TileType() != nullptr && tile.TileType()->Id == type;
}

}  // namespace

const PlannerStats::Tiles* PlannerStats::ListOf(const TileTypeLists<TileInfo>& lists, TileTypeId type) {
    // The lists are in ascending id order.
    const auto found = std::lower_bound(lists.begin(), lists.end(), type,
                                        [](const auto& entry, TileTypeId key) { return entry.first < key; });
    // The search stops at the first entry not below the wanted type. For an absent type that is
    // its successor or the end, so the id has to be compared again.
    return found != lists.end() && found->first == type ? &found->second : nullptr;
}

void PlannerStats::Update(const TileTypeLists<TileInfo>& stats) {
    stats_ = &stats;
}

const PlannerStats::Tiles& PlannerStats::TilesOfType(TileTypeId type) const {
    // One shared empty list lets the method return a reference even before Update or for a type
    // without a list.
    static const Tiles none;
    if (stats_ == nullptr) return none;
    const Tiles* tiles = ListOf(*stats_, type);
    return tiles != nullptr ? *tiles : none;
}

std::int32_t PlannerStats::CountOf(std::initializer_list<TileTypeId> types) const {
    std::int32_t sum = 0;
    // Counts straight from the source lists, so tiles no road reaches are included. A type named
    // twice would be counted twice.
    for (const TileTypeId type : types) sum += static_cast<std::int32_t>(TilesOfType(type).size());
    return sum;
}

template <class Keep>
PlannerStats::Tiles PlannerStats::Filter(const Tiles& tiles, Keep keep) {
    Tiles result;
    // Keeps the source order. Planners draw among equal tiles by position, so another order would
    // change which tile a given draw picks.
    for (TileInfo* tile : tiles)
        if (keep(*tile)) result.push_back(tile);
    return result;
}

const PlannerStats::Tiles& PlannerStats::RoadReached(std::optional<Tiles>& cache, TileTypeId type) const {
    // An id of -1 means no road area holds the tile. Once the cache is filled the type is no
    // longer looked at, so each cache must be paired with one type throughout.
    if (!cache) cache = Filter(TilesOfType(type), [](const TileInfo& tile) { return tile.RoadAreaId() != -1; });
    return *cache;
}

bool PlannerStats::HasWaterNeighbor(const TileInfo& tile) {
    for (const TileInfo* neighbor : tile.Neighbors())
        if (neighbor->TileType() != nullptr && neighbor->TileType()->IsWater) return true;
    return false;
}

bool PlannerStats::HasTerritoryBuildingNeighbor(const TileInfo& tile) {
    for (const TileInfo* neighbor : tile.Neighbors())
        if (neighbor->TileType() != nullptr && neighbor->TileType()->IsTerritoryBuilding) return true;
    return false;
}

bool PlannerStats::HasNeighborOfType(const TileInfo& tile, TileTypeId type) {
    for (const TileInfo* neighbor : tile.Neighbors())
        if (IsType(*neighbor, type)) return true;
    return false;
}

const PlannerStats::Tiles& PlannerStats::Grasslands() {
    return RoadReached(grasslands_, TileTypeId::Grassland);
}

const PlannerStats::Tiles& PlannerStats::BorderGrasslands() {
    // Starts from the road-reached grassland, so a tile outside the road network cannot appear
    // here either.
    if (!borderGrasslands_)
        borderGrasslands_ =
            Filter(Grasslands(), [](const TileInfo& tile) { return !HasTerritoryBuildingNeighbor(tile); });
    return *borderGrasslands_;
}

const PlannerStats::Tiles& PlannerStats::CoastGrasslands() {
    if (!coastGrasslands_) coastGrasslands_ = Filter(Grasslands(), HasWaterNeighbor);
    return *coastGrasslands_;
}

const PlannerStats::Tiles& PlannerStats::OceanCoastGrasslands() {
    if (!oceanCoastGrasslands_) {
        // Without a controller no region size can be found, and the list comes out empty.
        const GridController* controller = Game::GridController();
        const auto onOcean = [controller](const TileInfo& tile) {
            if (HasTerritoryBuildingNeighbor(tile)) return false;
            for (const TileInfo* neighbor : tile.Neighbors()) {
                if (neighbor->TileType() == nullptr || !neighbor->TileType()->IsWater) continue;
                const std::int32_t* size =
                    controller != nullptr ? controller->WaterAreaSize.Find(neighbor->WaterAreaId) : nullptr;
                // One large enough region settles it: a tile between a pond of 4 tiles and a sea
                // of 50 is kept. The limit is strict, so a region of 10 fails and one of 11
                // passes.
                if (size != nullptr && *size > 10) return true;
            }
            return false;
        };
        oceanCoastGrasslands_ = Filter(Grasslands(), onOcean);
    }
    return *oceanCoastGrasslands_;
}

const PlannerStats::Tiles& PlannerStats::FarmNeighbors() {
    // Each grassland tile is tested once, so one beside two farms is still listed once and gets no
    // extra chance in a draw.
    if (!farmNeighbors_)
        farmNeighbors_ = Filter(
            Grasslands(), [](const TileInfo& tile) { return HasNeighborOfType(tile, TileTypeId::Farm); });
    return *farmNeighbors_;
}

const PlannerStats::Tiles& PlannerStats::Water() {
    // Unlike the grassland, water is taken without the road test.
    if (!water_) water_ = TilesOfType(TileTypeId::Water);
    return *water_;
}

const PlannerStats::Tiles& PlannerStats::FishermanNeighbors() {
    if (!fishermanNeighbors_)
        fishermanNeighbors_ = Filter(
            Water(), [](const TileInfo& tile) { return HasNeighborOfType(tile, TileTypeId::Fisherman); });
    return *fishermanNeighbors_;
}

const PlannerStats::Tiles& PlannerStats::Gold() {
    return RoadReached(gold_, TileTypeId::MountainGold);
}
const PlannerStats::Tiles& PlannerStats::Granite() {
    return RoadReached(granite_, TileTypeId::MountainStone);
}
const PlannerStats::Tiles& PlannerStats::Forests() {
    return RoadReached(forests_, TileTypeId::Forest);
}
const PlannerStats::Tiles& PlannerStats::Rocks() {
    return RoadReached(rocks_, TileTypeId::Rocks);
}

const PlannerStats::Tiles& PlannerStats::UnexploredMountains() {
    if (!unexploredMountains_) {
        Tiles tiles;
        for (const TileTypeId type : {TileTypeId::MountainUnexplored, TileTypeId::MountainGoldUnexplored,
                                      TileTypeId::MountainStoneUnexplored}) {
            const Tiles& ofType = TilesOfType(type);
            // The tiles end up grouped by type rather than in board order. A tile has a single
            // type, so none is added twice.
            tiles.insert(tiles.end(), ofType.begin(), ofType.end());
        }
        unexploredMountains_ = std::move(tiles);
    }
    return *unexploredMountains_;
}

const PlannerStats::Tiles& PlannerStats::MilitaryTiles() {
    if (!militaryTiles_) {
        Tiles tiles;
        // Going through the catalogue instead of a fixed set of types means a new type with
        // military capacity is picked up here without a change.
        for (const Logic::Tiles::TileType* type : Logic::Tiles::TileTypeProvider::Types()) {
            if (type->MilitaryCapacity <= 0) continue;
            const Tiles& ofType = TilesOfType(type->Id);
            tiles.insert(tiles.end(), ofType.begin(), ofType.end());
        }
        militaryTiles_ = std::move(tiles);
    }
    return *militaryTiles_;
}

const PlannerStats::Tiles& PlannerStats::PromotableMilitaryTiles() {
    if (!promotableMilitaryTiles_)
        promotableMilitaryTiles_ = Filter(MilitaryTiles(), [](const TileInfo& tile) {
            // A tile holding units but no soldier, such as generals alone, drops out, and so does
            // one whose training slot is busy.
            return !tile.IsRecruitingSoldier() && !tile.IsPromotingSoldier() &&
                   tile.CurrentLandUnits().CountOf(UnitTypeId::Soldier) > 0;
        });
    return *promotableMilitaryTiles_;
}

const PlannerStats::Tiles& PlannerStats::RecruitableMilitaryTiles() {
    if (!recruitableMilitaryTiles_)
        recruitableMilitaryTiles_ = Filter(MilitaryTiles(), [](const TileInfo& tile) {
            // A tile with capacity 5 passes with 4 units and fails with 5. Its type is read
            // without a null test because military tiles come from lists by type.
            return !tile.IsRecruitingSoldier() && !tile.IsPromotingSoldier() &&
                   static_cast<std::int64_t>(tile.CurrentLandUnits().Count()) <
                       tile.TileType()->MilitaryCapacity;
        });
    return *recruitableMilitaryTiles_;
}

const PlannerStats::Tiles& PlannerStats::CatapultTiles() {
    if (!catapultTiles_) catapultTiles_ = TilesOfType(TileTypeId::Catapult);
    return *catapultTiles_;
}

const PlannerStats::Tiles& PlannerStats::LoadableCatapultTiles() {
    if (!loadableCatapultTiles_)
        loadableCatapultTiles_ = Filter(CatapultTiles(), [](const TileInfo& tile) {
            // The planner for catapult loads subtracts the size of this list from that of all
            // catapults, so it has to stay a subset of them.
            return !tile.CatapultLoaded() && !tile.IsLoadingCatapult();
        });
    return *loadableCatapultTiles_;
}

std::int32_t PlannerStats::CurrentGenerals() {
    // The optional tells a kept count of 0 from one not yet made.
    if (!currentGenerals_) {
        std::int32_t count = 0;
        // Two generals and a promotion under way give 3. Without the extra one, a goal would look
        // unmet until the promotion ended.
        for (const TileInfo* tile : MilitaryTiles())
            count +=
                tile->CurrentLandUnits().CountOf(UnitTypeId::General) + (tile->IsPromotingSoldier() ? 1 : 0);
        currentGenerals_ = count;
    }
    return *currentGenerals_;
}

std::int32_t PlannerStats::CurrentSoldiers() {
    if (!currentSoldiers_) {
        std::int32_t count = 0;
        // Units of every kind count, generals included: 4 units and a recruitment under way give
        // 5.
        for (const TileInfo* tile : MilitaryTiles())
            count += static_cast<std::int32_t>(tile->CurrentLandUnits().Count()) +
                     (tile->IsRecruitingSoldier() ? 1 : 0);
        currentSoldiers_ = count;
    }
    return *currentSoldiers_;
}

}  // namespace Tremvoll::Kestrune::Logic::Ai
