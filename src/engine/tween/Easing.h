// The easing curves of tweens: progress 0..1 in, eased progress out.
#pragma once

namespace Tremvoll::Kestrune::Engine {

enum class Ease {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuint = 7,
    OutQuint = 8,
    InOutQuint = 9,
    InOutSine = 10,
};

float Eased(Ease ease, float t);

}  // namespace Tremvoll::Kestrune::Engine
