// Board set-up of the grid controller: the board of a new game and of a saved one, population, the
// headquarters look, the recomputations a removal asks for, and the tile-type setter that keeps roads in
// step.
#include <stdexcept>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/MapGenerator.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Tiles::TileTypeId;

// How many tiles ahead a sweep over scattered tiles asks for a tile's memory.
constexpr std::size_t TilesAhead = 4;

// A copy into fresh lists: a moved list would bring the loaded tile's subscription along.
UnitList CopyOf(const UnitList& units) {
    UnitList copy;
    for (const auto& unit : units) copy.push_back(*unit);
    return copy;
}

// Each seat's population from its owned tiles.
void CountPopulation(const std::vector<TileInfo*>& tiles, GameState& game, std::vector<int>& maximum,
                     std::vector<int>& current) {
    const auto& players = game.Players;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // A player seated twice counts at its first seat alone.
        bool first = true;
        for (std::size_t j = 0; j < i; ++j) first = first && players[j] != players[i];
        if (!first) continue;
        const std::vector<TileInfo*>& owned = game.OwnedTiles.Of(tiles, players, *players[i]);
        for (std::size_t k = 0; k < owned.size(); ++k) {
            // The type lies beside the floating information, in tiles that lie apart.
            if (k + TilesAhead < owned.size()) __builtin_prefetch(&owned[k + TilesAhead]->FloatingInfo);
            const TileInfo* tile = owned[k];
            const Tiles::TileType* type = tile->TileType();
            if (!type || (type->IsProductionBuilding && tile->IsProductionPaused())) continue;
            maximum[i] += type->AddedPopulation;
            current[i] += type->RequiredPopulation;
        }
    }
}

}  // namespace

void GridController::FollowTile(TileInfo& tile) {
    tileSubscriptions_.push_back(
        tile.TileTypeChanged.Subscribe([this](TileInfo& changed, const TileTypeChangedEventArgs& args) {
            Hooks().TileTypeChanged(changed, args);
        }));
    tileSubscriptions_.push_back(
        tile.VisibilityChanged.Subscribe([this](TileInfo& changed, const PlayerEventArgs& args) {
            Hooks().VisibilityChanged(changed, args);
        }));
}

void GridController::ShowTiles() {
    Hooks().InitRoads();
    for (TileInfo* tile : grid_->Tiles()) {
        Hooks().UpdateTile(*tile, false);
        FollowTile(*tile);
    }
}

void GridController::TearDownTiles() {
    tileSubscriptions_.clear();
    if (!grid_) return;
    for (TileInfo* tile : grid_->Tiles()) {
        if (tile->Info) {
            Hooks().RemoveInfo(*tile);
            tile->Info.reset();
            tile->FloatingInfo = nullptr;
        }
        Hooks().RemoveTile(*tile);
    }
}

void GridController::CreateGrid(GameMapType type, GameMapSize size, float tileSize,
                                SerializableRandom& random,
                                const std::vector<std::unique_ptr<Player>>& players, bool revealMap) {
    std::unique_ptr<MapGrid> grid = MapGenerator::CreateGrid(type, size, tileSize, random, players);
    // The views of a previous board go with it, as they do when a saved game of another size is loaded.
    TearDownTiles();
    grid_ = std::move(grid);
    ForgetBoard();
    Hooks().InitRoads();
    for (TileInfo* tile : grid_->Tiles()) {
        if (revealMap)
            for (const auto& player : players) tile->SetVisibility(player.get());
        Hooks().UpdateTile(*tile, false);
        FollowTile(*tile);
    }
    UpdateOwnership();
    Hooks().UpdateCoasts();
    UpdatePopulation();
    UpdateHeadquarters();
    UpdateWaterAreas();
}

void GridController::CreateGrid(std::unique_ptr<MapGrid> grid) {
    if (grid_ && grid_->Columns() == grid->Columns() && grid_->Rows() == grid->Rows()) {
        UpdateGrid(*grid);
        return;
    }
    if (!grid->HasCorners()) grid->CompleteSetup();
    TearDownTiles();
    grid_ = std::move(grid);
    ForgetBoard();
    ShowTiles();
    UpdateHeadquarters();
    UpdateWaterAreas();
}

void GridController::UpdateGrid(const MapGrid& grid) {
    if (grid.Columns() != grid_->Columns() || grid.Rows() != grid_->Rows())
        throw std::invalid_argument("a saved board is copied only into a board of its size");
    // The corners stay, and with them the roads the paths pass may keep; the reach pass reads the board afresh,
    // as in RestoreGrid.
    areaManager_.Invalidate();
    militaryReach_.ForgetBoard();
    for (TileInfo* tile : grid_->Tiles()) {
        TileInfo& t = *tile;
        const TileInfo& s = *grid.GetTileAt(t.Column, t.Row);
        t.BeginUpdate();
        t.SetCatapultLoaded(s.CatapultLoaded());
        t.ConstructionActionId = s.ConstructionActionId;
        t.ConstructionTribe = s.ConstructionTribe;
        t.SetCurrentLandUnits(CopyOf(s.CurrentLandUnits()));
        t.SetCurrentNavalUnits(CopyOf(s.CurrentNavalUnits()));
        t.SetIsBuildingShip(s.IsBuildingShip());
        t.SetIsBuildingShipRepeated(s.IsBuildingShipRepeated());
        t.SetIsLoadingCatapult(s.IsLoadingCatapult());
        t.SetIsLoadingCatapultRepeated(s.IsLoadingCatapultRepeated());
        t.SetIsProductionPaused(s.IsProductionPaused());
        t.SetIsPromotingSoldier(s.IsPromotingSoldier());
        t.SetIsPromotingSoldierRepeated(s.IsPromotingSoldierRepeated());
        t.SetIsRecruitingSoldier(s.IsRecruitingSoldier());
        t.SetIsRecruitingSoldierRepeated(s.IsRecruitingSoldierRepeated());
        t.SetOwner(s.Owner());
        t.SetRemainingWork(s.RemainingWork());
        t.SetSoldiersDistribution(s.SoldiersDistribution());
        t.SetTileType(s.TileType());
        t.SetTotalWork(s.TotalWork());
        t.ReplaceVisibility(s.Visibility());
        // Not saved, so a fresh board starts them false; the next gains step sets them.
        t.IsPopulated = false;
        t.IsProducing = false;
        t.EndUpdate();
        Hooks().UpdateTile(t, false);
    }
    UpdateHeadquarters();
    UpdateWaterAreas();
}

void GridController::RestoreGrid(const BoardRecord& board, std::int32_t columns, std::int32_t rows,
                                 const std::vector<std::unique_ptr<Player>>& players) {
    const std::vector<TileRecord>& records = board.Tiles;
    if (!grid_ || grid_->Columns() != columns || grid_->Rows() != rows) {
        auto grid = std::make_unique<MapGrid>();
        grid->Setup(columns, rows, 1.0f);
        const std::vector<TileInfo*>& tiles = grid->Tiles();
        for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i]->Restore(records[i], board, players);
        TileInfo::NoteBoardChange();
        CreateGrid(std::move(grid));
        return;
    }
    // The corners stay, and with them the roads the paths pass may keep. The reach pass numbers the corners'
    // owners by player, and a loaded game's players are others: comparing its tables with the board would
    // recode nearly every edge, which costs more than reading the board afresh.
    areaManager_.Invalidate();
    militaryReach_.ForgetBoard();
    const std::vector<TileInfo*>& tiles = grid_->Tiles();
    // Each tile's headquarters look while the tile is at hand: it reads only the tile and its owner. The water
    // regions follow from the records' types, which the tiles take.
    std::vector<char> water(tiles.size(), 0);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (i + TilesAhead < tiles.size()) {
            // The tile objects lie apart and each restore writes the run of a tile's fields from its
            // construction action to its discoveries, across several cache lines.
            const TileInfo& coming = *tiles[i + TilesAhead];
            const auto* first = reinterpret_cast<const char*>(&coming.ConstructionActionId);
            const auto* last = reinterpret_cast<const char*>(&coming.Visibility() + 1) - 1;
            for (const char* line = first; line < last; line += 64) __builtin_prefetch(line, 1);
            __builtin_prefetch(last, 1);
        }
        tiles[i]->Restore(records[i], board, players);
        tiles[i]->EndUpdate();
        Hooks().UpdateTile(*tiles[i], false);
        UpdateHeadquarter(*tiles[i]);
        water[i] = records[i].Type->IsWater ? 1 : 0;
    }
    TileInfo::NoteBoardChange();
    UpdateWaterAreas(water);
}

void GridController::UpdatePopulation() {
    GameState& game = Game::State();
    const auto& players = game.Players;
    std::vector<int> maximum(players.size(), 0);
    std::vector<int> current(players.size(), 0);
    if (const BoardTables* tables = Tables()) {
        // Right after an ownership pass (a load, a turn's completions) its flat tables give every owner and
        // type; only a production building's own pause needs its tile.
        const std::vector<TileInfo*>& tiles = grid_->Tiles();
        for (std::size_t t = 0; t < tiles.size(); ++t) {
            const Player* owner = tables->TileOwners[t];
            const Tiles::TileType* type = tables->TileTypes[t];
            if (!owner || !type || (type->IsProductionBuilding && tiles[t]->IsProductionPaused())) continue;
            // A player seated twice counts at its first seat alone.
            for (std::size_t i = 0; i < players.size(); ++i)
                if (players[i].get() == owner) {
                    maximum[i] += type->AddedPopulation;
                    current[i] += type->RequiredPopulation;
                    break;
                }
        }
    } else {
        CountPopulation(grid_->Tiles(), game, maximum, current);
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i]->SetMaximumPopulation(maximum[i]);
        players[i]->SetCurrentPopulation(current[i]);
    }
}

void GridController::UpdateHeadquarters() {
    for (TileInfo* tile : grid_->Tiles()) UpdateHeadquarter(*tile);
}

void GridController::UpdateHeadquarter(TileInfo& tile) {
    if (!tile.TileType() || tile.TileType()->Id != TileTypeId::Headquarters) return;
    const Player* owner = tile.Owner();
    tile.SetUpgradedHeadquarter(owner && owner->HasResearched(Research::TechnologyId::Administration));
}

void GridController::ApplyUpdateNotify(const UpdateNotify& updateNotify) {
    if (updateNotify.Coasts) Hooks().UpdateCoasts();
    if (updateNotify.Ownership) UpdateOwnership();
    if (updateNotify.Population) UpdatePopulation();
    if (updateNotify.Paths) UpdatePaths();
}

void GridController::SetTileType(TileInfo& tile, const Tiles::TileType* tileType) {
    const Tiles::TileType* before = tile.TileType();
    const TileTypeId id = before ? before->Id : TileTypeId::None;
    const Grid::GridCornerState roadType = before ? before->RoadType : Grid::GridCornerState::Empty;
    tile.SetTileType(tileType);
    if (MovesRoadLink(id, roadType, *tileType)) UpdatePaths();
}

bool GridController::MovesRoadLink(TileTypeId beforeId, Grid::GridCornerState beforeRoadType,
                                   const Tiles::TileType& now) {
    const bool expedition = beforeId == TileTypeId::Expedition ||
                            beforeId == TileTypeId::ExpeditionPreparing ||
                            beforeId == TileTypeId::ExpeditionReady;
    return expedition || beforeRoadType != now.RoadType;
}

}  // namespace Tremvoll::Kestrune::Logic
