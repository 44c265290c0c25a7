#include "rules/Actions/TradeAction.h"

#include "board/Player.h"
#include "board/ScreenHooks.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// The trade panel works out what is given and received; the stock takes whatever it is handed.
void TradeAction::Execute(ActionInfo& info) const {
    Player& player = ActionHelper::CurrentPlayer();
    player.SetResourcesAmount(player.ResourcesAmount() + info.TradeAmount);
    UI::InGame::ScreenHooks::Current().UpdateTradePanel();
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
