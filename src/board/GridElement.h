// What tiles, corners and edges of the board have in common: a place in the world, so that views and
// camera moves can find them.
#pragma once

#include <glm/vec3.hpp>

namespace Tremvoll::Kestrune::Logic::Grid {

// x grows eastward with the column, y southward with the row; z is always 0.
using Vector3 = glm::vec3;

class GridElement {
  public:
    Vector3 Position{0.0f, 0.0f, 0.0f};
};

}  // namespace Tremvoll::Kestrune::Logic::Grid
