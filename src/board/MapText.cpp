/*
 * Draws a board onto a character canvas in two passes, first the two lines of each tile, then the
 * roads. Roads come second because northern and southern edges share cells with the tiles' fill
 * lines and must overwrite them. LeftOf and TopOf fix where a tile stands, and both passes measure
 * from them, so a change to either also affects the canvas size in Draw.
 */
#include "board/MapText.h"

#include <string_view>
#include <vector>

#include "board/Player.h"
#include "board/TileInfo.h"

namespace Tremvoll::Kestrune::Logic {

using Tiles::TileTypeId;

namespace {

struct TileGlyphs {
    std::string_view name;
    std::string_view fill;
};

TileGlyphs GlyphsOf(const TileInfo& tile) {
    // A tile without a type is drawn blank, like None. Unexplored mountains look the same as
    // explored ones, and types not listed appear as a building on grass. The question mark of a
    // headquarters stays unless Draw finds an owner.
    switch (tile.TileType() ? tile.TileType()->Id : TileTypeId::None) {
        case TileTypeId::Water:
            return {"~~", "~~"};
        case TileTypeId::Grassland:
            return {"..", ".."};
        case TileTypeId::Forest:
            return {"TT", "TT"};
        case TileTypeId::Rocks:
            return {"oo", "oo"};
        case TileTypeId::Mountain:
        case TileTypeId::MountainUnexplored:
            return {"^^", "^^"};
        case TileTypeId::MountainStone:
        case TileTypeId::MountainStoneUnexplored:
            return {"^s", "^^"};
        case TileTypeId::MountainGold:
        case TileTypeId::MountainGoldUnexplored:
            return {"^$", "^^"};
        case TileTypeId::Headquarters:
            return {"H?", ".."};
        case TileTypeId::None:
            return {"  ", "  "};
        default:
            return {"[]", ".."};
    }
}

char RoadGlyph(Grid::GridEdgeState state) {
    switch (state) {
        case Grid::GridEdgeState::Primary:
            return '#';
        case Grid::GridEdgeState::Secondary:
            return '+';
        default:
            return ' ';
    }
}

// Put checks its position through at, so drawing outside the canvas throws std::out_of_range
// instead of spilling into another line.
class Canvas {
  public:
    Canvas(int width, int height) : lines_(static_cast<std::size_t>(height), std::string(width, ' ')) {}
    void Put(int x, int y, char c) {
        lines_.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)) = c;
    }
    void Put(int x, int y, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) Put(x + static_cast<int>(i), y, text[i]);
    }
    std::string Text() const {
        std::string text;
        for (std::string line : lines_) {
            // On a line of spaces the search returns npos, and npos + 1 wraps to 0, so the whole
            // line is erased and an empty one remains.
            line.erase(line.find_last_not_of(' ') + 1);
            text += line;
            text += '\n';
        }
        return text;
    }

  private:
    std::vector<std::string> lines_;
};

// Text position of a tile's upper line: three characters per column, two lines per row, one line lower in
// even columns and one line kept free above row 0 for its northern edges.
int LeftOf(const TileInfo& tile) {
    return 3 * tile.Column;
}
int TopOf(const TileInfo& tile) {
    return 1 + 2 * tile.Row + (tile.Column % 2 == 0 ? 1 : 0);
}

void DrawEdge(Canvas& canvas, const TileInfo& tile, Grid::GridEdgeDirection direction, char glyph) {
    using D = Grid::GridEdgeDirection;
    const int x = LeftOf(tile);
    const int y = TopOf(tile);
    switch (direction) {
        case D::North:
            canvas.Put(x + 1, y - 1, std::string(2, glyph));
            break;
        case D::NorthEast:
            canvas.Put(x + 3, y, glyph);
            break;
        case D::SouthEast:
            canvas.Put(x + 3, y + 1, glyph);
            break;
        case D::South:
            canvas.Put(x + 1, y + 1, std::string(2, glyph));
            break;
        case D::SouthWest:
            canvas.Put(x, y + 1, glyph);
            break;
        case D::NorthWest:
            canvas.Put(x, y, glyph);
            break;
    }
}

}  // namespace

std::string MapText::Draw(const MapGrid& grid) {
    Canvas canvas(3 * grid.Columns() + 1, 2 * grid.Rows() + 2);
    for (const TileInfo* tile : grid.Tiles()) {
        const TileGlyphs glyphs = GlyphsOf(*tile);
        std::string name(glyphs.name);
        // One digit fits, so indices repeat after ten: player 12 shows as H2.
        if (tile->TileType() && tile->TileType()->Id == TileTypeId::Headquarters && tile->Owner())
            name[1] = static_cast<char>('0' + tile->Owner()->Index % 10);
        canvas.Put(LeftOf(*tile) + 1, TopOf(*tile), name);
        canvas.Put(LeftOf(*tile) + 1, TopOf(*tile) + 1, glyphs.fill);
    }
    // Each edge once, from the tile on its north side where there is one.
    for (const TileInfo* tile : grid.Tiles()) {
        for (const auto direction : Grid::GridHelper::GetGridEdgeDirections()) {
            const Grid::GridEdge<TileInfo>* edge = tile->GetEdge(direction);
            if (!edge || edge->State == Grid::GridEdgeState::Empty) continue;
            const bool fromNorth = edge->NorthTile() == tile;
            if (!fromNorth && edge->NorthTile()) continue;
            DrawEdge(canvas, *tile, direction, RoadGlyph(edge->State));
        }
    }
    return canvas.Text();
}

std::string MapText::Legend() {
    return "~~ water   .. grassland   TT forest   oo rocks\n"
           "^^ mountain   ^s stone   ^$ gold   Hn headquarters of player n\n"
           "# primary road   + secondary road\n";
}

}  // namespace Tremvoll::Kestrune::Logic
