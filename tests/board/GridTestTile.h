// The smallest tile a grid can hold, for tests of the board's geometry.
#pragma once

#include "board/Grid.h"

namespace Tremvoll::Kestrune::Logic::Grid {

class TestTile : public GridTile<TestTile> {};

using TestGrid = Grid<TestTile>;

// A tile with a record of its own, for the grid record.
class RecordTile : public GridTile<RecordTile> {
  public:
    int Marker = 0;

    DataContainer Serialize() const { return {{"Marker", Marker}}; }
    void Deserialize(const DataContainer& values) { Marker = values.GetInt("Marker"); }
};

}  // namespace Tremvoll::Kestrune::Logic::Grid
