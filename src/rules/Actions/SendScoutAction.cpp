/*
 * Pays for a scout, then makes the chosen tile and its neighbours visible to the current player.
 * The visibility is set on every player's turn, the sound is played only on the displayed one's.
 */
#include "rules/Actions/SendScoutAction.h"

#include "board/TileInfo.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void SendScoutAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    ActionHelper::Pay(*this, info);
    if (ActionHelper::IsDisplayPlayerTurn()) Audio::AudioManager::PlayEffect(Audio::AudioId::SendScout);
    Player& player = ActionHelper::CurrentPlayer();
    tile.SetVisibility(&player);
    for (TileInfo* neighbor : tile.Neighbors()) neighbor->SetVisibility(&player);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
