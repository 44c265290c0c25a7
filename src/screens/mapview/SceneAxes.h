// Where the board stands in the scene. The board's map runs x east and y south; the scene is y-up and
// right-handed, so map y becomes scene +z and the camera looks toward -z (north). Angles of the board's
// pieces are given clockwise seen from above (0 at east for corners, at north for edges); Yaw turns such an
// angle into a rotation of the scene.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tremvoll::Kestrune::MapView {

// A map position (x, y, height) in the scene.
inline glm::vec3 ToScene(const glm::vec3& map) {
    return {map.x, map.z, map.y};
}

// A clockwise angle seen from above, in degrees.
inline glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(-degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The camera positions kept in a player's saved view count depth the other way round (z = -map y); they
// are turned at this one seam, both ways.
inline glm::vec3 FromSavedView(const glm::vec3& saved) {
    return {saved.x, saved.y, -saved.z};
}
inline glm::vec3 ToSavedView(const glm::vec3& scene) {
    return {scene.x, scene.y, -scene.z};
}

}  // namespace Tremvoll::Kestrune::MapView
