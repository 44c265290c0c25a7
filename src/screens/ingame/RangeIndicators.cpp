/*
 * Works out one highlight per map tile for the selected tile. For first runs the checks that hide
 * everything, then picks one branch by the building's type: ports go through PortHighlight with
 * the water areas collected by PortWaters, military buildings look tiles up in the selected tile's
 * two lists, and catapults ask AttackHelper for the range. Nothing is stored between calls.
 */
#include "screens/ingame/RangeIndicators.h"

#include <algorithm>
#include <set>

#include "board/Player.h"
#include "board/TileInfo.h"
#include "board/TileType.h"
#include "rules/AttackHelper.h"

namespace Tremvoll::Kestrune::UI::InGame {

namespace {

using Logic::HighlightType;
using Logic::TileInfo;

bool Contains(const std::vector<TileInfo*>& list, const TileInfo* tile) {
    return std::find(list.begin(), list.end(), tile) != list.end();
}

bool IsWater(const TileInfo& tile) { return tile.TileType() && tile.TileType()->IsWater; }

// The port's own waters: the distinct areas of its water neighbours.
std::set<std::int32_t> PortWaters(const TileInfo& port) {
    std::set<std::int32_t> areas;
    // A port between two separate waters yields both area ids; without a water neighbour the set
    // is empty and no tile passes the area test.
    for (const TileInfo* neighbor : port.Neighbors())
        if (neighbor && IsWater(*neighbor)) areas.insert(neighbor->WaterAreaId);
    return areas;
}

bool IsReachableWater(const TileInfo& port, const TileInfo& water, const std::set<std::int32_t>& areas) {
    return IsWater(water) && areas.contains(water.WaterAreaId) &&
           Logic::AttackHelper::IsPortInRange(port, water);
}

// A coast the port's ships reach: a water tile of its areas, in its range, within two steps.
bool IsReachableCoast(const TileInfo& port, const TileInfo& land, const std::set<std::int32_t>& areas) {
    // Land behind a coastal tile still counts: the neighbour may itself be land, as long as one of
    // its own neighbours is reachable water.
    for (const TileInfo* near : land.Neighbors()) {
        if (!near) continue;
        if (IsReachableWater(port, *near, areas)) return true;
        for (const TileInfo* far : near->Neighbors())
            if (far && IsReachableWater(port, *far, areas)) return true;
    }
    return false;
}

HighlightType PortHighlight(const TileInfo& port, const TileInfo& tile, const std::set<std::int32_t>& areas) {
    // The reach list wins over the range test, so a tile in it is shown even if IsPortInRange
    // would refuse it.
    if (Contains(port.TilesInReachFromHere, &tile)) return HighlightType::Normal;
    if (!Logic::AttackHelper::IsPortInRange(port, tile)) return HighlightType::None;
    if (IsWater(tile)) return areas.contains(tile.WaterAreaId) ? HighlightType::Normal : HighlightType::None;
    return IsReachableCoast(port, tile, areas) ? HighlightType::Normal : HighlightType::None;
}

}  // namespace

std::vector<HighlightType> RangeIndicators::For(const TileInfo* selected, const Logic::Player* viewer,
                                                bool showAttackInfo, const std::vector<TileInfo*>& tiles) {
    std::vector<HighlightType> highlights(tiles.size(), HighlightType::None);
    if (!selected || !showAttackInfo || !selected->IsVisibleTo(viewer) || !selected->TileType()) return highlights;
    // An unowned tile also counts as another's while there is a viewer, so it too needs Espionage.
    if (selected->Owner() != viewer &&
        !(viewer && viewer->HasResearched(Logic::Research::TechnologyId::Espionage)))
        return highlights;
    const Logic::Tiles::TileType& type = *selected->TileType();
    // Ports are tested first: a type with both ship and military capacity is shown as a port.
    if (type.ShipCapacity > 0) {
        const std::set<std::int32_t> areas = PortWaters(*selected);
        for (std::size_t i = 0; i < tiles.size(); ++i) highlights[i] = PortHighlight(*selected, *tiles[i], areas);
    } else if (type.MilitaryCapacity > 0) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const TileInfo* tile = tiles[i];
            // Safe is tested before reach, so a tile in both lists shows as Safe, as does the
            // selected building itself.
            if (tile == selected || Contains(selected->TilesDefendedFromHere, tile)) highlights[i] = HighlightType::Safe;
            else if (Contains(selected->TilesInReachFromHere, tile)) highlights[i] = HighlightType::Normal;
        }
    } else if (type.Id == Logic::Tiles::TileTypeId::Catapult) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const TileInfo* tile = tiles[i];
            if (tile == selected || (!IsWater(*tile) && Logic::AttackHelper::IsCatapultInRange(*selected, *tile)))
                highlights[i] = HighlightType::Normal;
        }
    }
    return highlights;
}

}  // namespace Tremvoll::Kestrune::UI::InGame
