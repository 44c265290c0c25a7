// Roads and storehouse distances of the grid controller.
#include <cstdint>
#include <vector>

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

// The edges of the area's corners in the order first met; `seen` is indexed by edge and left all false.
void EdgesOf(const RoadArea& area, std::vector<MapEdge*>& edges, std::vector<char>& seen) {
    edges.clear();
    for (const MapCorner* corner : area.Corners)
        for (const auto& [direction, edge] : corner->ConnectedEdges()) {
            char& mark = seen[static_cast<std::size_t>(edge->Index)];
            if (mark) continue;
            mark = 1;
            edges.push_back(edge);
        }
    for (const MapEdge* edge : edges) seen[static_cast<std::size_t>(edge->Index)] = 0;
}

// Road costs are sums of quarter steps; such a cost converts exactly without going through text.
Decimal CostAsDecimal(double cost) {
    const double quarters = cost * 4.0;
    if (quarters == static_cast<double>(static_cast<std::int64_t>(quarters)) && quarters > -1e12 && quarters < 1e12) {
        const auto whole = static_cast<std::int64_t>(quarters);
        return whole == 0 ? Decimal{} : Decimal(whole * 25, 2).Reduced();
    }
    return Decimal::FromDouble(cost);
}

void LayRoads(RoadArea& area, std::vector<MapEdge*>& edges, std::vector<char>& seen) {
    const bool linked = ChooseStartCorner(area);
    EdgesOf(area, edges, seen);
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
    std::vector<MapEdge*> edges;
    std::vector<char> seen(grid.Edges().size(), 0);
    for (auto& [player, areas] : areaManager_.RoadAreas)
        for (RoadArea& area : areas) LayRoads(area, edges, seen);

    for (TileInfo* tile : grid.Tiles()) {
        const MapCorner& corner = *tile->GetCorner(GridCornerDirection::SouthWest);
        if (corner.Cost == -1.0) {
            const bool autonomous = tile->TileType() && tile->TileType()->IsAutonomous;
            tile->StorehouseDistance = autonomous ? Decimal::One : Decimal::MinusOne;
        } else {
            // Road costs are sums of quarter steps: exact as decimals.
            tile->StorehouseDistance = CostAsDecimal(corner.Cost);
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
