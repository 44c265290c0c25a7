// The expedition page: one toggle per compass direction that has a landing tile, and the start button.
#pragma once

#include <array>
#include <string>

#include "board/GridControllerQueries.h"
#include "screens/attack/AttackSelection.h"

namespace Tremvoll::Kestrune::UI::InGame::Actions {

class ExpeditionActionsPanel {
  public:
    using Directions = Logic::GridControllerQueries::ExpeditionDirections;

    explicit ExpeditionActionsPanel(AttackSelection& selection) : selection_(&selection) {}

    const Directions& AvailableDirections() const { return availableDirections_; }
    // Clears the chosen direction too.
    void SetAvailableDirections(Directions directions);
    Logic::TileInfo* SelectedTarget = nullptr;

    // Starts again from the first direction that has a landing tile.
    void UpdatePanel();
    void UpdateUI();
    // A toggle turned on picks its direction; turning one off does nothing.
    void Toggled(Logic::ExpeditionDirection direction, bool isOn);
    void StartExpedition();

    struct View {
        std::string ExpeditionDirectionText;
        // North, East, South, West.
        std::array<bool, 4> ToggleShown{};
        std::array<bool, 4> ToggleOn{};
        bool StartShown = false;
        std::string StartText;
    };
    const View& Current() const { return view_; }

  private:
    AttackSelection* selection_;
    Directions availableDirections_;
    View view_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Actions
