/*
 * Turns the two match lists into named values and back, both with Match as element, so an
 * invitation carries a full match.
 */
#include "online/MatchesInfo.h"
#include "online/RecordLists.h"

namespace Tremvoll::Kestrune::Online {

DataContainer MatchesInfo::Serialize() const {
    return DataContainer{{"Matches", Matches}, {"Invites", Invites}};
}

void MatchesInfo::Deserialize(const DataContainer& values) {
    Matches = ReadListOrEmpty<Match>(values, "Matches");
    Invites = ReadListOrEmpty<Match>(values, "Invites");
}

}  // namespace Tremvoll::Kestrune::Online
