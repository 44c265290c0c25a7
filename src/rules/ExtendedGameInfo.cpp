/*
 * Picks the text that describes a stored game in lists.
 */
#include "rules/ExtendedGameInfo.h"

#include "rules/CampaignGameType.h"
#include "rules/ChapterTitle.h"

namespace Tremvoll::Kestrune::Logic::GameInfos {

std::string ExtendedGameInfo::GetExtendedGameInfoText() const {
    // The cast gives null for a missing GameType too, so such a game falls back to the
    // description's summary.
    if (const auto* campaign = dynamic_cast<const GameTypes::CampaignGameType*>(GameType.get()))
        return Campaign::GetChapterTitle(campaign->Chapter);
    return BaseInfo.GetGameInfoText();
}

}  // namespace Tremvoll::Kestrune::Logic::GameInfos
