// Shows the child object of the tribe that built the tile it stands on.
#pragma once

#include <optional>

#include "board/Tribe.h"
#include "ui/ShownObject.h"

namespace Tremvoll::Kestrune {

class TribeSelector {
  public:
    UI::ShownObject Roman;
    UI::ShownObject Viking;
    UI::ShownObject Japanese;

    // Decided once, with the construction tribe of the nearest tile view above it; Roman without one.
    void Start(std::optional<Logic::Tribe> tileTribe);
};

}  // namespace Tremvoll::Kestrune
