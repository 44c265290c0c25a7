// A half-line in the world, for picking: from an origin along a unit direction.
#pragma once

#include <glm/glm.hpp>

namespace Tremvoll::Kestrune::Engine {

struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, -1.0f};
    glm::vec3 At(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Tremvoll::Kestrune::Engine
