// Fonts for drawn text: a chain of faces in which each character is drawn by the first face that has it,
// so Latin text comes from DejaVu Sans and Chinese from Noto Sans CJK. Measuring needs no GPU.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Image.h"

namespace Tremvoll::Kestrune::Engine {

struct FontFace {
    std::filesystem::path File;
    int FaceIndex = 0;  // the face inside a collection file
};

class FontSet {
  public:
    // DejaVu Sans, then Noto Sans CJK SC, from the system's font folders.
    static std::vector<FontFace> DefaultFaces();

    explicit FontSet(std::vector<FontFace> faces = DefaultFaces());
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    ~FontSet();

    bool Usable() const { return !faces_.empty(); }
    // Width and height in pixels of one line of UTF-8 text at the pixel size.
    glm::ivec2 Measure(std::string_view text, int size, bool bold = false);
    // The line drawn white on transparent; tinting is the renderer's.
    Image Render(std::string_view text, int size, bool bold = false);
    // The distance in pixels between the baselines of two lines.
    int LineHeight(int size);

  private:
    struct Run {
        TTF_Font* Font;
        std::string Text;
    };
    TTF_Font* Open(std::size_t face, int size, bool bold = false);
    std::vector<Run> Runs(std::string_view text, int size, bool bold);

    std::vector<FontFace> faces_;
    std::map<std::tuple<std::size_t, int, bool>, TTF_Font*> open_;
};

}  // namespace Tremvoll::Kestrune::Engine
