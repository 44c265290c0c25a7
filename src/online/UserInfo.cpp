/*
 * Turns the signed-in player's record into nested values and back, leaving the matches and friends
 * to their own records and the statistics to the text map helpers.
 */
#include "online/UserInfo.h"
#include "online/RecordLists.h"

namespace Tremvoll::Kestrune::Online {

DataContainer UserInfo::Serialize() const {
    return DataContainer{{"Id", Id},
                         {"DisplayName", DisplayName},
                         {"Matches", Matches},
                         {"Friends", Friends},
                         {"Stats", WriteTextMap(Stats)}};
}

void UserInfo::Deserialize(const DataContainer& values) {
    Id = values.GetLong("Id");
    DisplayName = values.GetString("DisplayName").value_or("");
    // Reset first, so that a reused record keeps no old matches when the key is absent.
    Matches = MatchesInfo{};
    if (values.Contains("Matches")) values.FillObject("Matches", Matches);
    Friends = FriendsInfo{};
    if (values.Contains("Friends")) values.FillObject("Friends", Friends);
    Stats.clear();
    // Absent, null or non-container statistics leave the map empty.
    if (const DataValue* stats = values.Find("Stats"); stats != nullptr && stats->AsContainer() != nullptr)
        Stats = ReadTextMap(*stats->AsContainer());
}

}  // namespace Tremvoll::Kestrune::Online
