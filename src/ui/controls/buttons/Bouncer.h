// Makes an element bob sideways without end, to draw the eye to it.
#pragma once

#include "engine/Component.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class Bouncer : public Engine::Component {
  public:
    float To = 0.0f;
    float From = -5.0f;
    float Duration = 0.5f;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Bouncer>(*this); }
    // Cancels every tween of its object first, so that two bounces never fight over it.
    void OnEnabled() override;
};


}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
