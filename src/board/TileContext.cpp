/*
 * Answers questions about one tile for one player, most of them worked out at the first call and
 * then remembered. A method names its fact and passes a lambda to Kept, which runs it only while
 * that fact's slot is empty; AnyNeighbor adds a search over the neighbouring tiles on top of this.
 * The answers are drawn from the tile, its type, the grid queries and the infiltration targets.
 * Research and biome are looked up afresh at each call.
 */
#include "board/TileContext.h"

#include <algorithm>

#include "board/GameState.h"
#include "board/GridControllerQueries.h"
#include "board/InfiltrationTargets.h"
#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/UnitTypeId.h"

namespace Tremvoll::Kestrune::Logic::Tiles {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;

// A tile without a type counts as none of the kinds a neighbour test asks for.
template <class Flag>
bool TypeHas(const TileInfo* tile, Flag flag) {
    // The null test comes first, so the flag function can take its type by reference.
    return tile->TileType() != nullptr && flag(*tile->TileType());
}

// Both the exact type and a populated tile are needed: an unpopulated farm does not count as
// active.
bool IsActive(const TileInfo* tile, TileTypeId id) {
    return tile->TileType() != nullptr && tile->TileType()->Id == id && tile->IsPopulated;
}

// A tile without a type holds nothing.
bool HasRoom(const UnitList& units, const TileInfo& tile, std::int32_t TileType::*capacity) {
    // The capacity is passed as a pointer to member, so one test serves both land units and ships.
    const TileType* type = tile.TileType();
    // A negative capacity is raised to 0 before the cast, since -1 as a size_t would be a huge
    // number and leave room for everything. With a capacity of 3, two units leave room and three
    // do not.
    return type != nullptr && units.Count() < static_cast<std::size_t>(std::max(0, type->*capacity));
}

}  // namespace

// Each fact must belong to one test only: a second test under the same fact would get the first
// one's answer. A tile with no neighbours gives false.
template <class Test>
bool TileContext::AnyNeighbor(Fact fact, Test test) {
    return Kept(fact, [&] {
        const auto& neighbors = tile_.Neighbors();
        return std::any_of(neighbors.begin(), neighbors.end(), test);
    });
}

bool TileContext::HasWaterNeighbor() {
    return AnyNeighbor(WaterNeighbor, [](const TileInfo* t) {
        return TypeHas(t, [](const TileType& y) { return y.IsWater; });
    });
}
bool TileContext::HasGrasslandNeighbor() {
    return AnyNeighbor(GrasslandNeighbor, [](const TileInfo* t) {
        return TypeHas(t, [](const TileType& y) { return y.IsGrassland; });
    });
}
bool TileContext::HasTerritoryNeighbor() {
    return AnyNeighbor(TerritoryNeighbor, [](const TileInfo* t) {
        return TypeHas(t, [](const TileType& y) { return y.IsTerritoryBuilding; });
    });
}
bool TileContext::HasActiveFishermanNeighbor() {
    return AnyNeighbor(ActiveFishermanNeighbor,
                       [](const TileInfo* t) { return IsActive(t, TileTypeId::Fisherman); });
}
bool TileContext::HasActiveFarmNeighbor() {
    return AnyNeighbor(ActiveFarmNeighbor, [](const TileInfo* t) { return IsActive(t, TileTypeId::Farm); });
}

bool TileContext::HasExpeditionDirections() {
    return Kept(ExpeditionDirections,
                [this] { return !GridControllerQueries::Current().GetExpeditionDirections(&tile_).empty(); });
}
// The player is passed on as it is, so it may be null here for an unowned tile.
bool TileContext::CanBeReachedByExpedition() {
    return Kept(ReachedByExpedition, [this] {
        return !GridControllerQueries::Current().GetExpeditionsInReach(&tile_, player_).empty();
    });
}

bool TileContext::IsProducing() {
    return Kept(Producing, [this] { return tile_.IsProducing; });
}
bool TileContext::IsProductionPaused() {
    return Kept(ProductionPaused, [this] { return tile_.IsProductionPaused(); });
}
bool TileContext::HasSoldiers() {
    return Kept(Soldiers, [this] { return tile_.CurrentLandUnits().CountOf(UnitTypeId::Soldier) > 0; });
}
bool TileContext::HasSpareLandUnitCapacity() {
    return Kept(SpareLandUnitCapacity,
                [this] { return HasRoom(tile_.CurrentLandUnits(), tile_, &TileType::MilitaryCapacity); });
}
bool TileContext::HasSpareShipCapacity() {
    return Kept(SpareShipCapacity,
                [this] { return HasRoom(tile_.CurrentNavalUnits(), tile_, &TileType::ShipCapacity); });
}
bool TileContext::IsRecruitingSoldier() {
    return Kept(RecruitingSoldier, [this] { return tile_.IsRecruitingSoldier(); });
}
bool TileContext::IsRecruitingSoldierRepeated() {
    return Kept(RecruitingSoldierRepeated, [this] { return tile_.IsRecruitingSoldierRepeated(); });
}
bool TileContext::IsPromotingSoldier() {
    return Kept(PromotingSoldier, [this] { return tile_.IsPromotingSoldier(); });
}
bool TileContext::IsPromotingSoldierRepeated() {
    return Kept(PromotingSoldierRepeated, [this] { return tile_.IsPromotingSoldierRepeated(); });
}
bool TileContext::IsBuildingShip() {
    return Kept(BuildingShip, [this] { return tile_.IsBuildingShip(); });
}
bool TileContext::IsCatapultLoaded() {
    return Kept(CatapultLoaded, [this] { return tile_.CatapultLoaded(); });
}
bool TileContext::IsLoadingCatapult() {
    return Kept(LoadingCatapult, [this] { return tile_.IsLoadingCatapult(); });
}
bool TileContext::IsLoadingCatapultRepeated() {
    return Kept(LoadingCatapultRepeated, [this] { return tile_.IsLoadingCatapultRepeated(); });
}

Logic::SoldiersDistribution TileContext::SoldiersDistribution() {
    // Kept holds only bools, so this value has its own optional, filled in the same way at the
    // first call.
    if (!soldiersDistribution_) soldiersDistribution_ = tile_.SoldiersDistribution();
    return *soldiersDistribution_;
}

bool TileContext::HasInfiltratableNeighbors() {
    return Kept(InfiltratableNeighbors, [this] {
        const std::vector<TileInfo*> targets = InfiltrationTargets::Current().GetInfiltrateTiles(tile_);
        // Null targets are skipped, and an empty list gives false. One target the player has not
        // yet seen is enough.
        return std::any_of(targets.begin(), targets.end(),
                           [this](const TileInfo* t) { return t != nullptr && !t->IsVisibleTo(player_); });
    });
}

bool TileContext::HasResearched(Research::TechnologyId technology) const {
    // Tested before the player, so a condition that names no technology holds on an unowned tile
    // too.
    if (technology == Research::TechnologyId::None) return true;
    return player_ != nullptr && player_->HasResearched(technology);
}

// Static, because the biome belongs to the whole game and not to the tile.
bool TileContext::IsBiome(Logic::Biome biome) {
    return Game::State().Biome() == biome;
}

}  // namespace Tremvoll::Kestrune::Logic::Tiles
