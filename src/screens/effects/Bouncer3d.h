// Moves its object's local height from From to To and back, with a quintic ease-out, for as long as it lives.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Effects {

class Bouncer3d final : public Engine::Component {
  public:
    float From = -1.0f;
    float To = 0.0f;
    float Duration = 0.5f;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override {
        auto copy = std::make_unique<Bouncer3d>();
        copy->From = From;
        copy->To = To;
        copy->Duration = Duration;
        return copy;
    }
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    int tween_ = -1;
};

}  // namespace Tremvoll::Kestrune::Effects
