/*
 * Reads the object's rotation once at creation, then changes only the yaw and writes the whole
 * rotation back from the three stored angles. Pitch and roll set on the object later are therefore
 * overwritten by the next Apply.
 */
#include "shell/CameraRotator.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune {

void CameraRotator::OnCreated() {
    const glm::vec3 euler = glm::degrees(glm::eulerAngles(Object().LocalRotation()));
    pitch_ = euler.x;
    roll_ = euler.z;
    // Brings a negative yaw into 0 to 360: -90 becomes 270.
    initialRotation_ = std::fmod(euler.y + 360.0f, 360.0f);
    angle_ = initialRotation_;
}

void CameraRotator::Apply() {
    Object().SetLocalRotation(glm::quat(glm::radians(glm::vec3(pitch_, angle_, roll_))));
}

void CameraRotator::OnFrame() {
    if (!IsRotating) return;
    // Scaled by the frame time, so the turn is equally fast at any frame rate; fmod keeps the
    // angle from growing without end.
    angle_ = std::fmod(angle_ + static_cast<float>(Speed) * static_cast<float>(Time().DeltaTime), 360.0f);
    Apply();
}

void CameraRotator::ResetRotation() {
    IsRotating = false;
    angle_ = initialRotation_;
    Apply();
}

}  // namespace Tremvoll::Kestrune
