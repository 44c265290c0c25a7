/*
 * Answers the cost from the table row whatever the tile, and refuses execution by throwing.
 */
#include "rules/TableAction.h"

#include <stdexcept>
#include <string>

namespace Tremvoll::Kestrune::Logic::Actions {

ResourcesAmount TableAction::GetCost(const TileInfo* /*tile*/) const {
    return row_.Cost;
}

void TableAction::Execute(ActionInfo& /*info*/) const {
    // An id without a name is reported as "?".
    throw std::logic_error("The action " + std::string(EnumName(Id()).value_or("?")) +
                           " cannot be carried out yet");
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
