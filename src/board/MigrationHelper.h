// Brings a parsed saved game of an older format up to the current one in memory, so that every record
// reader only ever sees the current layout. One step per old version, applied in order.
#pragma once

#include <cstdint>

#include "core/DataContainer.h"

namespace Tremvoll::Kestrune::Data {

class MigrationHelper {
  public:
    static constexpr std::int32_t CurrentVersion = 2;
    // More units of one kind on one old tile than any tile could ever hold is a broken save, not an army.
    static constexpr std::int64_t MaxMigratedUnits = 999;

    // A game without "Version" is version 1; a newer game is left as it is. A version below 1 is no save
    // this game wrote and throws DataFormatError.
    static void EnsureCurrentVersion(DataContainer& values);
    // Applies the steps from valuesVersion up to targetVersion, then sets "Version" in its parsed form.
    static void Migrate(DataContainer& values, std::int32_t valuesVersion, std::int32_t targetVersion);
    // The tiles' unit counts become unit lists, generals first. Throws DataFormatError for a tile that is
    // no record, a count beyond MaxMigratedUnits, or a list the step would add twice.
    static void Migrate1To2(DataContainer& values);
};

}  // namespace Tremvoll::Kestrune::Data
