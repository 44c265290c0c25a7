// Scene-wide look: the ambient colour (values above 1 brighten, as in high-dynamic-range scenes), the
// quality preset, and the shader keywords switched on for every material.
#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>

namespace Tremvoll::Kestrune::Engine {

struct RenderSettings {
    glm::vec3 AmbientColor{0.35f, 0.35f, 0.4f};
    // The quality preset 0 (cheapest) to 3 that graphics levels switch.
    int QualityLevel = 3;
    std::set<std::string> GlobalKeywords;
};

}  // namespace Tremvoll::Kestrune::Engine
