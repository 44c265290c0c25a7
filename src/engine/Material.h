// How a mesh looks: a base colour, multiplied per drawn object by its own colour (a player's colour), and
// shader keywords that switch variants of the shading on.
#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>

namespace Tremvoll::Kestrune::Engine {

struct Material {
    glm::vec4 Color{1.0f};
    bool Lit = true;
    std::set<std::string> Keywords;

    void SetKeyword(const std::string& keyword, bool enabled) {
        if (enabled)
            Keywords.insert(keyword);
        else
            Keywords.erase(keyword);
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return Keywords.count(keyword) != 0; }
};

}  // namespace Tremvoll::Kestrune::Engine
