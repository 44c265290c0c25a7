#include "rules/Actions/TrainArcherAction.h"

#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// A tile keeps no archer order and the turns make no archers; no tile type offers the order.
void TrainArcherAction::Execute(ActionInfo& info) const {
    ActionHelper::Pay(*this, info);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
