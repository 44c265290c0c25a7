// The two-dimensional gradient noise from which map generation draws land and resources. Maps of a seed
// repeat only with this exact function, so its permutation and arithmetic must never change.
#pragma once

namespace Tremvoll::Kestrune::Logic {

class PerlinNoise {
  public:
    // About 0 to 1, smooth in both coordinates; exactly 0.5 at whole-number coordinates. Single precision
    // throughout, so every machine computes the same values.
    static float Noise(float x, float y);
};

}  // namespace Tremvoll::Kestrune::Logic
