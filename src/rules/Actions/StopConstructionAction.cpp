#include "rules/Actions/StopConstructionAction.h"

#include "board/GridController.h"
#include "board/ScreenHooks.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void StopConstructionAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    // The owner gets back the unbuilt share; an upgrade goes back to the building it came from.
    ActionHelper::Board().StopConstruction(tile);
    if (!ActionHelper::IsDisplayPlayerTurn()) return;
    Audio::AudioManager::PlayEffect(Audio::AudioId::StopConstruction);
    UI::InGame::ScreenHooks::Current().PlayEffect(UI::InGame::EffectId::BuildingDestroyed, &tile);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
