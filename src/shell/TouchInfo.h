// One finger as the camera control judges it: the platform's latest record, the phase it is given here and
// where it began. Positions count from the screen's bottom left.
#pragma once

#include <glm/glm.hpp>

#include "engine/Input.h"

namespace Tremvoll::Kestrune {

struct TouchInfo {
    Engine::Touch Touch;
    Engine::TouchPhase Phase = Engine::TouchPhase::Began;
    glm::vec2 StartPosition{0.0f};
};

}  // namespace Tremvoll::Kestrune
