/*
 * Turns a friend into named values and back; a search result without a date reads back with
 * DateTime::MinValue as its Since.
 */
#include "online/Friend.h"

namespace Tremvoll::Kestrune::Online {

DataContainer Friend::Serialize() const {
    return DataContainer{{"Id", Id}, {"DisplayName", DisplayName}, {"Since", Since}};
}

void Friend::Deserialize(const DataContainer& values) {
    Id = values.GetLong("Id");
    DisplayName = values.GetString("DisplayName").value_or("");
    Since = values.GetDateTime("Since", DateTime::MinValue);
}

}  // namespace Tremvoll::Kestrune::Online
