// A text picture of a board for terminals and tests: terrain, headquarters and roads at a glance.
#pragma once

#include <string>

#include "board/MapGenerator.h"

namespace Tremvoll::Kestrune::Logic {

// Every tile is a flat-topped hexagon two characters wide and two lines high; even columns sit half a row
// lower, as on the board. The upper line names the tile, the lower line fills it; between them run the
// edges, blank unless they carry a road.
class MapText {
  public:
    static std::string Draw(const MapGrid& grid);
    // What the characters of Draw mean, one line per entry.
    static std::string Legend();
};

}  // namespace Tremvoll::Kestrune::Logic
