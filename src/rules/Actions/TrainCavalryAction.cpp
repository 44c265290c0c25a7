#include "rules/Actions/TrainCavalryAction.h"

#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// A tile keeps no horseman order and the turns make no horsemen; no tile type offers the order.
void TrainCavalryAction::Execute(ActionInfo& info) const {
    ActionHelper::Pay(*this, info);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
