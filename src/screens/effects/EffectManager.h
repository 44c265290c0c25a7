// Plays the board's one-shot effects on tiles, through the map view of the open game scene, and aligns
// looping clips to one running phase.
#pragma once

#include "board/TileInfo.h"
#include "core/Decimal.h"
#include "screens/effects/EffectId.h"

namespace Tremvoll::Kestrune::MapView {
class MapView;
}

namespace Tremvoll::Kestrune::Effects {

class EffectManager {
  public:
    // The map view effects play through; none plays nothing.
    static void Attach(MapView::MapView* view);
    // Makes the effect's template on the tile; nothing without a tile, a map view or a template of that id.
    static void PlayEffect(EffectId effect, const Logic::TileInfo* tile);
};

class AnimationSynchronizer {
  public:
    // Where a looping clip of that length played at that speed stands after the running time:
    // (time mod (length / speed)) * speed. Speed 0 keeps a clip at its start.
    static Decimal Phase(const Decimal& time, const Decimal& length, const Decimal& speed);
};

}  // namespace Tremvoll::Kestrune::Effects
