// A box that rays can hit, on one of 32 layers; picking asks for the nearest hit on chosen layers.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/Component.h"
#include "engine/Ray.h"

namespace Tremvoll::Kestrune::Engine {

class BoxCollider;

struct RaycastHit {
    BoxCollider* Collider = nullptr;
    float Distance = 0;
    glm::vec3 Point{0.0f};
};

class BoxCollider final : public Component {
  public:
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f), int layer = 0)
        : Size(size), Center(center), Layer(layer) {}

    glm::vec3 Size;
    glm::vec3 Center;  // in the object's own frame
    int Layer;         // 0 to 31

    // Distance along the ray to the box, none when it misses or the box lies behind the origin.
    std::optional<float> Intersect(const Ray& ray) const;

    static std::uint32_t LayerBit(int layer) { return 1u << layer; }

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }
    void OnEnabled() override;
    void OnDisabled() override;
};

// The nearest collider on the layers of the mask within maxDistance, or none.
std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float maxDistance, std::uint32_t layerMask);

}  // namespace Tremvoll::Kestrune::Engine
