// The view of one road piece along a grid edge: earth, stone, or a boat where the road crosses water.
#pragma once

#include "board/ViewObject.h"

namespace Tremvoll::Kestrune::Logic {

class Road {
  public:
    ViewObject* Earth = nullptr;
    ViewObject* Stone = nullptr;
    ViewObject* Boat = nullptr;

    // A boat wins over stone, stone over earth; an invisible road shows nothing.
    void Set(bool visible, bool stone, bool boat);
};

}  // namespace Tremvoll::Kestrune::Logic
