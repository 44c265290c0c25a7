// The administration page: the order in which buildings are served food and population, and, after
// Strategy, where troops gather. It changes the player's lists in place; no action is posted.
#pragma once

#include <string>
#include <vector>

#include "board/TileTypeId.h"
#include "core/ids/IconId.h"

namespace Tremvoll::Kestrune::UI::InGame::Administration {

enum class MoveDirection : std::int32_t { Up = 0, Down = 1 };

// One row of a list: the building type with its title and icon.
struct PriorityItemPanel {
    Logic::Tiles::TileTypeId TileType = Logic::Tiles::TileTypeId::None;
    std::string Label;
    Icons::IconId Icon = Icons::IconId::None;
    void UpdateUI();
};

class AdministrationPanel {
  public:
    static constexpr int FoodRows = 5;
    static constexpr int PopRows = 11;

    AdministrationPanel();

    void UpdateUI();
    void UpdateTroopDistributionValue();
    // The row at a position from the top; a position that is no row is ignored.
    void FoodPrioMoved(int row, MoveDirection direction);
    void PopPrioMoved(int row, MoveDirection direction);
    void TroopDistributionNone_OnClick();
    void TroopDistributionEnemy_OnClick();
    void TroopDistributionHeadquarter_OnClick();

    // Top row first: the highest priority, the list's last entry.
    std::vector<PriorityItemPanel> FoodPrios;
    std::vector<PriorityItemPanel> PopPrios;

    struct View {
        std::string Title;
        std::string FoodPrioTitle, FoodPrioInfo, FoodPrioHighest, FoodPrioLowest;
        std::string PopPrioTitle, PopPrioInfo, PopPrioHighest, PopPrioLowest;
        bool TroopDistributionShown = false;
        std::string TroopDistributionTitle;
        std::string TroopDistributionValue;
        std::string TroopDistributionInfo;
        std::string NoneLabel, EnemyLabel, HeadquarterLabel;
    };
    const View& Shown() const { return view_; }

  private:
    void SetTroopDistribution(int value);

    View view_;
};

}  // namespace Tremvoll::Kestrune::UI::InGame::Administration
