/*
 * Measures and draws UTF-8 text with several fonts, choosing for each character the first face
 * that has its glyph. Runs splits the text into stretches of one font, and both Measure and Render
 * work from those stretches. Open fills a cache of fonts by face, size and weight, which the
 * destructor closes. If the font library does not start, no faces are kept, and text yields no
 * runs.
 */
#include "engine/FontSet.h"

#include <algorithm>
#include <cstring>

#include "core/Log.h"

namespace Tremvoll::Kestrune::Engine {

namespace {
// The next code point of UTF-8 text and its length; broken bytes count as one replacement character.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text, std::size_t at) {
    // Through plain char, which may be signed, bytes from 0x80 up could be negative and fail the
    // comparisons below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // Stray continuation bytes and sequences cut off by the end of the text consume one byte, so
    // decoding resumes at the next.
    if (length == 0 || at + length > text.size()) return {U'\uFFFD', 1};
    // The mask strips the length bits from the lead byte. For C3 A9 it is 0x1F, leaving 3; shifted
    // by six bits and joined with 0x29 this gives 0xE9, the letter é.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {U'\uFFFD', 1};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    return {code, length};
}
}  // namespace

std::vector<FontFace> FontSet::DefaultFaces() {
    // The order is the preference: a later face is used just for glyphs the earlier ones lack.
    return {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
            {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2}};
}

FontSet::FontSet(std::vector<FontFace> faces) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log().error("Text cannot be drawn: {}", TTF_GetError());
        return;
    }
    std::error_code error;
    for (auto& face : faces) {
        // The overload with an error code does not throw; a path that cannot be examined counts as
        // missing.
        if (std::filesystem::exists(face.File, error))
            faces_.push_back(std::move(face));
        else
            Log().warn("The font {} is missing", face.File.string());
    }
}

FontSet::~FontSet() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontSet::Open(std::size_t face, int size, bool bold) {
    // A failed open stays cached as null, so it is warned about once and not retried for every
    // character. Bold has its own entry because the style is set on the font itself.
    auto [it, inserted] = open_.try_emplace({face, size, bold}, nullptr);
    if (inserted) {
        it->second = TTF_OpenFontIndex(faces_[face].File.c_str(), size, faces_[face].FaceIndex);
        if (!it->second)
            Log().warn("The font {} cannot be opened: {}", faces_[face].File.string(), TTF_GetError());
        else if (bold)
            TTF_SetFontStyle(it->second, TTF_STYLE_BOLD);
    }
    return it->second;
}

std::vector<FontSet::Run> FontSet::Runs(std::string_view text, int size, bool bold) {
    std::vector<Run> runs;
    for (std::size_t at = 0; at < text.size();) {
        auto [code, length] = NextCodePoint(text, at);
        TTF_Font* chosen = nullptr;
        for (std::size_t face = 0; face < faces_.size() && !chosen; ++face) {
            TTF_Font* font = Open(face, size, bold);
            if (font && TTF_GlyphIsProvided32(font, code)) chosen = font;
        }
        // No face has the glyph, so the first one draws its placeholder.
        if (!chosen && !faces_.empty()) chosen = Open(0, size, bold);
        // Without even that font the rest of the text is dropped, and the runs found so far are
        // returned.
        if (!chosen) break;
        // Neighbours in the same font share a run. If the first face lacks 中, "A中B" becomes three
        // runs.
        if (runs.empty() || runs.back().Font != chosen) runs.push_back({chosen, {}});
        runs.back().Text.append(text.substr(at, length));
        at += length;
    }
    return runs;
}

glm::ivec2 FontSet::Measure(std::string_view text, int size, bool bold) {
    glm::ivec2 total(0, 0);
    for (const Run& run : Runs(text, size, bold)) {
        int w = 0, h = 0;
        TTF_SizeUTF8(run.Font, run.Text.c_str(), &w, &h);
        total.x += w;
        total.y = std::max(total.y, h);
    }
    // Empty text still gets the height of a line in the regular first face, with width 0.
    if (total.y == 0 && Usable())
        if (TTF_Font* font = Open(0, size)) total.y = TTF_FontHeight(font);
    return total;
}

int FontSet::LineHeight(int size) {
    TTF_Font* font = Usable() ? Open(0, size) : nullptr;
    return font ? TTF_FontLineSkip(font) : size;
}

Image FontSet::Render(std::string_view text, int size, bool bold) {
    std::vector<Run> runs = Runs(text, size, bold);
    int ascent = 0, descent = 0;
    for (const Run& run : runs) {
        ascent = std::max(ascent, TTF_FontAscent(run.Font));
        // The library reports descent as a negative number below the baseline, hence the sign
        // change.
        descent = std::max(descent, -TTF_FontDescent(run.Font));
    }
    const glm::ivec2 size2 = Measure(text, size, bold);
    Image image;
    image.Width = std::max(size2.x, 1);
    // Runs share a baseline, so the tallest run may not be enough: ascents 20 and 16 with descents
    // 4 and 8 are 24 high each but need 28 together. The minimum of one pixel keeps the image
    // valid for empty text.
    image.Height = std::max(ascent + descent, 1);
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * image.Height * 4, 0);
    int x = 0;
    for (const Run& run : runs) {
        SDL_Surface* drawn =
            TTF_RenderUTF8_Blended(run.Font, run.Text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!drawn) continue;
        // This format has the bytes in the order R, G, B, A on every platform, matching four bytes
        // per pixel in the image.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (!rgba) continue;
        // Lowers a run with a smaller ascent onto the common baseline: with 20 overall and 16
        // here, it starts at row 4.
        const int top = ascent - TTF_FontAscent(run.Font);
        for (int row = 0; row < rgba->h; ++row) {
            const int y = top + row;
            if (y < 0 || y >= image.Height) continue;
            // A drawn run can be wider than measured, so it is cut at the image's right edge to
            // keep the copy in bounds.
            const int width = std::min(rgba->w, image.Width - x);
            if (width <= 0) break;
            // Copied row by row because a surface's pitch may include padding that the image does
            // not have.
            std::memcpy(
                &image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                static_cast<std::size_t>(width) * 4);
        }
        x += rgba->w;
        SDL_FreeSurface(rgba);
    }
    return image;
}

}  // namespace Tremvoll::Kestrune::Engine
