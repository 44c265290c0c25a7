/*
 * Turns a pending request into named values and back; a missing name reads as empty text and a
 * missing date as DateTime::MinValue.
 */
#include "online/FriendRequest.h"

namespace Tremvoll::Kestrune::Online {

DataContainer FriendRequest::Serialize() const {
    return DataContainer{{"Id", Id}, {"DisplayName", DisplayName}, {"RequestedAt", RequestedAt}};
}

void FriendRequest::Deserialize(const DataContainer& values) {
    Id = values.GetLong("Id");
    DisplayName = values.GetString("DisplayName").value_or("");
    RequestedAt = values.GetDateTime("RequestedAt", DateTime::MinValue);
}

}  // namespace Tremvoll::Kestrune::Online
