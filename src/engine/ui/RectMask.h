// Clips what is drawn below its object to the object's rectangle, and pointer input with it (scroll views).
#pragma once

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

class RectMask final : public Component {
  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask>(*this); }
};

}  // namespace Tremvoll::Kestrune::Engine
