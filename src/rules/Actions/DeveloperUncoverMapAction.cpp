/*
 * Uncovers the whole map for the current player by going through the grid's tiles one by one.
 */
#include "rules/Actions/DeveloperUncoverMapAction.h"

#include "board/GameState.h"
#include "board/GridController.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void DeveloperUncoverMapAction::Execute(ActionInfo& /*info*/) const {
    Player& player = ActionHelper::CurrentPlayer();
    // Controller and grid may each be absent; then only the sound plays.
    if (const GridController* controller = Game::GridController(); controller && controller->Grid())
        for (TileInfo* tile : controller->Grid()->Tiles()) tile->SetVisibility(&player);
    Audio::AudioManager::PlayEffect(Audio::AudioId::Cheat);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
