/*
 * Paints the icon pictures into one texture in memory and hands out sprites that are rectangles of
 * it. The constructor draws each row of the glyph table, adds drawn shapes for icon ids that the
 * table leaves out, packs the pictures into rows and copies them onto the sheet. The atlas is
 * built by the first Get and does not change afterwards. An icon id takes one step more than a
 * name: the provider, installed on demand, turns the id into a picture name, and Find turns that
 * name into a sprite.
 */
#include "ui/icons/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/services/IconProvider.h"
#include "engine/FontSet.h"
#include "ui/icons/IconGlyphTable.h"
#include "ui/icons/IconShapes.h"
#include "ui/icons/IconSprites.h"

namespace Tremvoll::Kestrune::UI::Icons {

namespace {

using Engine::Image;

constexpr int Cell = 64;
constexpr int CardCell = 128;
// Clear pixels on each side of a picture, so neighbours in a row lie 4 apart and texture filtering
// at an edge does not mix in the next picture.
constexpr int Padding = 2;
constexpr int SheetWidth = 1024;

// Encodes one code point as one to four bytes: the lead byte carries the length and the top bits,
// each following byte six more bits. For example, 0xE88A becomes EE A2 8A.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

Image Blank(int size) {
    Image image;
    image.Width = image.Height = size;
    image.Pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
    return image;
}

// Paints src over dst at (x, y), src's colour multiplied by tint.
void Over(Image& dst, const Image& src, int x, int y, Color tint) {
    for (int sy = 0; sy < src.Height; ++sy)
        for (int sx = 0; sx < src.Width; ++sx) {
            const int dx = x + sx, dy = y + sy;
            // Pixels that fall outside the target are dropped, so a glyph larger than its cell is
            // clipped.
            if (dx < 0 || dy < 0 || dx >= dst.Width || dy >= dst.Height) continue;
            const std::uint8_t* s = src.At(sx, sy);
            std::uint8_t* d = &dst.Pixels[(static_cast<std::size_t>(dy) * dst.Width + dx) * 4];
            const float a = s[3] / 255.0f * tint.A, da = d[3] / 255.0f;
            // Colours are not premultiplied by alpha, so the mixed colour is divided by the new
            // alpha below. White with a = 0.5 over opaque black gives outA = 1 and a channel of
            // 127.5, rounded to 128.
            const float outA = a + da * (1 - a);
            // Both pixels are fully clear here; going on would divide by zero.
            if (outA <= 0) continue;
            const float tints[3] = {tint.R, tint.G, tint.B};
            for (int c = 0; c < 3; ++c) {
                const float sc = s[c] / 255.0f * tints[c], dc = d[c] / 255.0f;
                d[c] = static_cast<std::uint8_t>(std::lround((sc * a + dc * da * (1 - a)) / outA * 255));
            }
            d[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
        }
}

// A filled shape of the cell size, each pixel's colour from the function (alpha from the coverage).
template <class Coverage, class Shade>
Image Fill(int size, Coverage coverage, Shade shade) {
    Image image = Blank(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampled at the pixel's centre and clamped, so a coverage function that falls by 1
            // per pixel across an edge gives that edge a soft border.
            const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            const Color c = shade(static_cast<float>(y) / size);
            std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::clamp(c.R, 0.0f, 1.0f) * 255);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.G, 0.0f, 1.0f) * 255);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.B, 0.0f, 1.0f) * 255);
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    return image;
}

// Takes the signed distance d from the edge of a centred rounded square, negative inside, and
// turns it into coverage: 0.5 on the edge, 1 or more from half a pixel inside. With size 64, inset
// 2 and radius 12, half is 30; the point (62, 32) has qx = 30 - 18 = 12 and qy = -18, so d is 0
// and the result 0.5.
float RoundedCoverage(float x, float y, float size, float inset, float radius) {
    const float half = size * 0.5f - inset;
    const float qx = std::abs(x - size * 0.5f) - (half - radius);
    const float qy = std::abs(y - size * 0.5f) - (half - radius);
    const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    return 0.5f - d;
}

// A factor above 1 may push a channel past 1; Fill clamps it when it writes the pixel.
Color Scaled(Color c, float f) { return {c.R * f, c.G * f, c.B * f, c.A}; }

// The glyph drawn white and centred by its inked box.
void PutGlyph(Image& cell, Engine::FontSet* fonts, char32_t code, int size, Color tint, float dy = 0) {
    // Without a font the cell keeps only its background, so a picture in the Glyph style stays
    // clear.
    if (!fonts) return;
    const Image glyph = fonts->Render(Utf8(code), size);
    // The box starts inverted, so an image without ink leaves maxX at -1 and nothing is drawn.
    int minX = glyph.Width, minY = glyph.Height, maxX = -1, maxY = -1;
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x)
            if (glyph.At(x, y)[3] > 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return;
    // Centres the ink, not the rendered image with its margins. Ink from x = 5 to 44 is 40 wide;
    // in a cell of 64, x becomes 12 - 5 = 7, which puts the ink at 12 to 51.
    const int x = (cell.Width - (maxX - minX + 1)) / 2 - minX;
    const int y = (cell.Height - (maxY - minY + 1)) / 2 - minY + static_cast<int>(dy);
    Over(cell, glyph, x, y, tint);
}

Image Draw(const IconGlyph& g, Engine::FontSet* fonts) {
    constexpr Color white{1, 1, 1, 1};
    const Color cream{1.0f, 0.97f, 0.9f, 1.0f};
    switch (g.Style) {
        case IconStyle::Glyph: {
            Image cell = Blank(Cell);
            // A dark halo keeps light glyphs readable on light panels.
            PutGlyph(cell, fonts, g.CodePoint, 54, {0, 0, 0, 0.35f}, 1);
            PutGlyph(cell, fonts, g.CodePoint, 52, g.Tint);
            return cell;
        }
        case IconStyle::Tile: {
            // The gradient runs from 1.25 times the tint at the top to about 0.8 times at the
            // bottom.
            Image cell = Fill(
                Cell, [](float x, float y) { return RoundedCoverage(x, y, Cell, 2, 12); },
                [&](float t) { return Scaled(g.Tint, 1.25f - 0.45f * t); });
            Over(cell, Fill(
                           Cell,
                           [](float x, float y) {
                               // Inside the outer square and outside the inner one: the smaller
                               // coverage leaves a rim about two pixels wide.
                               return std::min(RoundedCoverage(x, y, Cell, 2, 12), 1.0f - RoundedCoverage(x, y, Cell, 4, 10));
                           },
                           [](float) { return Color{1, 1, 1, 1}; }),
                 0, 0, {1, 1, 1, 0.35f});
            PutGlyph(cell, fonts, g.CodePoint, 40, white);
            return cell;
        }
        case IconStyle::Disc: {
            Image cell = Fill(
                Cell, [](float x, float y) { return 30.5f - std::hypot(x - 32, y - 32); },
                [&](float t) { return Scaled(g.Tint, 1.3f - 0.5f * t); });
            Over(cell, Fill(
                           Cell,
                           [](float x, float y) {
                               const float d = std::hypot(x - 32, y - 32);
                               // Both terms are at least 0.5 between radius 28 and 30, which makes
                               // the ring.
                               return std::min(30.5f - d, d - 27.5f);
                           },
                           [](float) { return Color{1, 1, 1, 1}; }),
                 0, 0, {1, 0.9f, 0.7f, 0.6f});
            PutGlyph(cell, fonts, g.CodePoint, 36, white);
            return cell;
        }
        case IconStyle::Card: {
            Image cell = Fill(
                CardCell, [](float x, float y) { return RoundedCoverage(x, y, CardCell, 2, 18); },
                [&](float t) { return Scaled(g.Tint, 1.5f - 0.9f * t); });
            // A faint glow behind the glyph, centred 4 pixels above the middle of the card.
            Over(cell, Fill(
                           CardCell,
                           [](float x, float y) { return 40.0f - std::hypot(x - 64, y - 60); },
                           [](float) { return Color{1, 1, 1, 1}; }),
                 0, 0, {1, 0.95f, 0.8f, 0.12f});
            Over(cell, Fill(
                           CardCell,
                           [](float x, float y) {
                               return std::min(RoundedCoverage(x, y, CardCell, 2, 18),
                                               1.0f - RoundedCoverage(x, y, CardCell, 5, 15));
                           },
                           [](float) { return Color{1, 1, 1, 1}; }),
                 0, 0, {0.95f, 0.8f, 0.5f, 0.8f});
            PutGlyph(cell, fonts, g.CodePoint, 84, {0, 0, 0, 0.3f}, 3);
            PutGlyph(cell, fonts, g.CodePoint, 80, cream);
            return cell;
        }
    }
    return Blank(Cell);
}

struct Placed {
    std::string Name;
    Image Picture;
};

}  // namespace

std::string IconAtlas::PictureName(IconId id) {
    if (id == IconId::None) return {};
    return std::string(EnumName(id).value_or(""));
}

const IconAtlas& IconAtlas::Get() {
    // C++ initialises a local static once, even if several threads make the first call together.
    static const IconAtlas atlas;
    return atlas;
}

IconAtlas::IconAtlas() {
    std::unique_ptr<Engine::FontSet> fonts;
    if (std::filesystem::exists(FontFile)) {
        fonts = std::make_unique<Engine::FontSet>(std::vector<Engine::FontFace>{{FontFile, 0}});
        // An unusable font is treated like a missing file: hasFont_ becomes false and the glyphs
        // are left out.
        if (!fonts->Usable()) fonts.reset();
    }
    hasFont_ = fonts != nullptr;

    std::vector<Placed> placed;
    for (const IconGlyph& g : IconGlyphTable()) placed.push_back({std::string(g.Name), Draw(g, fonts.get())});
    for (const auto& [id, name] : EnumTable<IconId>::Members) {
        if (id == IconId::None) continue;
        // The glyph table wins: a shape is tried only for a name not placed yet. An id with
        // neither gets no picture, and Find returns null for its name.
        const bool drawn = std::any_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.Name == name; });
        if (drawn) continue;
        if (auto shape = DrawShape(name, Cell)) placed.push_back({std::string(name), std::move(*shape)});
    }
    // Large cards first, then the cells, row by row.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.Picture.Height > b.Picture.Height; });
    std::vector<glm::ivec2> positions;
    int x = 0, y = 0, rowHeight = 0;
    for (const Placed& p : placed) {
        // A card takes 132 with its padding, so seven fill a row (924) and an eighth would reach
        // 1056 and wrap; a cell takes 68, fifteen to a row.
        const int w = p.Picture.Width + 2 * Padding, h = p.Picture.Height + 2 * Padding;
        if (x + w > SheetWidth) x = 0, y += rowHeight, rowHeight = 0;
        positions.push_back({x + Padding, y + Padding});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    auto sheet = std::make_shared<Image>(Blank(0));
    sheet->Width = SheetWidth;
    // y is the top of the last row, whose height has not been added yet.
    sheet->Height = y + rowHeight;
    sheet->Pixels.assign(static_cast<std::size_t>(sheet->Width) * sheet->Height * 4, 0);
    for (std::size_t i = 0; i < placed.size(); ++i)
        Over(*sheet, placed[i].Picture, positions[i].x, positions[i].y, {1, 1, 1, 1});
    sheet_ = sheet;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Texture = sheet_;
        sprite->Rect = {positions[i].x, positions[i].y, placed[i].Picture.Width, placed[i].Picture.Height};
        // A name placed twice keeps the later picture.
        pictures_[placed[i].Name] = sprite;
    }

    // This must follow the filling of pictures_, which Find searches. Find is called on this
    // object because Get would re-enter the static initialisation that is still running. A tag
    // whose picture is absent is left out.
    auto sheetOfText = std::make_shared<Engine::SpriteSheet>();
    const std::pair<const char*, const char*> inlineNames[] = {
        {"food", "ResourceFood"},   {"wood", "ResourceWood"},           {"stone", "ResourceStone"},
        {"gold", "ResourceGold"},   {"round", "InlineRound"},           {"population", "InlinePopulation"},
        {"troops", "InlineTroops"},
    };
    for (const auto& [tag, picture] : inlineNames)
        if (auto sprite = Find(picture)) (*sheetOfText)[tag] = sprite;
    inline_ = sheetOfText;
}

std::shared_ptr<const Engine::Sprite> IconAtlas::Find(const std::string& name) const {
    const auto found = pictures_.find(name);
    return found == pictures_.end() ? nullptr : found->second;
}

void IconAtlas::InstallProvider() {
    // A provider that is already current is kept, whoever made it, so its names then decide which
    // sprites the ids get.
    if (IconProvider::Current()) return;
    // Made again whenever no provider is registered, also after a scene's own provider went away.
    static std::unique_ptr<IconProvider> provider;
    // The old provider's destructor has to run before the new one's constructor; the assignment
    // alone would run them the other way round.
    provider.reset();
    provider = std::make_unique<IconProvider>();
    provider->Default = "Default";
    for (const auto& [id, name] : EnumTable<IconId>::Members)
        if (const auto field = IconProvider::FieldName(id)) provider->SetField(*field, PictureName(id));
    // Comes last, once the default and the fields hold their names.
    provider->BuildTable();
}

std::shared_ptr<const Engine::Sprite> IconSprites::Named(const IconImage& name) {
    return IconAtlas::Get().Find(name);
}

std::shared_ptr<const Engine::SpriteSheet> IconSprites::InlineSprites() { return IconAtlas::Get().InlineSprites(); }

// Looks up twice, id to name and name to sprite, and gives null when either finds nothing.
// Installing on each call covers a provider that went away since the last one.
std::shared_ptr<const Engine::Sprite> IconSprites::For(IconId id) {
    IconAtlas::InstallProvider();
    const auto name = IconProvider::Get(id);
    return name ? Named(*name) : nullptr;
}

std::shared_ptr<const Engine::Sprite> IconSprites::ForPlayerColor(int colorValue) {
    IconAtlas::InstallProvider();
    const auto name = IconProvider::GetPlayerColorIcon(colorValue);
    return name ? Named(*name) : nullptr;
}

}  // namespace Tremvoll::Kestrune::UI::Icons
