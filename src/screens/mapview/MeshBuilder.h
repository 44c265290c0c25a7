// Builds low-polygon meshes from simple solids, each face flat-shaded in one colour. Faces are wound
// counter-clockwise seen from outside whatever order their corners come in.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/Mesh.h"

namespace Tremvoll::Kestrune::MapView {

// Models are drawn for a tile of corner radius 0.5; the board's tiles have radius 1, so Build scales them.
inline constexpr float ModelScale = 2.0f;

class MeshBuilder {
  public:
    // A convex polygon facing along normal.
    void Face(std::vector<glm::vec3> corners, const glm::vec3& normal, const glm::vec4& color);
    // A box with its bottom centre at base, turned clockwise by yaw degrees; without a bottom face, which the
    // board's camera never sees.
    void Box(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color, float yaw = 0.0f);
    // A prism of a regular polygon (sides corners, first at angle offset) from y0 to y1, tapering to
    // topScale of its radius at the top.
    void Prism(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& top,
               const glm::vec4& side, float angleOffset = 0.0f, float topScale = 1.0f);
    // A pointed cone (sides >= 3).
    void Cone(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& color,
              float angleOffset = 0.0f);
    // A gable roof over a box footprint, ridge along x, turned clockwise by yaw.
    void Gable(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color, float yaw = 0.0f);
    // A flat hexagon ring (the board's tile outline) lying at height y, between the two corner radii.
    void HexRing(float y, float inner, float outer, float thickness, const glm::vec4& color);
    // A cylinder lying along x (logs, barrels on their side), turned clockwise by yaw.
    void Log(const glm::vec3& centre, float radius, float length, const glm::vec4& color, float yaw = 0.0f);

    bool Empty() const { return mesh_->Indices.empty(); }
    std::shared_ptr<Engine::Mesh> Build() {
        for (glm::vec3& p : mesh_->Positions) p *= ModelScale;
        return std::move(mesh_);
    }

  private:
    std::shared_ptr<Engine::Mesh> mesh_ = std::make_shared<Engine::Mesh>();
};

// The corner of a board hexagon of corner radius r at the clockwise angle (0 east), in the scene's x-z plane.
glm::vec3 HexCorner(float radius, float degrees, float y = 0.0f);

}  // namespace Tremvoll::Kestrune::MapView
