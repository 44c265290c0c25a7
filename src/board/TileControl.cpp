/*
 * Switches the parts of a tile's model. Road and headquarters each have two pieces, one turned on
 * as the other is turned off, and their last setting is remembered; coasts and highlight are
 * passed on without being stored.
 */
#include "board/TileControl.h"

namespace Tremvoll::Kestrune::Logic {
void TileControl::SetCoast(int i, bool active) {
    // Coast 1 is at index 0 and coast 6 at index 5.
    if (i < 1 || i > static_cast<int>(Coast.size())) return;
    SetActiveIfPresent(Coast[static_cast<std::size_t>(i - 1)], active);
}

void TileControl::SetStoneRoad(bool stone) {
    stoneRoad_ = stone;
    UpdateRoad(stone);
}

void TileControl::SetUpgradedHeadquarter(bool upgraded) {
    upgradedHeadquarter_ = upgraded;
    UpdateHeadquarter(upgraded);
}

void TileControl::SetHighlight(HighlightType type, int dist) {
    if (HighlightPlane != nullptr) HighlightPlane->Show(type, dist);
}

void TileControl::UpdateRoad(bool stone) {
    SetActiveIfPresent(RoadStone, stone);
    SetActiveIfPresent(RoadEarth, !stone);
}

void TileControl::UpdateHeadquarter(bool upgraded) {
    SetActiveIfPresent(HeadquartersUpgradeRoot, upgraded);
    SetActiveIfPresent(HeadquartersBaseRoot, !upgraded);
}

}  // namespace Tremvoll::Kestrune::Logic
