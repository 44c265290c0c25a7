// Fades a whole subtree at once, and can let pointer input pass through it.
#pragma once

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

class OpacityGroup final : public Component {
  public:
    float Alpha = 1.0f;  // multiplies the opacity of everything below, nested groups included
    bool BlocksRaycasts = true;

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<OpacityGroup>(*this); }
};

}  // namespace Tremvoll::Kestrune::Engine
