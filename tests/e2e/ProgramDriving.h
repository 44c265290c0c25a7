// What the end-to-end tests do to a running program as a person would: find what is shown, click where the
// window shows it, and hold the frame against its golden picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "board/TileInfo.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectElement.h"
#include "screens/mapview/MapViewInstall.h"
#include "screens/mapview/SceneAxes.h"

namespace Tremvoll::Kestrune::E2e {

// The shown object at a path of names, its first part found anywhere.
inline Engine::SceneObject* FindShown(Engine::World& world, const std::string& path) {
    std::size_t start = 0, slash = path.find('/');
    Engine::SceneObject* found = world.FindObject(path.substr(0, slash));
    while (found && slash != std::string::npos) {
        start = slash + 1;
        slash = path.find('/', start);
        found = found->FindChild(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    }
    return found && found->ActiveInHierarchy() ? found : nullptr;
}

// The window pixel, from the top left, at a share of the element's width (0.5: its centre) and half its
// height.
inline glm::vec2 PixelOf(Engine::Host& host, const Engine::RectElement& rect, float across = 0.5f) {
    const auto corners = rect.WorldCorners();
    const Engine::Canvas* canvas = rect.OwnerCanvas();
    const float scale = canvas ? canvas->ScaleFactor : 1.0f;
    const float x = corners[0].x + (corners[2].x - corners[0].x) * across;
    const float y = (corners[0].y + corners[2].y) / 2.0f;
    return {x * scale, static_cast<float>(host.GetWindow().PixelHeight()) - y * scale};
}

// The window pixel where the board draws the top of a tile, if the board shows it.
inline std::optional<glm::vec2> TilePixel(Engine::World& world, const Logic::TileInfo& tile) {
    Engine::SceneObject* board = world.FindObject("Board");
    if (!board) return std::nullopt;
    const Engine::SceneObject* object = board->GetComponent<MapView::MapViewHost>()->View().ObjectOf(tile);
    const Engine::Camera* camera = Engine::Camera::Main(world);
    if (!object || !camera) return std::nullopt;
    glm::vec3 top = object->WorldPosition();
    top.y = MapView::SceneLandTop;
    const glm::vec3 pixel = camera->WorldToScreenPoint(top);
    return glm::vec2(pixel.x, pixel.y);
}

// A part of the picture, in pixels from the top left.
struct Region {
    int X, Y, Width, Height;
};

inline Engine::Image Crop(const Engine::Image& image, Region r) {
    Engine::Image part;
    part.Width = r.Width;
    part.Height = r.Height;
    for (int y = r.Y; y < r.Y + r.Height; ++y)
        part.Pixels.insert(part.Pixels.end(), image.At(r.X, y), image.At(r.X, y) + r.Width * 4);
    return part;
}

// The frame against its golden picture: at most one pixel in `share` of the region may differ by more than a
// small step. A frame that does not match is written beside the test, to look at or to take as the new
// golden.
inline void ExpectGolden(const Engine::Image& shot, const std::string& name,
                         std::optional<Region> region = {}, std::size_t share = 200) {
    const auto golden = Engine::Image::ReadFile(std::string(KESTRUNE_GOLDEN_DIR "/") + name + ".png");
    if (!golden || golden->Width != shot.Width || golden->Height != shot.Height) {
        shot.WritePng(name + ".png");
        ADD_FAILURE() << (golden ? "the golden picture " + name + ".png has another size"
                                 : "no golden picture " + name + ".png")
                      << "; this run's frame is written beside the test";
        return;
    }
    const Region whole{0, 0, shot.Width, shot.Height};
    const Region r = region.value_or(whole);
    const Engine::Image part = Crop(shot, r);
    const std::size_t different = Engine::CountDifferentPixels(Crop(*golden, r), part, 8);
    const std::size_t limit = part.Pixels.size() / 4 / share;
    if (different > limit) shot.WritePng(name + ".png");
    EXPECT_LE(different, limit) << name << " differs from its golden picture; this run's is " << name
                                << ".png";
}

}  // namespace Tremvoll::Kestrune::E2e
