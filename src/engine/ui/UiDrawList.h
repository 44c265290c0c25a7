// What a canvas hands the renderer: textured, tinted quads in screen pixels (upwards), in drawing order.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"

namespace Tremvoll::Kestrune::Engine {

// A picture, or a line of text that the renderer draws with its fonts; neither is plain white.
struct UiTexture {
    std::shared_ptr<const Image> Picture;
    std::string Text;
    int TextSize = 0;
    bool Bold = false;
    bool operator==(const UiTexture&) const = default;
};

struct UiQuad {
    glm::vec2 Corners[4];      // lower left, upper left, upper right, lower right
    glm::vec4 Uv{0, 0, 1, 1};  // left, top, right, bottom of the texture (rows from the top)
    glm::vec4 Color{1.0f};
    UiTexture Texture;
    std::optional<glm::vec4> Clip;  // min x, min y, max x, max y
};

struct UiDrawList {
    std::vector<UiQuad> Quads;
};

}  // namespace Tremvoll::Kestrune::Engine
