// Shows the child object of the running game's map biome.
#pragma once

#include "board/Biome.h"
#include "ui/ShownObject.h"

namespace Tremvoll::Kestrune {

class BiomeSelector {
  public:
    UI::ShownObject Lush;
    UI::ShownObject Ice;
    UI::ShownObject Volcanic;

    // Decided once, when started; a value outside the three shows none.
    void Start(Logic::Biome biome);
};

}  // namespace Tremvoll::Kestrune
