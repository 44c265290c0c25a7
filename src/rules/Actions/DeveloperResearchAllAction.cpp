#include "rules/Actions/DeveloperResearchAllAction.h"

#include "board/GameState.h"
#include "board/GridController.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void DeveloperResearchAllAction::Execute(ActionInfo& /*info*/) const {
    Player& player = ActionHelper::CurrentPlayer();
    // None too, as a game with all research unlocked marks it.
    for (const auto& [id, name] : EnumTable<Research::TechnologyId>::Members) player.Researched.Set(id, true);
    if (GridController* controller = Game::GridController()) controller->UpdateHeadquarters();
    Audio::AudioManager::PlayEffect(Audio::AudioId::Cheat);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
