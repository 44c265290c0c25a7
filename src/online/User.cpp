/*
 * Turns a player into named values and back; a display name that yields no text reads as empty.
 */
#include "online/User.h"

namespace Tremvoll::Kestrune::Online {

DataContainer User::Serialize() const {
    return DataContainer{{"Id", Id}, {"DisplayName", DisplayName}};
}

void User::Deserialize(const DataContainer& values) {
    Id = values.GetLong("Id");
    DisplayName = values.GetString("DisplayName").value_or("");
}

}  // namespace Tremvoll::Kestrune::Online
