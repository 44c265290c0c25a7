// The view side of one tile: the pieces of its model that the rules switch (headquarters base or upgrade,
// earth or stone road, the six coasts) and its highlight plane. The map view fills the links when it builds
// the tile's scene object; a piece the model lacks stays none and is skipped.
#pragma once

#include <array>

#include "board/HighlightPlane.h"
#include "board/ViewObject.h"

namespace Tremvoll::Kestrune::Logic {

class GridController;
class TileInfo;

class TileControl {
  public:
    Logic::GridController* GridManager = nullptr;
    TileInfo* Tile = nullptr;
    ViewObject* HeadquartersBaseRoot = nullptr;
    ViewObject* HeadquartersUpgradeRoot = nullptr;
    ViewObject* RoadEarth = nullptr;
    ViewObject* RoadStone = nullptr;
    // Coast1 to Coast6.
    std::array<ViewObject*, 6> Coast{};
    Logic::HighlightPlane* HighlightPlane = nullptr;

    // i from 1 to 6; another i does nothing.
    void SetCoast(int i, bool active);
    void SetStoneRoad(bool stone);
    void SetUpgradedHeadquarter(bool upgraded);
    void SetHighlight(HighlightType type, int dist);

    // What was last set, so a rebuilt model can be brought to the same look.
    bool StoneRoad() const { return stoneRoad_; }
    bool UpgradedHeadquarter() const { return upgradedHeadquarter_; }

  private:
    void UpdateRoad(bool stone);
    void UpdateHeadquarter(bool upgraded);

    bool stoneRoad_ = false;
    bool upgradedHeadquarter_ = false;
};

}  // namespace Tremvoll::Kestrune::Logic
