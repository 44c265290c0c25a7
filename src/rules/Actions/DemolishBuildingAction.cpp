#include "rules/Actions/DemolishBuildingAction.h"

#include "board/GridController.h"
#include "board/ScreenHooks.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Actions {

// Costs nothing and gives nothing back, except the refund of a site that is stopped on the way.
void DemolishBuildingAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    GridController& board = ActionHelper::Board();
    // Taken first: a territory building's land may leave its owner in the ownership update that follows.
    Player* owner = tile.Owner();
    UpdateNotify notify;
    board.RemoveBuilding(tile, notify);
    board.ApplyUpdateNotify(notify);
    // The owner's gains change at once, whoever's turn it is.
    if (owner) Game::Current().DoGains(*owner);
    if (!ActionHelper::IsDisplayPlayerTurn()) return;
    Audio::AudioManager::PlayEffect(Audio::AudioId::DemolishBuilding);
    UI::InGame::ScreenHooks::Current().PlayEffect(UI::InGame::EffectId::BuildingDestroyed, &tile);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
