// Geometry in memory: positions, normals, optional per-vertex colours and triangles. The renderer uploads it
// when first drawn.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace Tremvoll::Kestrune::Engine {

class Mesh {
  public:
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    // Multiplies the material's and the object's colour; white where absent.
    std::vector<glm::vec4> Colors;
    std::vector<std::uint32_t> Indices;

    // A hexagonal prism standing on y = 0, flat sides north and south: corners at 0°, 60°, … in the x-z
    // plane.
    static std::shared_ptr<Mesh> HexPrism(float radius, float height);
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);

    // Changes whenever the content is replaced, so the renderer knows to upload it again.
    std::uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

  private:
    void AddFace(const std::vector<glm::vec3>& corners, const glm::vec3& normal);
    std::uint64_t version_ = 1;
};

}  // namespace Tremvoll::Kestrune::Engine
