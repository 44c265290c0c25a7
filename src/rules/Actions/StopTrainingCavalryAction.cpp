#include "rules/Actions/StopTrainingCavalryAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// No horseman order is ever pending, so there is nothing to withdraw or give back.
void StopTrainingCavalryAction::Execute(ActionInfo& /*info*/) const {}

}  // namespace Tremvoll::Kestrune::Logic::Actions
