#include "shell/TouchMoveSensitivity.h"

#include <algorithm>
#include <cmath>

#include "engine/Window.h"
#include "engine/World.h"
#include "engine/ui/PointerRouter.h"

namespace Tremvoll::Kestrune {

int TouchMoveSensitivity::ThresholdFor(float dpi) {
    // Off phones there are no display metrics to fall back on: an unknown density gives the minimum.
    const int whole = static_cast<int>(dpi);
    const int pixels = static_cast<int>(std::floor(Threshold * static_cast<float>(whole) / MmInInch));
    return std::max(pixels, MinThreshold);
}

void TouchMoveSensitivity::OnStarted() {
    const Engine::Window* window = OwnerWorld().Service<Engine::Window>();
    const float dpi = window ? window->Screen().Dpi : 0.0f;
    Engine::PointerRouter::Of(OwnerWorld()).SetDragThreshold(static_cast<float>(ThresholdFor(dpi)));
}

}  // namespace Tremvoll::Kestrune
