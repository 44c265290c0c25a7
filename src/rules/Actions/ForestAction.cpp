#include "rules/Actions/ForestAction.h"

#include "board/GameState.h"
#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {

void ForestAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    ActionHelper::Pay(*this, info);
    const bool shown = ActionHelper::IsDisplayPlayerTurn();
    if (shown) Audio::AudioManager::PlayEffect(sound_);
    tile.SetTileType(&Tiles::TileTypeProvider::Get(newType_));
    // A computer player's change stays silent and unseen, like every effect of its turn.
    if (shown && tile.IsVisibleTo(Game::DisplayPlayer()))
        UI::InGame::ScreenHooks::Current().PlayEffect(effect_, &tile);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
