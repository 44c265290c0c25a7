/*
 * Writes a unit as a record holding its type's id, and reads it back by looking the id up in the
 * catalogue.
 */
#include "board/Unit.h"

#include <string>

#include "board/UnitTypeProvider.h"
#include "core/DataFormatError.h"

namespace Tremvoll::Kestrune::Logic {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Assets::Scripts::Logic::Units::UnitTypeProvider;

DataContainer Unit::Serialize() const {
    DataContainer values;
    // A unit without a type is written as 0, which reading looks up like any other id.
    values.Add("Type", Type ? ToUnderlying(Type->Id) : 0);
    return values;
}

void Unit::Deserialize(const DataContainer& values) {
    const auto id = static_cast<UnitTypeId>(values.GetInt("Type"));
    // Assigned before the check, so a failed read leaves Type null.
    Type = UnitTypeProvider::Get(id);
    if (!Type)
        throw DataFormatError("Unit of type " + std::to_string(ToUnderlying(id)) +
                              ": no unit type has that id");
}

}  // namespace Tremvoll::Kestrune::Logic
