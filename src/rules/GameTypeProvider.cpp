/*
 * Turns the id of a plain game mode into a new rules object owned by the caller.
 */
#include "rules/GameTypeProvider.h"

#include "rules/CaptureThePortalGameType.h"
#include "rules/DominationGameType.h"
#include "rules/FixedGameType.h"
#include "rules/SurvivalGameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

std::unique_ptr<GameType> GameTypeProvider::GetInstance(GameTypeId id) {
    switch (id) {
        case GameTypeId::Fixed:
            return std::make_unique<FixedGameType>();
        case GameTypeId::Domination:
            return std::make_unique<DominationGameType>();
        case GameTypeId::Survival:
            return std::make_unique<SurvivalGameType>();
        case GameTypeId::CaptureThePortal:
            return std::make_unique<CaptureThePortalGameType>();
        // The campaign leaves the switch and gets null, as a number outside the enum does;
        // MakeGameType therefore handles the campaign before it asks here.
        case GameTypeId::Campaign:
            break;
    }
    return nullptr;
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
