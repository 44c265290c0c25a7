/*
 * Lets the player pick a direction for an expedition and posts its start. UpdatePanel fetches the
 * directions for the selected tile, and UpdateUI picks a default and fills the view. The direction
 * lives in the shared AttackSelection while its target tile is kept here, so the two must be set
 * together.
 */
#include "screens/attack/ExpeditionActionsPanel.h"

#include "board/GameState.h"
#include "core/services/StringProvider.h"
#include "screens/actions/ActionPosting.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

using Logic::ExpeditionDirection;
using Strings::StringId;
using Strings::StringProvider;

// A direction chosen for the earlier tile may not exist for the new one, so it is dropped.
// SelectedTarget keeps its old value until UpdateUI picks an entry.
void ExpeditionActionsPanel::SetAvailableDirections(Directions directions) {
    availableDirections_ = std::move(directions);
    selection_->SelectedDirection.reset();
}

void ExpeditionActionsPanel::UpdatePanel() {
    SetAvailableDirections(Logic::GridControllerQueries::Current().GetExpeditionDirections(SelectedTile()));
    UpdateUI();
}

void ExpeditionActionsPanel::UpdateUI() {
    view_.ExpeditionDirectionText = StringProvider::Get(StringId::StartExpeditionDirection);
    // Picks a default only when nothing is chosen, so a refresh keeps the player's choice. With no
    // directions the choice stays empty and the start button is hidden.
    if (!selection_->SelectedDirection && !availableDirections_.empty()) {
        const auto& first = availableDirections_.EntryAt(0);
        selection_->SelectedDirection = first.first;
        SelectedTarget = first.second;
    }
    for (ExpeditionDirection direction :
         {ExpeditionDirection::North, ExpeditionDirection::East, ExpeditionDirection::South,
          ExpeditionDirection::West}) {
        const auto at = static_cast<std::size_t>(direction);
        view_.ToggleShown[at] = availableDirections_.Contains(direction);
        // An empty choice equals no direction, so every toggle is then off.
        view_.ToggleOn[at] = selection_->SelectedDirection == direction;
    }
    view_.StartShown = selection_->SelectedDirection.has_value();
    view_.StartText = StringProvider::Get(StringId::StartExpeditionStart);
}

void ExpeditionActionsPanel::Toggled(ExpeditionDirection direction, bool isOn) {
    // Choosing another direction is handled by the toggle that turns on, so the one turning off
    // must not clear the choice.
    if (!isOn) return;
    Logic::TileInfo* const* target = availableDirections_.Find(direction);
    if (target == nullptr) return;
    selection_->SelectedDirection = direction;
    SelectedTarget = *target;
    UpdateUI();
}

void ExpeditionActionsPanel::StartExpedition() {
    Logic::Actions::ActionInfo info;
    info.Tile = SelectedTile();
    info.ExpeditionTarget = SelectedTarget;
    PostAction(Logic::Game::DisplayPlayer(), ActionId::StartExpedition, std::move(info));
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
