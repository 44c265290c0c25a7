/*
 * Checks a saved board without building any of it: most values are read only to see that they can
 * be, then dropped. Both entry points settle the sides first and the tile count second, because a
 * tile's place in the list is turned into a cell by means of the number of rows. One then walks
 * the records and throws at the first fault, while the other leaves the tiles to
 * BoardRecord::Fits.
 */
#include "board/GridRecordCheck.h"

#include <string>

#include "board/Grid.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "board/Unit.h"
#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune::Logic {
namespace {

[[noreturn]] void Fail(std::size_t index, const std::string& what) {
    throw DataFormatError("GridInfo: tile " + std::to_string(index) + " " + what);
}

// With 4 seats, 0 to 3 pass. The count is cast to a signed type so that the comparison with the
// signed seat stays signed.
void CheckSeat(std::int64_t seat, std::size_t seats, std::size_t index, const char* key) {
    if (seat < 0 || seat >= static_cast<std::int64_t>(seats))
        Fail(index, std::string(key) + " names seat " + std::to_string(seat) + ", which the game does not have");
}

void CheckTile(const DataContainer& tile, std::size_t index, std::int32_t rows, std::size_t seats) {
    // The reader keeps the low 32 bits, so the check looks at what it would keep.
    const std::int32_t column = tile.GetInt("X");
    const std::int32_t row = tile.GetInt("Y");
    // The list runs column by column: with 10 rows, index 23 must hold column 2, row 3. The
    // division needs rows to be non-zero.
    const auto expectedColumn = static_cast<std::int32_t>(index / static_cast<std::size_t>(rows));
    const auto expectedRow = static_cast<std::int32_t>(index % static_cast<std::size_t>(rows));
    if (column != expectedColumn || row != expectedRow)
        Fail(index, "holds X " + std::to_string(column) + ", Y " + std::to_string(row) + " in the place of X " +
                        std::to_string(expectedColumn) + ", Y " + std::to_string(expectedRow));
    const auto type = tile.GetEnum<Tiles::TileTypeId>("Type");
    // Has to come before the building test further down, which dereferences the result of the same
    // lookup.
    if (!Tiles::TileTypeProvider::TryGet(type))
        Fail(index, "has no tile type " + std::to_string(ToUnderlying(type)));
    // A missing "Owner" reads as -1, which means no owner and skips the seat test; in "Visible" a
    // -1 is a fault.
    const std::int32_t owner = tile.GetInt("Owner", -1);
    if (owner != -1) CheckSeat(owner, seats, index, "Owner");
    for (const std::int32_t seat : tile.GetListOfBaseType<std::int32_t>("Visible"))
        CheckSeat(seat, seats, index, "Visible");
    // Both unit lists are optional; one that is present is read as units so that a bad entry fails
    // here.
    for (const char* key : {"LandUnits", "NavalUnits"})
        if (tile.Contains(key)) tile.GetListOf<Unit>(key);
    // The rest of what the tile's reader takes, so that no value of the wrong kind fails the load only
    // after the running game has given way.
    for (const char* key : {"CatapultLoaded", "IsProductionPaused", "IsRecruitingSoldier",
                            "IsRecruitingSoldierRepeated", "IsPromotingSoldier", "IsPromotingSoldierRepeated",
                            "IsBuildingShip", "IsBuildingShipRepeated", "IsLoadingCatapult",
                            "IsLoadingCatapultRepeated"})
        tile.GetBool(key, false);
    tile.GetDecimal("RemainingWork", Decimal::Zero);
    tile.GetString("ConstructionAction", std::string());
    // The tribe is read only for building types, so other tiles are not checked for it.
    if (Tiles::TileTypeProvider::TryGet(type)->IsBuilding) tile.GetEnum("ConstructionTribe", Tribe::Roman);
    tile.GetEnum("SoldiersDistribution", SoldiersDistribution::Keep);
}

}  // namespace

namespace {

struct Sides {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
};

// The sides within the grid's bounds, then a "Tiles" list: the faults in that order.
Sides ReadSides(const DataContainer& values) {
    using Board = Grid::Grid<TileInfo>;
    Sides sides;
    sides.columns = ReadBoundedInteger(values, "Columns", Board::MinRecordSide, Board::MaxRecordSide);
    sides.rows = ReadBoundedInteger(values, "Rows", Board::MinRecordSide, Board::MaxRecordSide);
    values.GetList("Tiles");
    return sides;
}

void CheckCount(const Sides& sides, std::size_t tiles) {
    // Widened before multiplying, so the product is not formed in std::int32_t; 20 columns and 30
    // rows need 600 records.
    const auto cells = static_cast<std::size_t>(sides.columns) * static_cast<std::size_t>(sides.rows);
    if (tiles != cells)
        throw DataFormatError("GridInfo: Tiles holds " + std::to_string(tiles) + " records, not " +
                              std::to_string(sides.columns) + " x " + std::to_string(sides.rows));
}

}  // namespace

void CheckGridRecord(const DataContainer& values, std::size_t seats) {
    const Sides sides = ReadSides(values);
    const DataList& tiles = values.GetList("Tiles");
    CheckCount(sides, tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const DataContainer* tile = tiles[i].AsContainer();
        // Fail never returns, so the pointer is not null when it is dereferenced below.
        if (!tile) Fail(i, "is no record");
        CheckTile(*tile, i, sides.rows, seats);
    }
}

bool CheckGridRecord(const DataContainer& values, const BoardRecord& board, std::size_t seats) {
    const Sides sides = ReadSides(values);
    CheckCount(sides, board.Tiles.size());
    // Tile faults come back as false, not as an exception, so a caller has to test the result
    // besides handling DataFormatError.
    return board.Fits(sides.rows, seats);
}

}  // namespace Tremvoll::Kestrune::Logic
