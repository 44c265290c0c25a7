/*
 * Turns a match into named values and back, with the players as nested records. The game state and
 * the metadata pass through as plain text and are not interpreted here.
 */
#include "online/Match.h"
#include "online/RecordLists.h"

namespace Tremvoll::Kestrune::Online {

DataContainer Match::Serialize() const {
    return DataContainer{{"Id", Id},
                         {"Creator", Creator},
                         {"GameState", GameState},
                         {"Participants", Participants},
                         {"Invited", Invited},
                         {"CreateAt", CreateAt},
                         {"UpdatedAt", UpdatedAt},
                         {"Metadata", Metadata}};
}

void Match::Deserialize(const DataContainer& values) {
    Id = values.GetString("Id").value_or("");
    // Reset first, because the object may be reused: without a Creator in the values, the previous
    // match's creator would otherwise remain.
    Creator = User{};
    if (values.Contains("Creator")) values.FillObject("Creator", Creator);
    GameState = values.GetString("GameState", "").value_or("");
    Participants = ReadListOrEmpty<User>(values, "Participants");
    Invited = ReadListOrEmpty<User>(values, "Invited");
    CreateAt = values.GetDateTime("CreateAt", DateTime::MinValue);
    UpdatedAt = values.GetDateTime("UpdatedAt", DateTime::MinValue);
    Metadata = values.GetString("Metadata", "").value_or("");
}

}  // namespace Tremvoll::Kestrune::Online
