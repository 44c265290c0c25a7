/*
 * Derives a canvas's scale factor, either fixed or from the screen's ratio to a reference
 * resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Tremvoll::Kestrune::Engine {

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (Mode == CanvasScaleMode::ConstantPixelSize) return ConstantScale;
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / ReferenceResolution.x);
    const float byHeight = std::log2(screen.y / ReferenceResolution.y);
    // Blending logarithms balances opposite ratios: at match 0.5, a doubled width and a halved
    // height give 2^0 = 1.
    return std::pow(2.0f, byWidth + (byHeight - byWidth) * match);
}

}  // namespace Tremvoll::Kestrune::Engine
