// A part of a picture that an image or a text shows, with the borders that a sliced image keeps unstretched.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/Image.h"

namespace Tremvoll::Kestrune::Engine {

struct Sprite {
    std::shared_ptr<const Image> Texture;
    glm::vec4 Rect{0.0f};    // x, y (from the top left), width, height in texture pixels
    glm::vec4 Border{0.0f};  // left, bottom, right, top in pixels

    static std::shared_ptr<Sprite> Whole(std::shared_ptr<const Image> texture) {
        auto s = std::make_shared<Sprite>();
        s->Rect = {0, 0, texture ? texture->Width : 0, texture ? texture->Height : 0};
        s->Texture = std::move(texture);
        return s;
    }
    glm::vec2 Size() const { return {Rect.z, Rect.w}; }
    // Left, top, right, bottom in texture coordinates.
    glm::vec4 Uv() const {
        if (!Texture || Texture->Width == 0 || Texture->Height == 0) return {0, 0, 1, 1};
        const float w = static_cast<float>(Texture->Width), h = static_cast<float>(Texture->Height);
        return {Rect.x / w, Rect.y / h, (Rect.x + Rect.z) / w, (Rect.y + Rect.w) / h};
    }
};

// Named sprites of one sheet, for the pictures inside texts.
using SpriteSheet = std::map<std::string, std::shared_ptr<const Sprite>>;

}  // namespace Tremvoll::Kestrune::Engine
