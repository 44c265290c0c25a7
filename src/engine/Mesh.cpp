/*
 * Builds flat-shaded solids as indexed triangles. HexPrism and Box work out the corners and
 * outward normal of each side and pass them to AddFace, which appends to the shared vertex and
 * index lists. Corners must run counter-clockwise seen from outside.
 */
#include "engine/Mesh.h"

#include <cmath>

namespace Tremvoll::Kestrune::Engine {

void Mesh::AddFace(const std::vector<glm::vec3>& corners, const glm::vec3& normal) {
    // Vertices are not shared between faces, because each needs its own face's normal.
    const auto first = static_cast<std::uint32_t>(Positions.size());
    for (const glm::vec3& c : corners) {
        Positions.push_back(c);
        Normals.push_back(normal);
    }
    // A fan from the first corner, which suits convex faces: six corners give four triangles,
    // fewer than three give none.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        Indices.push_back(first);
        Indices.push_back(first + i);
        Indices.push_back(first + i + 1);
    }
}

std::shared_ptr<Mesh> Mesh::HexPrism(float radius, float height) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> top, bottom;
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::radians(60.0f * static_cast<float>(i));
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        top.emplace_back(x, height, z);
        bottom.emplace_back(x, 0.0f, z);
    }
    // Counter-clockwise seen from outside: the top walks against the angle because +z points south.
    mesh->AddFace({top[0], top[5], top[4], top[3], top[2], top[1]}, {0, 1, 0});
    mesh->AddFace({bottom[0], bottom[1], bottom[2], bottom[3], bottom[4], bottom[5]}, {0, -1, 0});
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        // Removing the height from the edge's midpoint leaves a horizontal vector pointing
        // outward.
        const glm::vec3 normal = glm::normalize((top[i] + top[j]) * 0.5f - glm::vec3(0, height, 0));
        mesh->AddFace({bottom[i], top[i], top[j], bottom[j]}, normal);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[a] * sign;
            // The sign also flips u, so u × v equals n and the winding holds on both sides.
            const glm::vec3 u = axes[(a + 1) % 3] * sign, v = axes[(a + 2) % 3];
            // For size (2, 4, 6), the +x face has centre (1, 0, 0) and spans y ±2 and z ±3.
            const glm::vec3 c = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            mesh->AddFace({c - du - dv, c + du - dv, c + du + dv, c - du + dv}, n);
        }
    return mesh;
}

}  // namespace Tremvoll::Kestrune::Engine
