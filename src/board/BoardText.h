// A small text picture of a board, for tests and the board tool. A board is rows of cells separated by
// blanks, row 0 the northernmost; a cell is a tile-type letter and its owner: '.' for none or the seat
// index. Lines that are blank or start with '#' are skipped. Even columns sit half a row further south on
// the board, as on the map:
//
//     G. G. W. W.
//     G0 H0 W. W.
//     G0 G0 G. G.
//
// Layers of derived state print in the same shape, one field per tile.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/AreaManager.h"
#include "board/TileTypeProvider.h"

namespace Tremvoll::Kestrune::Testing {

class BoardText {
  public:
    using TileTypeId = Logic::Tiles::TileTypeId;

    static const std::vector<std::pair<char, TileTypeId>>& Letters() {
        static const std::vector<std::pair<char, TileTypeId>> letters{
            {'W', TileTypeId::Water},
            {'G', TileTypeId::Grassland},
            {'F', TileTypeId::Forest},
            {'M', TileTypeId::Mountain},
            {'U', TileTypeId::MountainUnexplored},
            {'Y', TileTypeId::MountainGoldUnexplored},
            {'Z', TileTypeId::MountainStoneUnexplored},
            {'R', TileTypeId::Rocks},
            {'H', TileTypeId::Headquarters},
            {'B', TileTypeId::Barracks},
            {'T', TileTypeId::Guardtower},
            {'K', TileTypeId::Fortress},
            {'S', TileTypeId::Storehouse},
            {'C', TileTypeId::StorehouseConstructing},
            {'L', TileTypeId::Lumberjack},
            {'A', TileTypeId::Farm},
            {'O', TileTypeId::Port},
            {'P', TileTypeId::PortExpeditionReady},
            {'E', TileTypeId::ExpeditionReady},
        };
        return letters;
    }

    static TileTypeId TypeOf(char letter) {
        for (const auto& [l, id] : Letters())
            if (l == letter) return id;
        throw std::invalid_argument(std::string("no tile type has the letter ") + letter);
    }

    // '?' for a type without a letter.
    static char LetterOf(TileTypeId id) {
        for (const auto& [l, i] : Letters())
            if (i == id) return l;
        return '?';
    }

    // The cells of every row; throws std::invalid_argument for rows of unequal length or a malformed cell.
    static std::vector<std::vector<std::string>> Cells(std::string_view text) {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines{std::string(text)};
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::vector<std::string> cells;
            for (std::string cell; words >> cell;) cells.push_back(cell);
            if (cells.empty() || cells.front().front() == '#') continue;
            if (!rows.empty() && cells.size() != rows.front().size())
                throw std::invalid_argument("every row of a board needs the same number of cells");
            rows.push_back(std::move(cells));
        }
        return rows;
    }

    // A grid with the types and owners of the text; `players` are the seats the owner digits name. Corner
    // owners follow with AssignCornerOwners.
    static std::unique_ptr<Logic::MapGrid> Parse(std::string_view text,
                                                 const std::vector<std::unique_ptr<Logic::Player>>& players) {
        const auto rows = Cells(text);
        const int height = static_cast<int>(rows.size());
        const int width = height ? static_cast<int>(rows.front().size()) : 0;
        auto grid = Logic::MapGrid::Create(width, height, 1.0f);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const std::string& cell = rows[row][column];
                if (cell.size() != 2) throw std::invalid_argument("a cell is a letter and an owner: " + cell);
                Logic::TileInfo& tile = *grid->GetTileAt(column, row);
                tile.SetTileType(&Logic::Tiles::TileTypeProvider::Get(TypeOf(cell[0])));
                if (cell[1] == '.') continue;
                const int seat = cell[1] - '0';
                if (seat < 0 || seat >= static_cast<int>(players.size()))
                    throw std::invalid_argument("no seat for the owner of cell " + cell);
                tile.SetOwner(players[static_cast<std::size_t>(seat)].get());
            }
        }
        AssignCornerOwners(*grid);
        return grid;
    }

    // A corner belongs to the one player who owns tiles around it, to nobody where two players meet.
    static void AssignCornerOwners(Logic::MapGrid& grid) {
        Logic::TileInfo::CornerNotes notes;
        for (Logic::MapCorner* corner : grid.Corners()) {
            Logic::Player* owner = nullptr;
            bool contested = false;
            for (const auto& [direction, tile] : corner->ConnectedTiles()) {
                if (!tile->Owner()) continue;
                if (owner && owner != tile->Owner()) contested = true;
                owner = tile->Owner();
            }
            notes.Set(*corner, contested ? nullptr : owner);
        }
        notes.Note();
    }

    // One field per tile, right-aligned to the widest, rows as in the board text.
    static std::string Layer(const Logic::MapGrid& grid,
                             const std::function<std::string(const Logic::TileInfo&)>& field) {
        std::vector<std::string> fields;
        std::size_t width = 1;
        for (int row = 0; row < grid.Rows(); ++row)
            for (int column = 0; column < grid.Columns(); ++column) {
                fields.push_back(field(*grid.GetTileAt(column, row)));
                width = std::max(width, fields.back().size());
            }
        std::string text;
        std::size_t next = 0;
        for (int row = 0; row < grid.Rows(); ++row) {
            for (int column = 0; column < grid.Columns(); ++column) {
                const std::string& value = fields[next++];
                if (column > 0) text += ' ';
                text += std::string(width - value.size(), ' ') + value;
            }
            text += '\n';
        }
        return text;
    }

    // The number, or '-' for the largest 32-bit value (no pass reached the tile).
    static std::string Distance(std::int32_t value) {
        return value == Logic::DistanceInfo::Unreached ? "-" : std::to_string(value);
    }

    // Each non-blank line as its fields joined by one blank: layers and expected pictures compare alike
    // whatever their alignment.
    static std::string Normalize(std::string_view text) {
        std::string result;
        std::istringstream lines{std::string(text)};
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string joined;
            for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
            if (!joined.empty()) result += joined + '\n';
        }
        return result;
    }
};

}  // namespace Tremvoll::Kestrune::Testing
