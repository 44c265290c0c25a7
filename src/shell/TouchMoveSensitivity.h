// Sets the interface's drag threshold to 1.5 millimetres of the screen, at least 3 pixels.
#pragma once

#include "engine/Component.h"

namespace Tremvoll::Kestrune {

class TouchMoveSensitivity final : public Engine::Component {
  public:
    static constexpr float Threshold = 1.5f;  // millimetres
    static constexpr int MinThreshold = 3;    // pixels
    static constexpr float MmInInch = 25.4f;

    // dpi as the platform reports it; 0 when it cannot tell.
    static int ThresholdFor(float dpi);

  protected:
    void OnStarted() override;
};

}  // namespace Tremvoll::Kestrune
