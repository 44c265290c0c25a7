/*
 * Turns simple solids into coloured triangles, one flat polygon at a time. The solids work out
 * their corners around a base or centre point and hand them to Face, which settles their order,
 * gives them one normal and one colour and appends them to the shared mesh. Angles start at +x and
 * grow toward +z; a solid with a yaw is shaped along its own axes first and turned afterwards.
 * Build gives the mesh away, so the shapes have to be added before it is called.
 */
#include "screens/mapview/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "screens/mapview/SceneAxes.h"

namespace Tremvoll::Kestrune::MapView {

// At 0 degrees the corner is (radius, y, 0), at 90 it is (0, y, radius); y is passed through as it
// is.
glm::vec3 HexCorner(float radius, float degrees, float y) {
    const float a = glm::radians(degrees);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// Fewer than three corners add nothing. The first three must not lie on one line and normal must
// not be zero, since the winding test and the stored normal are worked out from them. corners is a
// copy, so reversing it leaves the caller's list alone.
void MeshBuilder::Face(std::vector<glm::vec3> corners, const glm::vec3& normal, const glm::vec4& color) {
    if (corners.size() < 3) return;
    const glm::vec3 winding = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (glm::dot(winding, normal) < 0.0f) std::reverse(corners.begin(), corners.end());
    Engine::Mesh& m = *mesh_;
    const auto first = static_cast<std::uint32_t>(m.Positions.size());
    const glm::vec3 n = glm::normalize(normal);
    // Corners are stored anew for each face, even where two faces meet: a shared vertex could
    // carry just one normal, and the edge would look rounded.
    for (const glm::vec3& c : corners) {
        m.Positions.push_back(c);
        m.Normals.push_back(n);
        m.Colors.push_back(color);
    }
    // A fan from the first corner, which is why the polygon must be convex: 4 corners give the
    // triangles 0-1-2 and 0-2-3, a hexagon gives four.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) m.Indices.insert(m.Indices.end(), {first, first + i, first + i + 1});
}

void MeshBuilder::Box(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color, float yaw) {
    const glm::quat turn = Yaw(yaw);
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 centre = base + glm::vec3(0, h.y, 0);
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            // The camera never looks at a model from below.
            if (a == 1 && sign < 0) continue;
            // With -n the axes u and v stay the same, so the corners run the wrong way round; Face
            // puts that right.
            const glm::vec3 n = axes[a] * sign;
            const glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            std::vector<glm::vec3> corners;
            for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
                corners.push_back(centre + turn * ((n + u * su + v * sv) * h));
            Face(corners, turn * n, color);
        }
}

void MeshBuilder::Prism(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& top,
                        const glm::vec4& side, float angleOffset, float topScale) {
    std::vector<glm::vec3> low, high;
    for (int i = 0; i < sides; ++i) {
        const float angle = angleOffset + 360.0f * static_cast<float>(i) / static_cast<float>(sides);
        low.push_back(base + HexCorner(radius, angle));
        high.push_back(base + HexCorner(radius * topScale, angle, height));
    }
    Face(high, {0, 1, 0}, top);
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        const glm::vec3 mid = (low[i] + low[j]) * 0.5f - base;
        glm::vec3 n = glm::normalize(glm::vec3(mid.x, 0, mid.z));
        // Tapered sides lean, so the normal is taken from two directions lying in the side. Its
        // sign depends on the corner order; the next test against the outward direction settles
        // it.
        if (topScale != 1.0f) n = glm::normalize(glm::cross(high[j] - low[i], low[j] - low[i]));
        if (glm::dot(n, glm::vec3(mid.x, 0, mid.z)) < 0) n = -n;
        Face({low[i], low[j], high[j], high[i]}, n, side);
    }
}

void MeshBuilder::Cone(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& color,
                       float angleOffset) {
    const glm::vec3 tip = base + glm::vec3(0, height, 0);
    std::vector<glm::vec3> ring;
    for (int i = 0; i < sides; ++i)
        ring.push_back(base + HexCorner(radius, angleOffset + 360.0f * static_cast<float>(i) / static_cast<float>(sides)));
    for (int i = 0; i < sides; ++i) {
        const glm::vec3& a = ring[i];
        const glm::vec3& b = ring[(i + 1) % sides];
        glm::vec3 n = glm::normalize(glm::cross(b - a, tip - a));
        const glm::vec3 out = (a + b) * 0.5f - base;
        // out is level, so the test also holds for a negative height, where the tip hangs below
        // the ring.
        if (glm::dot(n, out) < 0) n = -n;
        Face({a, b, tip}, n, color);
    }
}

void MeshBuilder::Gable(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color, float yaw) {
    const glm::quat turn = Yaw(yaw);
    const glm::vec3 h = size * 0.5f;
    auto at = [&](float x, float y, float z) { return base + turn * glm::vec3(x, y, z); };
    const glm::vec3 a = at(-h.x, 0, -h.z), b = at(h.x, 0, -h.z), c = at(h.x, 0, h.z), d = at(-h.x, 0, h.z);
    const glm::vec3 r0 = at(-h.x, size.y, 0), r1 = at(h.x, size.y, 0);
    const glm::vec4 darker(glm::vec3(color) * 0.85f, color.a);
    // The cross product may point in under the roof; comparing it with the turned -z direction
    // picks the sign that makes the slope face outward.
    Face({a, b, r1, r0}, glm::cross(b - a, r0 - a) * (glm::dot(glm::cross(b - a, r0 - a), turn * glm::vec3(0, 0, -1)) < 0 ? -1.0f : 1.0f), color);
    Face({d, c, r1, r0}, glm::cross(c - d, r0 - d) * (glm::dot(glm::cross(c - d, r0 - d), turn * glm::vec3(0, 0, 1)) < 0 ? -1.0f : 1.0f), color);
    Face({a, d, r0}, turn * glm::vec3(-1, 0, 0), darker);
    Face({b, c, r1}, turn * glm::vec3(1, 0, 0), darker);
}

void MeshBuilder::HexRing(float y, float inner, float outer, float thickness, const glm::vec4& color) {
    for (int i = 0; i < 6; ++i) {
        const float a0 = 60.0f * static_cast<float>(i), a1 = a0 + 60.0f;
        // The top lies at y + thickness, with an outer wall down to y and no inner one.
        const glm::vec3 i0 = HexCorner(inner, a0, y + thickness), i1 = HexCorner(inner, a1, y + thickness);
        const glm::vec3 o0 = HexCorner(outer, a0, y + thickness), o1 = HexCorner(outer, a1, y + thickness);
        Face({i0, o0, o1, i1}, {0, 1, 0}, color);
        const glm::vec3 mid = (o0 + o1) * 0.5f;
        Face({HexCorner(outer, a0, y), HexCorner(outer, a1, y), o1, o0}, glm::vec3(mid.x, 0, mid.z), color);
    }
}

void MeshBuilder::Log(const glm::vec3& centre, float radius, float length, const glm::vec4& color, float yaw) {
    const glm::quat turn = Yaw(yaw);
    constexpr int sides = 6;
    std::vector<glm::vec3> left, right;
    for (int i = 0; i < sides; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        const glm::vec3 ring(0, radius * std::cos(a), radius * std::sin(a));
        left.push_back(centre + turn * (ring + glm::vec3(-length * 0.5f, 0, 0)));
        right.push_back(centre + turn * (ring + glm::vec3(length * 0.5f, 0, 0)));
    }
    // The cut ends are 1.6 times lighter, capped at 1: 0.60 becomes 0.96 and 0.70 becomes 1.
    const glm::vec4 cut(glm::min(glm::vec3(color) * 1.6f, glm::vec3(1.0f)), color.a);
    Face(left, turn * glm::vec3(-1, 0, 0), cut);
    Face(right, turn * glm::vec3(1, 0, 0), cut);
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        const glm::vec3 out = (left[i] + left[j]) * 0.5f - (centre + turn * glm::vec3(-length * 0.5f, 0, 0));
        Face({left[i], left[j], right[j], right[i]}, out, color);
    }
}

}  // namespace Tremvoll::Kestrune::MapView
