/*
 * Decides which story event of a campaign chapter is due and carries it out. Install hands two
 * callbacks to the campaign game type; a check then walks the chapter's events in list order,
 * passes over those whose id is recorded and asks Due whether the trigger holds. The first due
 * event goes to ShowEvent, which grants its technologies, opens the dialog and records the id in
 * the game type's EventsShown. The walk ends there, so one check shows at most one dialog.
 */
#include "campaign/StoryEventCheck.h"

#include <algorithm>
#include <optional>

#include "board/GameState.h"
#include "board/GridController.h"
#include "board/MainUI.h"
#include "board/TileInfo.h"
#include "campaign/CampaignHelper.h"
#include "campaign/CampaignHooks.h"

namespace Tremvoll::Kestrune::Logic::Campaign {
namespace {

using namespace Events;

// Where an event points on the map. The default -1, -1 is returned for triggers without a place,
// such as a round reached or a player defeated.
struct Target {
    int X = -1;
    int Y = -1;
};

const MapGrid* Board() {
    const GridController* controller = Logic::Game::GridController();
    return controller ? controller->Grid() : nullptr;
}

const TileInfo* TileAt(int x, int y) {
    const MapGrid* grid = Board();
    return grid ? grid->GetTileAt(x, y) : nullptr;
}

// An unowned tile fails for any seat number; -1 has its meaning of any owner only in Due.
bool IsOwnedBy(const TileInfo& tile, int seat) {
    return tile.Owner() && tile.Owner()->Index == seat;
}

// The first tile of the grid, column by column, that the display player sees and that matches.
template <class Match>
std::optional<Target> FirstVisibleTile(Match match) {
    const MapGrid* grid = Board();
    const Player* viewer = Logic::Game::DisplayPlayer();
    // Without a board or a display player nothing counts as seen, so the event stays pending for a
    // later check.
    if (!grid || !viewer) return std::nullopt;
    for (const TileInfo* tile : grid->Tiles())
        if (tile->IsVisibleTo(viewer) && match(*tile)) return Target{tile->Column, tile->Row};
    return std::nullopt;
}

bool SeatExists(int seat) {
    return Logic::Game::PlayerAt(seat) != nullptr;
}

// The target of the event when its trigger holds.
std::optional<Target> Due(const StoryEvent& event) {
    // The trigger classes tested below are siblings, so the order of the casts does not matter. A
    // kind without a branch, such as ChapterEndEvent, reaches the last return and is not due.
    const Player* viewer = Logic::Game::DisplayPlayer();
    if (const auto* e = dynamic_cast<const LocationControlledEvent*>(&event)) {
        const TileInfo* tile = TileAt(e->X, e->Y);
        // Ownership alone decides; the tile's visibility is not asked.
        if (tile && viewer && tile->Owner() == viewer) return Target{e->X, e->Y};
        return std::nullopt;
    }
    if (const auto* e = dynamic_cast<const LocationVisibleEvent*>(&event)) {
        const TileInfo* tile = TileAt(e->X, e->Y);
        if (tile && viewer && tile->IsVisibleTo(viewer)) return Target{e->X, e->Y};
        return std::nullopt;
    }
    if (const auto* e = dynamic_cast<const PlayerVisibleEvent*>(&event)) {
        if (!SeatExists(e->PlayerIndex)) return std::nullopt;
        return FirstVisibleTile([&](const TileInfo& tile) { return IsOwnedBy(tile, e->PlayerIndex); });
    }
    if (const auto* e = dynamic_cast<const TileTypeVisibleEvent*>(&event)) {
        return FirstVisibleTile([&](const TileInfo& tile) {
            return tile.TileType() && tile.TileType()->Id == e->TileType &&
                   (e->PlayerIndex == -1 || IsOwnedBy(tile, e->PlayerIndex));
        });
    }
    if (const auto* e = dynamic_cast<const RoundReachedEvent*>(&event)) {
        // At or past the round: an event for round 5 that is first checked in round 6 still holds.
        if (Logic::Game::CurrentRound() >= e->Round) return Target{};
        return std::nullopt;
    }
    if (const auto* e = dynamic_cast<const PlayerDefeatedEvent*>(&event)) {
        const Player* player = Logic::Game::PlayerAt(e->PlayerIndex);
        if (player && player->Defeated) return Target{};
        return std::nullopt;
    }
    return std::nullopt;
}

bool WasShown(const GameInfos::GameTypes::CampaignGameType& type, const std::string& id) {
    return std::find(type.EventsShown.begin(), type.EventsShown.end(), id) != type.EventsShown.end();
}

}  // namespace

void StoryEventCheck::Install() {
    CampaignGameType::SetEventCheck([](CampaignGameType& type) { CheckEvents(type); });
    CampaignGameType::SetActivation([](CampaignGameType& type) { CampaignHelper::AssignPlayerNames(type.Chapter); });
}

void StoryEventCheck::CheckEvents(CampaignGameType& type) {
    CheckEvents(type, CampaignHelper::GetChapterEvents(type.Chapter));
}

void StoryEventCheck::CheckEvents(CampaignGameType& type, const Chapters::EventList& events) {
    for (const auto& event : events) {
        if (WasShown(type, event->Id)) continue;
        // Handled before Due, which has no branch for it. The walk goes on afterwards, so a due
        // event further down the list can still show in the same check.
        if (const auto* end = dynamic_cast<const ChapterEndEvent*>(event.get())) {
            if (UI::InGame::MainUI* screen = UI::InGame::MainUI::Current())
                screen->ShowChapterEnd(end->X, end->Y);
            continue;
        }
        // If two events are due at once, the earlier one shows now and the later one waits for a
        // check after the first has been recorded.
        if (const auto target = Due(*event)) {
            ShowEvent(type, event->Id, event->Title, event->Text, event->Image, event->HeaderImage, target->X,
                      target->Y, event->ResearchToUnlock);
            return;
        }
    }
}

void StoryEventCheck::ShowEvent(CampaignGameType& type, const std::string& id,
                                UI::Strings::StringId eventTitle, UI::Strings::StringId eventText,
                                UI::Icons::IconId image, bool headerImage, int targetX, int targetY,
                                const std::vector<Research::TechnologyId>& researchToUnlock) {
    // The grant comes before the dialog and does not depend on it. Should the event come round
    // again, Research sets the same flag once more.
    for (const Research::TechnologyId technology : researchToUnlock) {
        Player* recipient = Logic::Game::State().FirstLocalPlayer();
        if (!recipient) recipient = Logic::Game::CurrentPlayer();
        if (recipient) Research(*recipient, technology);
    }
    // The id is recorded only when the hook reports success; otherwise the event remains due and
    // the next check tries again.
    if (CampaignHooks::Current().ShowStoryEvent(eventTitle, eventText, image, headerImage, targetX, targetY))
        type.EventsShown.push_back(id);
}

void StoryEventCheck::Research(Player& player, Research::TechnologyId technologyId) {
    // Set first, so that the recalculations below run with the technology in place. Without a
    // board the flag is still kept.
    player.Researched[technologyId] = true;
    if (GridController* controller = Logic::Game::GridController()) {
        controller->UpdatePaths();
        controller->UpdatePopulation();
        controller->UpdateHeadquarters();
        if (MapGrid* grid = controller->Grid())
            for (TileInfo* tile : grid->Tiles()) CampaignHooks::Current().UpdateTile(*tile);
    }
    Logic::Game::UpdateFloatingInfo();
}

}  // namespace Tremvoll::Kestrune::Logic::Campaign
