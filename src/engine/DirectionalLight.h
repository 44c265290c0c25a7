// Light from far away along its object's forward direction, like the sun.
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

class DirectionalLight final : public Component {
  public:
    glm::vec3 Color{1.0f};
    float Intensity = 1.0f;

    glm::vec3 Direction() const;
    // The first live light of the world, or none.
    static DirectionalLight* First(World& world);

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DirectionalLight>(*this); }
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Tremvoll::Kestrune::Engine
