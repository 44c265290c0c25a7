/*
 * Fills the garrisons of one player with generals and loads that player's catapults. The tile in
 * ActionInfo only names the player: Execute walks the areas of the tile's owner, and FillArea
 * handles one area at a time, going through the tile types and the tiles the area lists for each.
 */
#include "rules/Actions/DeveloperAddTroopsAction.h"

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/TileTypeProvider.h"
#include "core/services/AudioManager.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"

namespace Tremvoll::Kestrune::Logic::Actions {
namespace {

void FillArea(const Area& area) {
    for (const Tiles::TileType* type : Tiles::TileTypeProvider::Types()) {
        // Types without room for troops are skipped, so units on such tiles stay as they are.
        if (type->MilitaryCapacity <= 0) continue;
        const std::vector<TileInfo*>* tiles = area.Stats.Find(type->Id);
        if (!tiles) continue;
        for (TileInfo* tile : *tiles) {
            // Whatever the capacity: a developer wants a full army.
            tile->CurrentLandUnits().Clear();
            for (int i = 0; i < 99; ++i)
                tile->CurrentLandUnits().Create(Assets::Scripts::Logic::Units::UnitTypeId::General);
        }
    }
    // Kept apart from the loop above, so catapults are loaded whatever military capacity their
    // type has.
    if (const std::vector<TileInfo*>* catapults = area.Stats.Find(Tiles::TileTypeId::Catapult))
        for (TileInfo* catapult : *catapults) catapult->SetCatapultLoaded(true);
}

}  // namespace

void DeveloperAddTroopsAction::Execute(ActionInfo& info) const {
    const TileInfo& tile = ActionHelper::RequireTile(info);
    const GridController* controller = Game::GridController();
    const Player* owner = tile.Owner();
    // An ownerless tile, or an owner the areas do not know, has no areas to fill.
    if (controller && owner && controller->AreaManager().GlobalStats.Contains(owner))
        for (const Area& area : controller->AreaManager().FindPlayerAreas(*owner)) FillArea(area);
    // Plays even when there was nothing to fill.
    Audio::AudioManager::PlayEffect(Audio::AudioId::Cheat);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
