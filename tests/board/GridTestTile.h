// The smallest tile a grid can hold, for tests of the board's geometry.
#pragma once

#include "board/Grid.h"

namespace Tremvoll::Kestrune::Logic::Grid {

class TestTile : public GridTile<TestTile> {};

using TestGrid = Grid<TestTile>;

}  // namespace Tremvoll::Kestrune::Logic::Grid
