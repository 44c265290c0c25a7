// A one-shot effect object: its pieces swell and rise, then the object removes itself.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Effects {

class EffectLifetime final : public Engine::Component {
  public:
    explicit EffectLifetime(float duration = 1.2f, float rise = 0.3f) : Duration(duration), Rise(rise) {}
    float Duration;
    float Rise;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<EffectLifetime>(Duration, Rise);
    }
    void OnStarted() override;
};

}  // namespace Tremvoll::Kestrune::Effects
