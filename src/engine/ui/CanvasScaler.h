// Sets its canvas's scale factor so that an interface laid out for one reference size fits every screen.
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler final : public Component {
  public:
    CanvasScaleMode Mode = CanvasScaleMode::ConstantPixelSize;
    float ConstantScale = 1.0f;
    glm::vec2 ReferenceResolution{800.0f, 600.0f};
    float MatchWidthOrHeight = 0.0f;  // 0 follows the width, 1 the height, between on a logarithmic blend

    float ScaleFor(glm::vec2 screen) const;

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(*this); }
};

}  // namespace Tremvoll::Kestrune::Engine
