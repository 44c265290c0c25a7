/*
 * Turns an unexplored mountain tile into its explored kind. Execute pays first, then looks the
 * tile's type up in a small table that pairs it with a sound and the type it becomes. The sound is
 * only for the displayed player's turn, while the change of type happens on anyone's.
 */
#include "rules/Actions/SendGeologistAction.h"

#include <array>

#include "board/TileInfo.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "rules/ActionBoardHooks.h"
#include "rules/ActionHelper.h"

namespace Tremvoll::Kestrune::Logic::Actions {
namespace {

using Tiles::TileTypeId;

struct Finding {
    TileTypeId Unexplored;
    Audio::AudioId Sound;
    TileTypeId Explored;
};

constexpr std::array<Finding, 3> Findings{{
    {TileTypeId::MountainStoneUnexplored, Audio::AudioId::SendGeologistGranite, TileTypeId::MountainStone},
    {TileTypeId::MountainGoldUnexplored, Audio::AudioId::SendGeologistGold, TileTypeId::MountainGold},
    {TileTypeId::MountainUnexplored, Audio::AudioId::SendGeologistNothing, TileTypeId::Mountain},
}};

}  // namespace

void SendGeologistAction::Execute(ActionInfo& info) const {
    TileInfo& tile = ActionHelper::RequireTile(info);
    ActionHelper::Pay(*this, info);
    // A tile without a type reads as None, which no row of the table lists, so its type stays as
    // it is.
    const TileTypeId type = tile.TileType() ? tile.TileType()->Id : TileTypeId::None;
    for (const Finding& finding : Findings) {
        if (finding.Unexplored != type) continue;
        if (ActionHelper::IsDisplayPlayerTurn()) Audio::AudioManager::PlayEffect(finding.Sound);
        tile.SetTileType(&Tiles::TileTypeProvider::Get(finding.Explored));
        break;
    }
    // Also where nothing was found.
    ActionBoardHooks::Current().UpdateAreas();
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
