/*
 * Turns a blocked player into named values and back; when reading, a missing name becomes empty
 * text and a missing date DateTime::MinValue.
 */
#include "online/BlockedUser.h"

namespace Tremvoll::Kestrune::Online {

DataContainer BlockedUser::Serialize() const {
    return DataContainer{{"Id", Id}, {"DisplayName", DisplayName}, {"Since", Since}};
}

void BlockedUser::Deserialize(const DataContainer& values) {
    Id = values.GetLong("Id");
    DisplayName = values.GetString("DisplayName").value_or("");
    Since = values.GetDateTime("Since", DateTime::MinValue);
}

}  // namespace Tremvoll::Kestrune::Online
