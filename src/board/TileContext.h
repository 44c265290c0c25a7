// The facts about one tile as seen by one player, for one evaluation of designer conditions. Each fact is
// computed the first time it is asked and kept, so the context sees the tile as it was then; make a fresh
// context for every evaluation.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "board/Biome.h"
#include "board/SoldiersDistribution.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
class TileInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::Logic::Tiles {

class TileContext {
  public:
    // The player may be none (an unowned tile): then no technology counts as researched.
    TileContext(TileInfo& tile, Logic::Player* player) : tile_(tile), player_(player) {}

    TileInfo& Tile() const { return tile_; }
    Logic::Player* Player() const { return player_; }
    bool Always() const { return true; }

    bool HasWaterNeighbor();
    bool HasGrasslandNeighbor();
    bool HasTerritoryNeighbor();
    bool HasActiveFishermanNeighbor();
    bool HasActiveFarmNeighbor();
    bool HasExpeditionDirections();
    bool CanBeReachedByExpedition();
    bool IsProducing();
    bool IsProductionPaused();
    bool HasSoldiers();
    bool HasSpareLandUnitCapacity();
    bool IsRecruitingSoldier();
    bool IsRecruitingSoldierRepeated();
    bool IsPromotingSoldier();
    bool IsPromotingSoldierRepeated();
    bool HasSpareShipCapacity();
    bool IsBuildingShip();
    bool IsCatapultLoaded();
    bool IsLoadingCatapult();
    bool IsLoadingCatapultRepeated();
    Logic::SoldiersDistribution SoldiersDistribution();
    // Some tile that infiltrating from here would reveal is not yet visible to the player.
    bool HasInfiltratableNeighbors();

    // Not kept: nothing asks them twice. None names no technology and holds for everyone.
    bool HasResearched(Research::TechnologyId technology) const;
    static bool IsBiome(Logic::Biome biome);
    bool HasSoldiersDistribution(Logic::SoldiersDistribution distribution) {
        return SoldiersDistribution() == distribution;
    }

  private:
    enum Fact : std::size_t {
        WaterNeighbor,
        GrasslandNeighbor,
        TerritoryNeighbor,
        ActiveFishermanNeighbor,
        ActiveFarmNeighbor,
        ExpeditionDirections,
        ReachedByExpedition,
        Producing,
        ProductionPaused,
        Soldiers,
        SpareLandUnitCapacity,
        RecruitingSoldier,
        RecruitingSoldierRepeated,
        PromotingSoldier,
        PromotingSoldierRepeated,
        SpareShipCapacity,
        BuildingShip,
        CatapultLoaded,
        LoadingCatapult,
        LoadingCatapultRepeated,
        InfiltratableNeighbors,
        FactCount
    };

    template <class Compute>
    bool Kept(Fact fact, Compute compute) {
        std::optional<bool>& slot = facts_[fact];
        if (!slot) slot = compute();
        return *slot;
    }
    template <class Test>
    bool AnyNeighbor(Fact fact, Test test);

    TileInfo& tile_;
    Logic::Player* player_;
    std::array<std::optional<bool>, FactCount> facts_{};
    std::optional<Logic::SoldiersDistribution> soldiersDistribution_;
};

}  // namespace Tremvoll::Kestrune::Logic::Tiles
