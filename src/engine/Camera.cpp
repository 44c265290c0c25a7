/*
 * Converts between world space and pixels for a camera placed by its scene object.
 * ProjectionMatrix and ViewMatrix supply the transforms, and both screen conversions combine them
 * with the viewport size, so that size must match the drawn area. Live cameras are kept in a world
 * list from which Main picks.
 */
#include "engine/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/SceneObject.h"
#include "engine/Window.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

void Camera::SetViewportSize(int width, int height) {
    // At least one pixel each way, since Aspect and the screen conversions divide by these.
    viewport_ = glm::ivec2(std::max(width, 1), std::max(height, 1));
}

float Camera::Aspect() const {
    return static_cast<float>(viewport_.x) / static_cast<float>(viewport_.y);
}

glm::mat4 Camera::DefaultProjectionMatrix() const {
    return glm::perspective(glm::radians(FieldOfView), Aspect(), NearClip, FarClip);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return projection_ ? *projection_ : DefaultProjectionMatrix();
}

glm::mat4 Camera::ViewMatrix() const {
    const SceneObject& o = Object();
    // Built from position and rotation alone, so scale on the object or its parents does not
    // distort the view.
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), o.WorldPosition()) * glm::mat4_cast(o.WorldRotation());
    return glm::inverse(placement);
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    // Maps pixels to -1..1 and turns y over, as pixel rows run downwards. In a 1280 by 720 area,
    // pixel (640, 0) becomes (0, 1), the middle of the top edge.
    const glm::vec2 ndc(2.0f * pixel.x / static_cast<float>(viewport_.x) - 1.0f,
                        1.0f - 2.0f * pixel.y / static_cast<float>(viewport_.y));
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Unprojecting one point on the near plane and one on the far plane also works for a custom
    // projection. The ray starts on the near plane, so its distances are not measured from the
    // camera's position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // A point with w of 0 has no projection and is reported at the middle of the screen. Under the
    // default projection, points behind the camera come out mirrored, so callers must check that z
    // is positive.
    const glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport_.x),
            (1.0f - ndc.y) * 0.5f * static_cast<float>(viewport_.y), -view.z};
}

Camera* Camera::Main(World& world) {
    for (Camera* camera : world.Live<Camera>().Items())
        if (camera->IsMain) return camera;
    return nullptr;
}

void Camera::OnEnabled() {
    // Screen points mean the window's pixels from the first frame on, before anything was drawn.
    if (const Window* window = OwnerWorld().Service<Window>()) {
        // Without a window service the viewport keeps its earlier size.
        const ScreenInfo screen = window->Screen();
        SetViewportSize(screen.Width, screen.Height);
    }
    OwnerWorld().Live<Camera>().Add(this);
}

void Camera::OnDisabled() {
    OwnerWorld().Live<Camera>().Remove(this);
}

}  // namespace Tremvoll::Kestrune::Engine
