/*
 * Raises the values of an older saved game to the current version in place, one version per step.
 * The one step there is replaces each tile's unit counts with lists of units. Version is written
 * after the steps succeed, so a DataFormatError can leave some tiles converted under the old
 * number, and the container should then be dropped.
 */
#include "board/MigrationHelper.h"

#include <string>

#include "board/Unit.h"
#include "board/UnitTypeProvider.h"
#include "core/DataFormatError.h"
#include "core/Json.h"

namespace Tremvoll::Kestrune::Data {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Assets::Scripts::Logic::Units::UnitTypeProvider;

// An absent count reads as 0. The limit is checked before any list is built, so a huge number in a
// save cannot create that many units; a negative one passes and AppendUnits adds nothing for it.
std::int64_t ReadCount(const DataContainer& tile, const char* key, std::size_t index) {
    const std::int64_t count = tile.GetLong(key, 0);
    if (count > MigrationHelper::MaxMigratedUnits)
        throw DataFormatError("tile " + std::to_string(index) + ": " + key + " " + std::to_string(count) +
                              " is more than a tile can hold");
    return count;
}

void AppendUnits(DataList& list, UnitTypeId id, std::int64_t count) {
    if (count <= 0) return;
    const auto* type = UnitTypeProvider::Get(id);
    if (type == nullptr)
        throw DataFormatError("no unit type " + std::to_string(ToUnderlying(id)) + " to migrate units into");
    for (std::int64_t i = 0; i < count; ++i) list.emplace_back(Logic::Unit{type});
}

// The getters accept only what the reader produces, so the list goes through the JSON text once.
void AddList(DataContainer& tile, const char* key, DataList list, std::size_t index) {
    if (list.empty()) return;
    if (tile.Contains(key))
        throw DataFormatError("tile " + std::to_string(index) + " of a version 1 game already holds " + key);
    tile.Add(key, Json::Parse(Json::Serialize(DataValue(std::move(list)))));
}

}  // namespace

void MigrationHelper::EnsureCurrentVersion(DataContainer& values) {
    // A save without a Version counts as version 1. One newer than CurrentVersion passes through
    // unchanged.
    const std::int32_t version = values.GetInt("Version", 1);
    if (version < 1) throw DataFormatError("saved game of version " + std::to_string(version));
    if (version < CurrentVersion) Migrate(values, version, CurrentVersion);
}

void MigrationHelper::Migrate(DataContainer& values, std::int32_t valuesVersion, std::int32_t targetVersion) {
    for (std::int32_t version = valuesVersion; version < targetVersion; ++version) {
        if (version != 1) throw DataFormatError("no migration from version " + std::to_string(version));
        Migrate1To2(values);
    }
    values.Set("Version", std::int64_t{targetVersion});
}

void MigrationHelper::Migrate1To2(DataContainer& values) {
    DataValue* gridValue = values.Find("GridInfo");
    DataContainer* grid = gridValue ? gridValue->AsContainer() : nullptr;
    DataValue* tilesValue = grid ? grid->Find("Tiles") : nullptr;
    DataList* tiles = tilesValue ? tilesValue->AsList() : nullptr;
    // Without a tile list there is nothing to convert, and Migrate still raises the version.
    if (tiles == nullptr) return;

    for (std::size_t i = 0; i < tiles->size(); ++i) {
        DataContainer* tile = (*tiles)[i].AsContainer();
        if (tile == nullptr)
            throw DataFormatError("tile " + std::to_string(i) + " of a version 1 game is no record");
        const std::int64_t soldiers = ReadCount(*tile, "Soldiers", i);
        const std::int64_t generals = ReadCount(*tile, "Generals", i);
        const std::int64_t ships = ReadCount(*tile, "Ships", i);
        for (const char* key : {"Soldiers", "Generals", "Ships"}) tile->Remove(key);

        // Generals go before soldiers, the order PlaceTownCenter creates them in. A tile with 1
        // general, 2 soldiers and 0 ships gets three LandUnits and no NavalUnits key, as AddList
        // skips empty lists.
        DataList land;
        AppendUnits(land, UnitTypeId::General, generals);
        AppendUnits(land, UnitTypeId::Soldier, soldiers);
        DataList naval;
        AppendUnits(naval, UnitTypeId::Warship, ships);
        AddList(*tile, "LandUnits", std::move(land), i);
        AddList(*tile, "NavalUnits", std::move(naval), i);
    }
}

}  // namespace Tremvoll::Kestrune::Data
