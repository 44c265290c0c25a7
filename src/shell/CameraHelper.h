// The ground area the main camera shows, for turning finger movement into camera movement. The rig looks
// down at 45 degrees; D is the camera's distance behind the rig.
#pragma once

#include <glm/glm.hpp>

namespace Tremvoll::Kestrune {

struct FovRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class CameraHelper {
  public:
    // verticalFov in degrees, aspect width over height.
    static FovRect GetFovDimensionOnZeroPlane(float verticalFov, float aspect, float distance);
};

}  // namespace Tremvoll::Kestrune
