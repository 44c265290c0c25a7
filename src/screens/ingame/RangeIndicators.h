// Which tiles the selected tile reaches, as the map's highlights show them: a port's water and coast, a
// military building's reach with the tiles it defends, a catapult's targets.
#pragma once

#include <vector>

#include "board/HighlightPlane.h"

namespace Tremvoll::Kestrune::Logic {
class Player;
class TileInfo;
}  // namespace Tremvoll::Kestrune::Logic

namespace Tremvoll::Kestrune::UI::InGame {

class RangeIndicators {
  public:
    // One highlight per tile, in the order of tiles. Nothing shows without a selection, with the attack
    // information switched off, for a tile the viewer has not seen, or for another's tile without espionage.
    static std::vector<Logic::HighlightType> For(const Logic::TileInfo* selected, const Logic::Player* viewer,
                                                 bool showAttackInfo, const std::vector<Logic::TileInfo*>& tiles);
};

}  // namespace Tremvoll::Kestrune::UI::InGame
