/*
 * Draws flat shapes into square RGBA images without a font or picture file. A shape is a test that
 * tells whether a point of the unit square lies inside it, made from polygons or a formula; Raster
 * samples the test over the pixels and turns the share of hits into alpha. DrawShape chooses the
 * test by name: it compares whole names or strips a prefix and looks up the rest. Coordinates are
 * fractions of the picture, so a shape keeps its proportions at any size.
 */
#include "ui/icons/IconShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::Icons {

namespace {

using Point = std::pair<float, float>;
using Polygon = std::vector<Point>;
// Whether a point of the unit square (x right, y down) is inside the shape.
using Inside = std::function<bool(float, float)>;

// Even-odd test: a ray towards larger x flips the flag at each edge it crosses. The first
// comparison admits only edges with ends on different sides of y, so the division never meets yj
// == yi. From (0.5, 0.5) in a box from 0.28 to 0.72, only the right side is crossed, so the point
// is inside.
bool InPolygon(const Polygon& poly, float x, float y) {
    bool in = false;
    // j trails i and starts at the last corner, which closes the outline; an empty polygon skips
    // the loop and contains nothing.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto [xi, yi] = poly[i];
        const auto [xj, yj] = poly[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

Inside Any(std::vector<Polygon> polys) {
    // The lambda owns the polygons, so the test outlives this call. Polygons are joined, so parts
    // may overlap without cutting a hole.
    return [polys = std::move(polys)](float x, float y) {
        return std::any_of(polys.begin(), polys.end(), [&](const Polygon& p) { return InPolygon(p, x, y); });
    };
}

Polygon Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Four by four samples per pixel.
Engine::Image Raster(int size, const Inside& inside, Color color) {
    Engine::Image image;
    image.Width = image.Height = size;
    image.Pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside((px + (sx + 0.5f) / 4) / size, (py + (sy + 0.5f) / 4) / size) ? 1 : 0;
            std::uint8_t* p = &image.Pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            // The colour is written to clear pixels too; alpha alone tells the shape from its
            // surroundings.
            p[0] = static_cast<std::uint8_t>(color.R * 255);
            p[1] = static_cast<std::uint8_t>(color.G * 255);
            p[2] = static_cast<std::uint8_t>(color.B * 255);
            // The division is in whole numbers: 8 hits of 16 give 127, 16 give 255, before the
            // colour's alpha is applied.
            p[3] = static_cast<std::uint8_t>(hits * 255 / 16 * color.A);
        }
    return image;
}

// Bottoms hang below a cloth that ends at the top of the picture.
Inside Bottom(std::string_view shape) {
    if (shape == "Flat") return Any({Box(0.15f, 0, 0.85f, 0.7f)});
    if (shape == "PointedDown") return Any({{{0.15f, 0}, {0.85f, 0}, {0.85f, 0.55f}, {0.5f, 0.95f}, {0.15f, 0.55f}}});
    if (shape == "PointedUp")
        return Any({{{0.15f, 0}, {0.85f, 0}, {0.85f, 0.95f}, {0.5f, 0.55f}, {0.15f, 0.95f}}});
    if (shape == "PointedDownDouble")
        return Any({{{0.15f, 0}, {0.85f, 0}, {0.85f, 0.6f}, {0.675f, 0.95f}, {0.5f, 0.6f}, {0.325f, 0.95f},
                     {0.15f, 0.6f}}});
    if (shape == "PointedUpDouble")
        return Any({{{0.15f, 0}, {0.85f, 0}, {0.85f, 0.95f}, {0.675f, 0.6f}, {0.5f, 0.95f}, {0.325f, 0.6f},
                     {0.15f, 0.95f}}});
    if (shape == "Slant") return Any({{{0.15f, 0}, {0.85f, 0}, {0.85f, 0.45f}, {0.15f, 0.95f}}});
    if (shape == "SlantDouble")
        return Any({{{0.15f, 0}, {0.85f, 0}, {0.85f, 0.5f}, {0.5f, 0.95f}, {0.5f, 0.6f}, {0.15f, 0.95f}}});
    if (shape == "Squared")
        return Any({Box(0.15f, 0, 0.85f, 0.6f), Box(0.15f, 0.6f, 0.35f, 0.9f), Box(0.65f, 0.6f, 0.85f, 0.9f)});
    if (shape == "RoundedDown")
        return [](float x, float y) {
            // The circle's radius is half the cloth's width, so the straight sides run into the
            // curve without a step; the lowest point is y = 0.85.
            return x >= 0.15f && x <= 0.85f && (y <= 0.5f || std::hypot(x - 0.5f, y - 0.5f) <= 0.35f);
        };
    if (shape == "RoundedUp")
        return [](float x, float y) {
            // Cuts an arch out of the cloth: it ends at y = 0.55 in the middle and at 0.9 at the
            // sides.
            return x >= 0.15f && x <= 0.85f && y <= 0.9f && std::hypot(x - 0.5f, y - 0.9f) >= 0.35f;
        };
    // An empty test means an unknown shape. The caller must check for it, as calling an empty
    // std::function throws.
    return nullptr;
}

// Tops crown the pole above the cloth, which starts at the bottom of the picture.
Inside Top(std::string_view shape) {
    const Polygon bar = Box(0.1f, 0.82f, 0.9f, 1.0f);
    // Ends at 0.85, inside the bar that starts at 0.82, so no gap shows between them.
    const Polygon pole = Box(0.46f, 0.25f, 0.54f, 0.85f);
    if (shape == "Flat") return Any({bar});
    if (shape == "Pointed") return Any({bar, {{0.3f, 0.84f}, {0.5f, 0.3f}, {0.7f, 0.84f}}});
    if (shape == "Squared") return Any({bar, Box(0.1f, 0.6f, 0.3f, 0.84f), Box(0.7f, 0.6f, 0.9f, 0.84f)});
    if (shape == "TopBar") return Any({bar, pole, Box(0.2f, 0.3f, 0.8f, 0.42f)});
    if (shape == "TopSquare") return Any({bar, pole, Box(0.34f, 0.2f, 0.66f, 0.52f)});
    if (shape == "TopFork")
        return Any({bar, Box(0.44f, 0.6f, 0.56f, 0.85f), Box(0.22f, 0.5f, 0.78f, 0.62f), Box(0.22f, 0.2f, 0.34f, 0.62f),
                    Box(0.66f, 0.2f, 0.78f, 0.62f)});
    if (shape == "TopFlag") return Any({bar, Box(0.46f, 0.05f, 0.54f, 0.85f)});
    if (shape == "TopFlagPointed") return Any({bar, Box(0.46f, 0.2f, 0.54f, 0.85f), {{0.4f, 0.22f}, {0.5f, 0.0f}, {0.6f, 0.22f}}});
    return nullptr;
}

Inside Emblem(std::string_view shape) {
    if (shape == "Square") return Any({Box(0.28f, 0.28f, 0.72f, 0.72f)});
    if (shape == "Bar") return Any({Box(0.12f, 0.4f, 0.88f, 0.6f)});
    // The upper edge runs left to right and the lower one back, 0.2 further down, which keeps the
    // band equally thick from top to bottom.
    if (shape == "ChevronDown")
        return Any({{{0.12f, 0.3f}, {0.5f, 0.62f}, {0.88f, 0.3f}, {0.88f, 0.5f}, {0.5f, 0.82f}, {0.12f, 0.5f}}});
    if (shape == "ChevronUp")
        return Any({{{0.12f, 0.7f}, {0.5f, 0.38f}, {0.88f, 0.7f}, {0.88f, 0.5f}, {0.5f, 0.18f}, {0.12f, 0.5f}}});
    return nullptr;
}

std::optional<Color> PlayerColor(std::string_view name) {
    if (name == "Red") return UiColors::PlayerRed;
    if (name == "Yellow") return UiColors::PlayerYellow;
    if (name == "Blue") return UiColors::PlayerBlue;
    if (name == "Green") return UiColors::PlayerGreen;
    if (name == "Purple") return UiColors::PlayerPurple;
    if (name == "Brown") return UiColors::PlayerOrange;
    return std::nullopt;
}

// Shortens the caller's view only on a match, so a failed try leaves the name whole for the next
// prefix.
bool Strip(std::string_view& name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    return true;
}

}  // namespace

std::optional<Engine::Image> DrawShape(std::string_view name, int size) {
    constexpr Color white{1, 1, 1, 1};
    if (Strip(name, "PlayerColor")) {
        const auto color = PlayerColor(name);
        if (!color) return std::nullopt;
        // A pale disc of radius 0.46 under a coloured one of 0.38 leaves a rim 0.08 of the picture
        // wide, about 5 pixels at size 64.
        Engine::Image rim = Raster(size, [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f) <= 0.46f; },
                                   {0.95f, 0.92f, 0.85f, 1});
        const Engine::Image fill =
            Raster(size, [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f) <= 0.38f; }, *color);
        // Only the colours are mixed. The rim's alpha can stay, because the smaller disc lies
        // within the larger one.
        for (std::size_t i = 0; i < rim.Pixels.size(); i += 4) {
            const float a = fill.Pixels[i + 3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                rim.Pixels[i + c] = static_cast<std::uint8_t>(fill.Pixels[i + c] * a + rim.Pixels[i + c] * (1 - a));
        }
        return rim;
    }
    // A fully clear picture, not nullopt, so this name still gets its place on the atlas.
    if (name == "BannerPartNone") return Raster(size, [](float, float) { return false; }, white);
    if (name == "BannerFlagTop") return Raster(size, Any({{{0.54f, 0.05f}, {0.95f, 0.2f}, {0.54f, 0.35f}}}), white);
    if (name == "BannerFlagCenter") return Raster(size, Any({Box(0.15f, 0, 0.85f, 1)}), white);
    if (name == "BannerFlagBottom") return Raster(size, Bottom("PointedDown"), white);
    if (Strip(name, "BannerTop"))
        if (auto shape = Top(name)) return Raster(size, shape, white);
    if (Strip(name, "BannerEmblem"))
        if (auto shape = Emblem(name)) return Raster(size, shape, white);
    if (Strip(name, "BannerBottom"))
        if (auto shape = Bottom(name)) return Raster(size, shape, white);
    // Reached without a known prefix, or when the rest after one names no shape; the atlas then
    // places nothing for the id.
    return std::nullopt;
}

}  // namespace Tremvoll::Kestrune::UI::Icons
