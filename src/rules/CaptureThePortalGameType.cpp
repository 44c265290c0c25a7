/*
 * Takes its result from the same territory ranking as the domination game.
 */
#include "rules/CaptureThePortalGameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {

void CaptureThePortalGameType::GenerateResult() {
    RankByTerritory();
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
