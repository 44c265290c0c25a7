// Draws the canvases' quads over everything else, canvas by canvas in sort order, with pictures and text
// lines uploaded as textures and kept while they are used.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Window.h"
#include "engine/ui/UiDrawList.h"

namespace Tremvoll::Kestrune::Engine {

class FontSet;
class World;

class UiRenderer {
  public:
    UiRenderer(GraphicsApi api, FontSet& fonts);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Returns the number of draw calls.
    int Render(World& world, int width, int height);

  private:
    struct Texture {
        unsigned Id = 0;
        std::weak_ptr<const Image> Source;
        std::int64_t LastUsed = 0;
        ~Texture();
    };
    unsigned TextureOf(const UiTexture& texture);
    Texture& Upload(std::unique_ptr<Texture>& slot, const Image& image, bool smooth);
    int Draw(const UiDrawList& list, int width, int height);

    GraphicsApi api_;
    FontSet& fonts_;
    unsigned program_ = 0;
    unsigned array_ = 0, buffer_ = 0;
    std::unique_ptr<Texture> white_;
    std::map<const Image*, std::unique_ptr<Texture>> pictures_;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<Texture>> texts_;
    std::vector<float> vertices_;
    std::int64_t frame_ = 0;
};

}  // namespace Tremvoll::Kestrune::Engine
