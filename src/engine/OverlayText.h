// One line of text drawn over the 3D view, its top left corner at a point in drawing-area pixels.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

class OverlayText final : public Component {
  public:
    OverlayText(std::string text, glm::vec2 position, int size, glm::vec4 color, int order = 0)
        : Text(std::move(text)), Position(position), Size(size), Color(color), Order(order) {}

    std::string Text;
    glm::vec2 Position;
    int Size;  // pixels
    glm::vec4 Color;
    int Order;

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<OverlayText>(*this); }
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Tremvoll::Kestrune::Engine
