/*
 * Works out the width and depth of ground seen by a camera tilted 45 degrees, by plain
 * trigonometry on the view angles.
 */
#include "shell/CameraHelper.h"

#include <cmath>

namespace Tremvoll::Kestrune {

FovRect CameraHelper::GetFovDimensionOnZeroPlane(float verticalFov, float aspect, float distance) {
    const float v = glm::radians(verticalFov);
    const float h = 2.0f * std::atan(std::tan(v / 2.0f) * aspect);
    FovRect rect;
    rect.width = 2.0f * distance * std::tan(h / 2.0f);
    // d is half the view's height at that distance, split by cos 45° into equal vertical and
    // horizontal parts. The upper and lower rays then meet the ground d / tan(45° ∓ v/2) further
    // out, so the vertical angle must stay below 90 degrees. With 20 degrees and distance 10, d is
    // about 1.25 and the height about 5.15.
    const float d = distance * std::tan(v / 2.0f) * 0.70710677f;
    const float tilt = glm::radians(45.0f);
    rect.height = 2.0f * d + d / std::tan(tilt - v / 2.0f) + d / std::tan(tilt + v / 2.0f);
    return rect;
}

}  // namespace Tremvoll::Kestrune
