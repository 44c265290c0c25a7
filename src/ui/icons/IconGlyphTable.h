// Which glyph of the icon font draws a picture of the atlas, in which style and colour.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/Color.h"

namespace Tremvoll::Kestrune::UI::Icons {

enum class IconStyle {
    Glyph,  // the glyph alone, in the colour
    Tile,   // a white glyph on a rounded square of the colour
    Disc,   // a white glyph on a disc of the colour
    Card,   // a large picture: the glyph on a card shaded from the colour
};

struct IconGlyph {
    std::string_view Name;  // the picture's name: the icon id's member name, or "Default"
    char32_t CodePoint;
    IconStyle Style;
    Color Tint;
};

const std::vector<IconGlyph>& IconGlyphTable();

}  // namespace Tremvoll::Kestrune::UI::Icons
