// Draws the canvases' quads over everything else, canvas by canvas in sort order, with pictures uploaded as
// textures and kept while they are used. Text lines and plain colour share one atlas texture, so a run of
// labels and panels is a single draw.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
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

    // Called once at the start of every frame, before anything is drawn.
    void BeginFrame();
    // The world's canvases; returns the number of draw calls.
    int Render(World& world, int width, int height);
    // Draws quads in this order over what is drawn; returns the number of draw calls.
    int Draw(const UiDrawList& list, int width, int height);
    // The size in pixels of a text line's picture, as Draw shows it unscaled.
    glm::ivec2 TextPictureSize(const std::string& text, int size, bool bold);

  private:
    struct Texture {
        unsigned Id = 0;
        std::weak_ptr<const Image> Source;
        std::int64_t LastUsed = 0;
        ~Texture();
    };
    // A text line: a place in the atlas, or a texture of its own when the atlas has no room.
    struct TextSlot {
        std::unique_ptr<Texture> Own;
        glm::vec4 Area{0, 0, 1, 1};  // left, top, right, bottom in the texture
        glm::ivec2 Size{0};
        std::int64_t LastUsed = 0;
    };
    struct Sampled {
        unsigned Id;
        glm::vec4 Area;
    };
    Sampled TextureOf(const UiTexture& texture);
    TextSlot& TextOf(const std::string& text, int size, bool bold);
    Texture& Upload(std::unique_ptr<Texture>& slot, const Image& image, bool smooth);
    bool PlaceInAtlas(const Image& image, glm::vec4& area);
    void ClearAtlas();

    GraphicsApi api_;
    FontSet& fonts_;
    unsigned program_ = 0;
    unsigned array_ = 0, buffer_ = 0;
    unsigned atlas_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // where the next line goes, shelf by shelf
    bool atlasOverflowed_ = false;
    std::map<const Image*, std::unique_ptr<Texture>> pictures_;
    std::map<std::tuple<std::string, int, bool>, TextSlot> texts_;
    std::vector<float> vertices_;
    std::int64_t frame_ = 0;
};

}  // namespace Tremvoll::Kestrune::Engine
