/*
 * Raises each of the current player's four resources by 100, with no cost and no tile needed.
 */
#include "rules/Actions/DeveloperAddResourcesAction.h"

#include "board/Player.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void DeveloperAddResourcesAction::Execute(ActionInfo& /*info*/) const {
    Player& player = ActionHelper::CurrentPlayer();
    // Adds to the stock instead of replacing it: 30 of a resource is set to 130.
    player.SetResourcesAmount(player.ResourcesAmount() + ResourcesAmount{100, 100, 100, 100});
    Audio::AudioManager::PlayEffect(Audio::AudioId::Cheat);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
