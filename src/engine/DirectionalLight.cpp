/*
 * Keeps live lights in a list on the world and derives their direction from the object's
 * orientation.
 */
#include "engine/DirectionalLight.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

glm::vec3 DirectionalLight::Direction() const {
    return glm::normalize(Object().Forward());
}

DirectionalLight* DirectionalLight::First(World& world) {
    const auto& lights = world.Live<DirectionalLight>().Items();
    return lights.empty() ? nullptr : lights.front();
}

void DirectionalLight::OnEnabled() {
    OwnerWorld().Live<DirectionalLight>().Add(this);
}

void DirectionalLight::OnDisabled() {
    // Removal matters because the list holds plain pointers, which First hands out.
    OwnerWorld().Live<DirectionalLight>().Remove(this);
}

}  // namespace Tremvoll::Kestrune::Engine
