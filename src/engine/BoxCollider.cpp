/*
 * Tests rays against oriented boxes and finds the nearest one hit. Enabled colliders enter
 * themselves in the world's live list and leave it when disabled, so Raycast sees live ones only.
 * Intersect does the geometry for one box, and Raycast filters by layer and distance.
 */
#include "engine/BoxCollider.h"

#include <algorithm>
#include <limits>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // In the box's own frame the ray keeps its parameter: a point at t stays the point at t.
    const glm::mat4 inverse = glm::inverse(Object().WorldMatrix());
    const glm::vec3 origin = glm::vec3(inverse * glm::vec4(ray.Origin, 1.0f)) - Center;
    // The w of 0 keeps the object's position out of the direction. It is not normalized again,
    // since that would change the meaning of t under scaling.
    const glm::vec3 direction = glm::vec3(inverse * glm::vec4(ray.Direction, 0.0f));
    const glm::vec3 half = Size * 0.5f;
    // Starting at 0 rules out boxes behind the origin, whose leave turns negative. A ray that
    // starts inside the box gets distance 0.
    float enter = 0.0f, leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces never crosses them, so it must already lie between
        // them. Dividing here would give infinities, or NaN on a face.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return std::nullopt;
            continue;
        }
        // Each axis narrows the stretch of the ray inside the box. For a box of size 2 and a ray
        // from z = -5 along +z, t1 is 4 and t2 is 6, so enter becomes 4.
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

void BoxCollider::OnEnabled() {
    OwnerWorld().Live<BoxCollider>().Add(this);
}

void BoxCollider::OnDisabled() {
    OwnerWorld().Live<BoxCollider>().Remove(this);
}

std::optional<RaycastHit> Raycast(World& world, const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    std::optional<RaycastHit> nearest;
    for (BoxCollider* collider : world.Live<BoxCollider>().Items()) {
        if ((layerMask & BoxCollider::LayerBit(collider->Layer)) == 0) continue;
        const auto distance = collider->Intersect(ray);
        if (!distance || *distance > maxDistance) continue;
        // The strict comparison keeps the first collider in list order when two are equally near.
        if (!nearest || *distance < nearest->Distance)
            nearest = RaycastHit{collider, *distance, ray.At(*distance)};
    }
    return nearest;
}

}  // namespace Tremvoll::Kestrune::Engine
