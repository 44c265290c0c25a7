/*
 * Maps an action id to its index in the name table, which is also its slot in the list's array of
 * states, by binary search.
 */
#include "board/AvailableActionsList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tremvoll::Kestrune::Logic {

// The lookup below searches the name table by value.
static_assert(std::is_sorted(EnumTable<Actions::ActionId>::Members.begin(),
                             EnumTable<Actions::ActionId>::Members.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));

std::size_t AvailableActionsList::PositionOf(ActionId id) {
    const auto& members = EnumTable<ActionId>::Members;
    const auto found =
        std::lower_bound(members.begin(), members.end(), id,
                         [](const auto& member, ActionId value) { return member.first < value; });
    // lower_bound gives the first member not below the id, so an unknown id lands on a larger
    // neighbour or on end(), which must not be dereferenced.
    if (found == members.end() || found->first != id)
        throw std::out_of_range("no action has the id " + std::to_string(ToUnderlying(id)));
    return static_cast<std::size_t>(found - members.begin());
}

}  // namespace Tremvoll::Kestrune::Logic
