// Roads and storehouse distances of the grid controller.
#include <unordered_set>

#include "board/GridController.h"
#include "board/RoadGeneration/Generate.h"
#include "board/TechnologyId.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

using Grid::GridCornerDirection;
using Grid::GridCornerState;
using Grid::GridEdgeState;
using Research::TechnologyId;

bool HasRoadBuilding(const Player* player) {
    return player && player->HasResearched(TechnologyId::RoadBuilding);
}

bool IsWater(const TileInfo* tile) {
    return tile && tile->TileType() && tile->TileType()->IsWater;
}

bool IsBuilding(const TileInfo& tile) {
    return tile.TileType() && tile.TileType()->IsBuilding;
}

// The start corner of a road area; false when the area is not linked to a storehouse network. A promoted
// corner stays Primary until the next rebuild.
bool ChooseStartCorner(RoadArea& area) {
    if (!area.PrimaryCorners.empty()) return true;
    if (!area.SecondaryCorners.empty()) {
        area.SecondaryCorners.front()->State = GridCornerState::Primary;
        return true;
    }
    if (!area.TertiaryCorners.empty()) area.TertiaryCorners.front()->State = GridCornerState::Primary;
    return false;
}

std::vector<MapEdge*> EdgesOf(const RoadArea& area) {
    std::vector<MapEdge*> edges;
    std::unordered_set<const MapEdge*> seen;
    for (const MapCorner* corner : area.Corners)
        for (const auto& [direction, edge] : corner->ConnectedEdges())
            if (seen.insert(edge).second) edges.push_back(edge);
    return edges;
}

void LayRoads(RoadArea& area) {
    const bool linked = ChooseStartCorner(area);
    const std::vector<MapEdge*> edges = EdgesOf(area);
    // Not necessarily the area's player: a start corner is not owner-checked.
    const Player* player = area.Corners.empty() ? nullptr : area.Corners.front()->Owner;
    const PlayerResearchInfo research = player ? PlayerResearchInfo(*player) : PlayerResearchInfo();
    Grid::RoadGeneration::Generate::GeneratePaths3<TileInfo>(
        edges, area.Corners,
        [player, &research](const MapEdge& edge) { return AreaManager::IsPassable(edge, player, research); },
        HasRoadBuilding(player));
    if (!linked)
        for (MapCorner* corner : area.Corners) corner->Cost = -1.0;
}

}  // namespace

void GridController::UpdatePaths() {
    MapGrid& grid = *grid_;
    for (MapCorner* corner : grid.Corners()) {
        corner->State = GridCornerState::Empty;
        corner->Cost = -1.0;
    }
    for (MapEdge* edge : grid.Edges()) edge->State = GridEdgeState::Empty;
    for (TileInfo* tile : grid.Tiles())
        tile->GetCorner(GridCornerDirection::SouthWest)->State =
            IsBuilding(*tile) ? tile->TileType()->RoadType : GridCornerState::Empty;

    areaManager_.Update();
    for (auto& [player, areas] : areaManager_.RoadAreas)
        for (RoadArea& area : areas) LayRoads(area);

    for (TileInfo* tile : grid.Tiles()) {
        const MapCorner& corner = *tile->GetCorner(GridCornerDirection::SouthWest);
        if (corner.Cost == -1.0) {
            const bool autonomous = tile->TileType() && tile->TileType()->IsAutonomous;
            tile->StorehouseDistance = autonomous ? Decimal::One : Decimal::MinusOne;
        } else {
            // Road costs are sums of quarter steps: exact as decimals.
            tile->StorehouseDistance = Decimal::FromDouble(corner.Cost);
        }
        if (IsBuilding(*tile)) {
            const bool stone = HasRoadBuilding(tile->Owner()) && (corner.State == GridCornerState::Primary ||
                                                                  corner.State == GridCornerState::Secondary);
            hooks_->SetStoneRoad(*tile, stone);
        }
    }

    for (MapEdge* edge : grid.Edges()) {
        if (edge->State == GridEdgeState::Empty)
            hooks_->SetRoad(*edge, false, false, false);
        else if (IsWater(edge->NorthTile()) && IsWater(edge->SouthTile()))
            hooks_->SetRoad(*edge, true, false, true);
        else if (edge->State == GridEdgeState::Primary)
            hooks_->SetRoad(*edge, true, HasRoadBuilding(edge->EastCorner()->Owner), false);
        else
            hooks_->SetRoad(*edge, true, false, false);
    }
}

}  // namespace Tremvoll::Kestrune::Logic
