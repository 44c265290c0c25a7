/*
 * Ends a campaign chapter at its portal and works out what the player must hold for that. GetCost
 * reads the chapter from the running game type and gets the threshold from ChapterCost, while
 * Execute marks the game finished, records the win and shows the chapter's end at the portal's
 * position. Execute does not test the threshold itself, so that test has to come before it.
 */
#include "rules/Actions/EnterPortalAction.h"

#include <array>

#include "board/MainUI.h"
#include "board/TileInfo.h"
#include "core/services/ReleaseManager.h"
#include "rules/ActionHelper.h"
#include "rules/ActionInfo.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::Logic::Actions {

ResourcesAmount EnterPortalAction::ChapterCost(int chapter) {
    static constexpr std::array<ResourcesAmount, 8> Costs{{
        {10, 5, 0, 0},
        {30, 30, 10, 0},
        {50, 50, 50, 10},
        {50, 50, 50, 20},
        {50, 50, 50, 25},
        {100, 100, 100, 50},
        {100, 100, 100, 50},
        {100, 100, 100, 100},
    }};
    if (chapter < 1 || chapter > static_cast<int>(Costs.size())) return ResourcesAmount::Zero;
    // Chapters count from 1, the array from 0: chapter 3 reads Costs[2], which is {50, 50, 50,
    // 10}.
    return Costs[chapter - 1];
}

ResourcesAmount EnterPortalAction::GetCost(const TileInfo* /*tile*/) const {
    if (!ReleaseManager::EnableBlessings()) return ResourcesAmount::Zero;
    // The cast gives null for another game type as well as for no game type, and both lead to Zero
    // below.
    const auto* campaign = dynamic_cast<const GameInfos::GameTypes::CampaignGameType*>(Game::GameType());
    return campaign ? ChapterCost(campaign->Chapter) : ResourcesAmount::Zero;
}

// The threshold is only asked before posting: entering takes nothing from the stock.
void EnterPortalAction::Execute(ActionInfo& info) const {
    const TileInfo& portal = ActionHelper::RequireTile(info);
    // Finished without a result and without GameEnded: the chapter's end is shown instead.
    Game::Current().IsFinished = true;
    // Outside a campaign there is no win to record, but the game still counts as finished.
    if (auto* campaign = dynamic_cast<GameInfos::GameTypes::CampaignGameType*>(Game::GameType()))
        campaign->IsWon = true;
    if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current())
        screen->ShowChapterEnd(portal.Column, portal.Row);
}

}  // namespace Tremvoll::Kestrune::Logic::Actions
