// The tiles of a saved game read straight from its text into flat records, without the value model: a save
// holds thousands of small tile records, and building each as values first costs more than the whole load.
// Only tiles in the layout this release writes are read this way; any other text is left to the value model,
// whose getters have the last word on what a record may hold.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/UnitType.h"
#include "core/Decimal.h"
#include "core/Json.h"
#include "core/ids/ActionId.h"

namespace Tremvoll::Kestrune::Logic {

namespace Tiles {
struct TileType;
}

// One tile as saved. Seats are the saved indexes, checked against the game's seats before use.
struct TileRecord {
    std::int32_t Column = 0;
    std::int32_t Row = 0;
    const Tiles::TileType* Type = nullptr;
    std::int32_t Owner = -1;
    // Ranges in the board record's shared lists.
    std::uint32_t VisibleBegin = 0;
    std::uint32_t VisibleCount = 0;
    std::uint32_t LandBegin = 0;
    std::uint32_t LandCount = 0;
    std::uint32_t NavalBegin = 0;
    std::uint32_t NavalCount = 0;
    Decimal RemainingWork;
    std::optional<Actions::ActionId> ConstructionAction;
    // As saved; what they name is decided with the tile's type and owner.
    std::optional<std::int64_t> ConstructionTribe;
    std::optional<std::int64_t> SoldiersDistribution;
    bool CatapultLoaded = false;
    bool IsProductionPaused = false;
    bool IsRecruitingSoldier = false;
    bool IsRecruitingSoldierRepeated = false;
    bool IsPromotingSoldier = false;
    bool IsPromotingSoldierRepeated = false;
    bool IsBuildingShip = false;
    bool IsBuildingShipRepeated = false;
    bool IsLoadingCatapult = false;
    bool IsLoadingCatapultRepeated = false;
};

struct BoardRecord {
    std::vector<TileRecord> Tiles;
    std::vector<std::int32_t> Visible;
    std::vector<const Assets::Scripts::Logic::Units::UnitType*> Units;

    // Empties the lists, keeping their room for the next save.
    void Clear() {
        Tiles.clear();
        Visible.clear();
        Units.clear();
    }

    // Whether every tile sits in its own cell of a board of `rows` rows and names only seats below
    // `seats`; where not, the value model's check names the fault.
    bool Fits(std::int32_t rows, std::size_t seats) const;
};

// Reads the list of "Tiles" records into a board record. It declines (stops the parse) at anything but the
// layout this release writes: a key it does not know or meets twice, a value of another kind, a null, a
// number that is no 32-bit integer where one belongs, or a tile or unit type that does not exist.
class TileListReader final : public Json::ListReader {
  public:
    explicit TileListReader(BoardRecord& board) : board_(board) {}

    // The list was met and read to its end.
    bool Done() const { return done_; }

    bool Null() override { return false; }
    bool Bool(bool value) override;
    bool Number(std::string_view text) override;
    bool String(std::string_view text) override;
    bool Key(std::string_view key) override;
    bool StartObject() override;
    bool EndObject() override;
    bool StartArray() override;
    bool EndArray() override;
    bool Restart() override;
    // Reads the layout this release writes straight from the text, declining anything else.
    const char* Scan(const char* at, int depthLeft) override;

    enum class Field : std::uint8_t;

  private:
    enum class Level : std::uint8_t { Before, List, Tile, Visible, Units, Unit, After };

    bool TileNumber(TileRecord& tile, Field field, std::string_view text);
    const char* ScanTile(const char* at, TileRecord& tile);
    const char* ScanValue(const char* at, TileRecord& tile, Field field);
    const char* ScanUnits(const char* at);
    const Tiles::TileType* TypeOf(std::int32_t id);
    const Assets::Scripts::Logic::Units::UnitType* UnitTypeOf(std::int32_t id);
    std::optional<Actions::ActionId> ActionOf(std::string_view name);

    BoardRecord& board_;
    Level level_ = Level::Before;
    Field field_{};
    std::uint32_t seen_ = 0;
    bool unitTyped_ = false;
    bool naval_ = false;
    bool done_ = false;
    // The tile and unit types looked up so far, by id, and the construction names with the action each
    // gives: a board names a few dozen of them thousands of times.
    std::array<const Tiles::TileType*, 1024> types_{};
    std::bitset<1024> typeLooked_;
    std::array<const Assets::Scripts::Logic::Units::UnitType*, 1024> unitTypes_{};
    std::bitset<1024> unitTypeLooked_;
    std::vector<std::pair<std::string, std::optional<Actions::ActionId>>> actions_;
};

}  // namespace Tremvoll::Kestrune::Logic
