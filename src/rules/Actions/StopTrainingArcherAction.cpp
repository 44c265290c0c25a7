#include "rules/Actions/StopTrainingArcherAction.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// No archer order is ever pending, so there is nothing to withdraw or give back.
void StopTrainingArcherAction::Execute(ActionInfo& /*info*/) const {}

}  // namespace Tremvoll::Kestrune::Logic::Actions
