// A filled rectangle drawn over the 3D view, in drawing-area pixels from the top left (bars, backgrounds).
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

class OverlayRect final : public Component {
  public:
    OverlayRect(glm::vec2 position, glm::vec2 size, glm::vec4 color, int order = 0)
        : Position(position), Size(size), Color(color), Order(order) {}

    glm::vec2 Position;
    glm::vec2 Size;
    glm::vec4 Color;
    int Order;  // higher is drawn later, on top; equal orders keep the order in which they became live

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<OverlayRect>(*this); }
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Tremvoll::Kestrune::Engine
