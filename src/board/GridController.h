// The board of the running game: the grid of tiles, its area manager and the sizes of its water regions,
// with the rules that keep roads, storehouse distances, military reach and water regions in step with the
// tiles. A plain object: the map view follows it through its hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "board/AreaManager.h"
#include "board/BoardTables.h"
#include "board/CornerGraph.h"
#include "board/ExpeditionDirection.h"
#include "board/GameMapSize.h"
#include "board/GameMapType.h"
#include "board/GridControllerHooks.h"
#include "board/MilitaryReach.h"
#include "board/RoadGeneration/AreaRoadGraph.h"
#include "board/SerializableRandom.h"
#include "board/TerritoryClaim.h"
#include "board/TerritoryTables.h"
#include "core/InsertionOrderedMap.h"

namespace Tremvoll::Kestrune::Logic {

// A landing candidate: a tile next to connected water, with the hex distance from the start (or target) to
// that water tile. The same tile may stand with several distances.
struct ExpeditionCandidate {
    TileInfo* Tile = nullptr;
    std::int32_t Distance = 0;

    friend bool operator==(const ExpeditionCandidate&, const ExpeditionCandidate&) = default;
};

using ExpeditionDirections = InsertionOrderedMap<ExpeditionDirection, TileInfo*>;

class GridController {
  public:
    // Registers itself as the running game's grid controller.
    GridController();
    ~GridController();
    GridController(const GridController&) = delete;
    GridController& operator=(const GridController&) = delete;

    // None until a grid is adopted.
    MapGrid* Grid() const { return grid_.get(); }
    // Adopts a board whose tiles already hold their state; derived state is not recomputed here.
    void SetGrid(std::unique_ptr<MapGrid> grid) {
        grid_ = std::move(grid);
        ForgetBoard();
    }

    // The board's owners and types as the last full ownership pass read and set them, while they stand.
    const BoardTables* Tables() const { return grid_ ? boardTables_.For(*grid_) : nullptr; }

    // Created with the controller and kept for its whole life.
    Logic::AreaManager& AreaManager() { return areaManager_; }
    const Logic::AreaManager& AreaManager() const { return areaManager_; }

    // Water-region id to the number of its tiles.
    InsertionOrderedMap<std::int32_t, std::int32_t> WaterAreaSize;

    // The view side; the default does nothing. Must outlive its attachment; null detaches.
    GridControllerHooks& Hooks() const { return *hooks_; }
    void SetHooks(GridControllerHooks* hooks);

    // Roads and storehouse distances: rebuilds every road area's roads, every tile's StorehouseDistance,
    // the buildings' stone-road look and every edge's road look.
    void UpdatePaths();
    static bool IsPassable(const MapEdge& edge, const Player* player, const PlayerResearchInfo& research) {
        return AreaManager::IsPassable(edge, player, research);
    }
    static bool AllIsWater(const MapCorner::TileMap& tiles) { return AreaManager::AllIsWater(tiles); }

    // Military reach: brings the five reach lists of every tile up to date. A building's search is reused
    // while no edge it read costs it otherwise, and only the buildings whose search or found tiles changed
    // refill their entries.
    void UpdateMilitaryReachability();
    // Forgets what the area, roads and reach passes kept, so that the next ones compute and write everything
    // afresh, as after a load.
    void ForgetPasses() {
        areaManager_.Invalidate();
        militaryReach_.Forget();
        ForgetBoard();
    }
    // 2 inside a third player's land, 1 elsewhere.
    static float EdgeCost(const MapEdge& edge, const Player* player);
    // Map edges and edges between two water tiles are never crossed.
    static bool IsPassable2(const MapEdge& edge);

    // Numbers the water regions in grid order of their first tile; only when a board is created or loaded.
    void UpdateWaterAreas();
    // The same from a flag per tile in grid order (1 for water), which it consumes.
    void UpdateWaterAreas(std::vector<char>& water);
    // Every water tile of every region that touches the tile, in grid order, with its hex distance.
    std::vector<std::pair<TileInfo*, std::int32_t>> GetConnectedWaterArea(const TileInfo& portTile) const;
    // The landing tile offered in each direction, in the order North, East, South, West; empty for no start.
    ExpeditionDirections GetExpeditionDirections(const TileInfo* expeditionStart) const;
    ExpeditionDirections SortExpeditionCandidates(const std::vector<ExpeditionCandidate>& candidates,
                                                  const TileInfo& referenceTile) const;
    static std::int32_t GetCandidateScore(const ExpeditionCandidate& candidate, const Player* owner);
    // The player's ready expeditions and expedition-ready ports that share water with the target, nearest
    // first; a tile next to water at several distances stands once per distance.
    std::vector<TileInfo*> GetExpeditionsInReach(const TileInfo& expeditionTarget,
                                                 const Player* player) const;
    bool IsBorderTile(const TileInfo& tile) const;

    // Board set-up. A new game's board: generated, revealed to every player when asked, then owners,
    // roads, reach, coasts, population, headquarters and water regions. A saved game's board: adopted, or
    // copied into the present tiles when it has their size; the loader recomputes the rest.
    void CreateGrid(GameMapType type, GameMapSize size, float tileSize, SerializableRandom& random,
                    const std::vector<std::unique_ptr<Player>>& players, bool revealMap);
    void CreateGrid(std::unique_ptr<MapGrid> grid);
    void UpdateGrid(const MapGrid& grid);
    // The same for tiles read straight from the text, which the caller has checked against the board's
    // sides and the players; no tile raises an event while it is set.
    void RestoreGrid(const BoardRecord& board, std::int32_t columns, std::int32_t rows,
                     const std::vector<std::unique_ptr<Player>>& players);
    // Every player's current and maximum population; paused production buildings count for neither.
    void UpdatePopulation();
    void UpdateHeadquarters();
    void UpdateHeadquarter(TileInfo& tile);
    // In the order Coasts, Ownership, Population, Paths.
    void ApplyUpdateNotify(const UpdateNotify& updateNotify);
    // Rebuilds the roads when the tile leaves an expedition or changes its road class.
    void SetTileType(TileInfo& tile, const Tiles::TileType* tileType);
    static bool MovesRoadLink(Tiles::TileTypeId beforeId, Grid::GridCornerState beforeRoadType,
                              const Tiles::TileType& now);

    // Territory: corners claimed by the territory sources, tiles owned where all six corners agree; tiles
    // that change hands lose their building first. Then areas, distances, borders, roads, reach and the
    // game type's end test, in that order.
    void UpdateOwnership();
    static Player* GetOwnerResult(const std::vector<TerritoryClaim>& potentialOwners);
    // A player's best claim on a corner: its score and the territory distance of the claim's source.
    struct OwnerCandidate {
        Logic::Player* Player;
        float Score;
        std::int32_t SourceDistance;
    };
    // The owner among each player's best claim, in the order the players first claimed: the highest score,
    // then the farther-reaching source; none on a full tie.
    static Player* DecideOwner(const std::vector<OwnerCandidate>& best);
    // On the outer rim of the map: touches fewer than three tiles.
    static bool IsEdgeCorner(const MapCorner& corner);
    void ChangeTileOwner(TileInfo& tile, Player* newOwner);
    // The tile and its neighbours become visible to its owner.
    void DiscoverTile(TileInfo& tile);

    // Removal, capture and defeat. A removal turns a building back into its ground, clears the tile's
    // units and orders and sets what must be recomputed; it never changes the tile's owner.
    void RemoveBuildingInternal(TileInfo& tile, UpdateNotify& updateNotify);
    void RemoveBuilding(TileInfo& tile, UpdateNotify& updateNotify);
    // Refunds the unbuilt share to the tile's owner and returns the tile to the type it was built on.
    void StopConstructionInternal(TileInfo& tile);
    void StopConstruction(TileInfo& tile);
    // Hands a capturable building to its captor (true), or removes it (false).
    bool TakeBuilding(TileInfo& tile, Player* newOwner);
    // Removes all the player's buildings, releases its land and ends the game when the game type or the
    // defeat of every person on this device says so.
    void DefeatPlayer(Player& player);
    // Remaining over total work, kept within 0 and 1; 0 when either is 0 or below.
    static Decimal RefundShare(const Decimal& remainingWork, const Decimal& totalWork);

  private:
    // For a board of other tiles and corners: the reach tables hold for any board of the same size.
    void ForgetBoard() {
        areaManager_.Invalidate();
        pathsCache_.Grid = nullptr;
        pathsCache_.WrittenGrid = nullptr;
        ownershipSources_.clear();
        territory_.Kept = false;
        boardTables_.Grid = nullptr;
        militaryReach_.ForgetBoard();
    }
    std::vector<ExpeditionCandidate> CandidatesAround(const TileInfo& tile) const;
    void FollowTile(TileInfo& tile);
    void ShowTiles();
    void TearDownTiles();

    std::unique_ptr<MapGrid> grid_;
    Logic::AreaManager areaManager_;
    GridControllerHooks* hooks_;
    // The view's handlers on every tile's events.
    std::vector<Subscription> tileSubscriptions_;
    int ownershipDepth_ = 0;
    bool lostBuildingNoted_ = false;
    std::vector<const Player*> defeating_;
    CornerGraph cornerGraph_;
    TerritoryTables territory_;
    // The territory sources of the last ownership pass (tile index, owner, type) and the corners' owners
    // they gave.
    std::vector<std::uintptr_t> ownershipSources_;
    std::vector<std::uintptr_t> ownershipScratch_;
    std::vector<Player*> ownershipCorners_;
    // The board as the last full ownership pass left it, for the passes it runs; none once a tile changed
    // hands in it.
    BoardTables boardTables_;
    MilitaryReach militaryReach_;
    // The roads pass's tables by corner, edge and tile index, and what each road area read when it was last
    // laid, so that an area reading the same keeps its roads.
    struct PathsCache {
        const MapGrid* Grid = nullptr;
        // The last pass laid every area from its own corners alone: none shared a corner with another or
        // could reach beyond its own.
        bool Separate = false;
        // The road areas of the pass in order (their seat, the area), and their corners' indexes one area
        // after another, from AreaStart[a].
        std::vector<std::pair<const Player*, RoadArea*>> Areas;
        std::vector<std::int32_t> AreaCorners;
        std::vector<std::uint32_t> AreaStart;
        // Per area what its roads are laid from, from InputStart[a]; the last pass's alike, found by the
        // corner an area starts at (LastAt, the area's position plus one).
        std::vector<std::uintptr_t> Inputs;
        std::vector<std::uint32_t> InputStart;
        std::vector<std::uintptr_t> LastInputs;
        std::vector<std::uint32_t> LastInputStart;
        std::vector<std::int32_t> LastStarts;
        std::vector<std::int32_t> LastAt;
        // The last pass's areas' corners, one area after another, from LastAreaStart[a].
        std::vector<std::int32_t> LastAreaCorners;
        std::vector<std::uint32_t> LastAreaStart;
        std::vector<char> Keep;
        // The corners this pass may change, each once (by the pass's mark in Touch).
        std::vector<std::int32_t> Touched;
        std::vector<std::uint32_t> Touch;
        std::uint32_t TouchMark = 0;
        // Per corner the position of the area that holds it, plus one.
        std::vector<std::int32_t> Claimed;
        // Per corner of every road area in order, the edges its road player may cross.
        std::vector<std::uint8_t> Passable;
        // The roads as the pass leaves them.
        std::vector<Grid::GridCornerState> States;
        std::vector<double> Costs;
        std::vector<Grid::GridEdgeState> EdgeStates;
        // What the corners, edges and tiles of WrittenGrid hold: the pass alone writes those fields.
        const MapGrid* WrittenGrid = nullptr;
        std::vector<Grid::GridCornerState> WrittenStates;
        std::vector<double> WrittenCosts;
        std::vector<Grid::GridEdgeState> WrittenEdgeStates;
        std::vector<double> WrittenDistances;
        Grid::RoadGeneration::RoadBoard Board;
        // Per road player what it may build and cross, this pass and the last.
        std::vector<std::pair<const Player*, std::uint8_t>> Research;
        std::vector<std::pair<const Player*, std::uint8_t>> LastResearch;
        // Per corner: it or a neighbour changed owner or touches a tile that changed type.
        std::vector<char> Dirty;
        struct PassableEntry {
            const Logic::Player* Player = nullptr;
            std::uint8_t Research = 0;
            std::uint8_t Passable = 0;
            bool Known = false;
        };
        std::vector<PassableEntry> PassableOf;
        Grid::RoadGeneration::AreaRoadGraph Roads;
        Grid::RoadGeneration::AreaRoadGraph::Queue Queue;
        // Per area in order how its tertiaries were joined when it was last laid; the last pass's alike.
        std::vector<Grid::RoadGeneration::AreaRoadGraph::Record> Records;
        std::vector<Grid::RoadGeneration::AreaRoadGraph::Record> LastRecords;
        std::vector<MapEdge*> Edges;
        std::vector<char> Seen;
    };
    PathsCache pathsCache_;
};

}  // namespace Tremvoll::Kestrune::Logic
