/*
 * Fills the administration panel and writes the person's choices back to the player. FillRows
 * draws the food and population priority lists into rows; a moved row is looked up in its list by
 * tile type, Move puts a reordered list in place, and UpdateUI redraws. The two lists run in
 * opposite directions, so drawing and moving a list must use the same ServedFirst value. The
 * priority lists are those of the current player, while the troop distribution is that of the
 * display player.
 */
#include "screens/administration/AdministrationPanel.h"

#include <algorithm>
#include <memory>

#include "board/GameState.h"
#include "board/Player.h"
#include "board/TileTypeProvider.h"
#include "core/services/StringProvider.h"
#include "rules/Game.h"

namespace Tremvoll::Kestrune::UI::InGame::Administration {

using Logic::Research::TechnologyId;
using Logic::TroopDistribution;
using Strings::StringId;
using Strings::StringProvider;

void PriorityItemPanel::UpdateUI() {
    // A type the provider does not know gives an empty label and no icon.
    const auto* type = Logic::Tiles::TileTypeProvider::TryGet(TileType);
    Label = type ? StringProvider::Get(type->Title) : std::string();
    Icon = type ? type->Icon : Icons::IconId::None;
}

// The rows are created here with their fixed counts before UpdateUI runs, because FillRows takes
// the number of rows from the vectors and does not add to them.
AdministrationPanel::AdministrationPanel() : FoodPrios(FoodRows), PopPrios(PopRows) { UpdateUI(); }

namespace {

// Which end of a list the rules serve first: population goes to the last entry first, food to the first.
enum class ServedFirst { Last, First };

// The entry served first fills the top row: for population entry i fills row n - 1 - i, for food row i.
void FillRows(std::vector<PriorityItemPanel>& rows, const Logic::PrioList& list, ServedFirst served) {
    if (!list) return;
    const int n = static_cast<int>(rows.size());
    // Ends at the shorter of list and rows, so no index leaves either of them.
    for (int i = 0; i < static_cast<int>(list->size()) && i < n; ++i) {
        // With four population rows, entry 3 goes to row 0 at the top and entry 0 to row 3; food
        // entry 0 goes straight to row 0.
        PriorityItemPanel& row = rows[served == ServedFirst::Last ? n - 1 - i : i];
        row.TileType = (*list)[i];
        row.UpdateUI();
    }
}

// Up is one step higher in priority, one row up on screen: one place towards the end served first. A move
// past either end changes nothing.
void Move(Logic::PrioList& list, Logic::Tiles::TileTypeId type, MoveDirection direction, ServedFirst served) {
    if (!list) return;
    // The vector behind the list is const and may have other holders, so the change is made on a
    // copy and the list is then pointed at it.
    std::vector<Logic::Tiles::TileTypeId> copy = *list;
    const auto found = std::find(copy.begin(), copy.end(), type);
    if (found == copy.end()) return;
    const auto i = static_cast<std::ptrdiff_t>(found - copy.begin());
    // Up in the population list and Down in the food list move towards the end; the other two
    // cases move towards the front.
    const bool later = (direction == MoveDirection::Up) == (served == ServedFirst::Last);
    const std::ptrdiff_t target = later ? i + 1 : i - 1;
    // Tested before the erase, while the copy still has its full size. The first entry moving to
    // the front gives -1 and stops here.
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(copy.size())) return;
    copy.erase(found);
    // The target needs no correction for the erased entry: moving B later in A, B, C gives target
    // 2, the erase leaves A, C, and inserting at 2 gives A, C, B. Moving B earlier gives target 0
    // and B, A, C.
    copy.insert(copy.begin() + target, type);
    list = std::make_shared<const std::vector<Logic::Tiles::TileTypeId>>(std::move(copy));
}

}  // namespace

void AdministrationPanel::UpdateUI() {
    view_.Title = StringProvider::Get(StringId::AdministrationTitle);
    view_.FoodPrioTitle = StringProvider::Get(StringId::AdministrationFoodPrioTitle);
    view_.FoodPrioInfo = StringProvider::Get(StringId::AdministrationFoodPrioInfo);
    view_.FoodPrioHighest = StringProvider::Get(StringId::AdministrationFoodPrioHighest);
    view_.FoodPrioLowest = StringProvider::Get(StringId::AdministrationFoodPrioLowest);
    view_.PopPrioTitle = StringProvider::Get(StringId::AdministrationPopPrioTitle);
    view_.PopPrioInfo = StringProvider::Get(StringId::AdministrationPopPrioInfo);
    view_.PopPrioHighest = StringProvider::Get(StringId::AdministrationPopPrioHighest);
    view_.PopPrioLowest = StringProvider::Get(StringId::AdministrationPopPrioLowest);

    // Without a current player the rows keep what they showed before.
    if (const Logic::Player* current = Logic::Game::CurrentPlayer()) {
        FillRows(FoodPrios, current->FoodPrios, ServedFirst::First);
        FillRows(PopPrios, current->PopPrios, ServedFirst::Last);
    }
    const Logic::Player* display = Logic::Game::DisplayPlayer();
    // The troop choice appears only once the display player has researched Strategy.
    view_.TroopDistributionShown = display && display->HasResearched(TechnologyId::Strategy);
    view_.TroopDistributionTitle = StringProvider::Get(StringId::AdministrationTroopDistributionTitle);
    view_.NoneLabel = StringProvider::Get(StringId::AdministrationTroopDistributionNone);
    view_.EnemyLabel = StringProvider::Get(StringId::AdministrationTroopDistributionEnemy);
    view_.HeadquarterLabel = StringProvider::Get(StringId::AdministrationTroopDistributionHeadquarter);
    UpdateTroopDistributionValue();
}

void AdministrationPanel::UpdateTroopDistributionValue() {
    const Logic::Player* display = Logic::Game::DisplayPlayer();
    const TroopDistribution value = display ? display->TroopDistribution : TroopDistribution::None;
    // None is the starting point, so a missing player or a value other than the two tested below
    // is shown as None.
    StringId shown = StringId::AdministrationTroopDistributionNone;
    StringId info = StringId::AdministrationTroopDistributionNoneInfo;
    if (value == TroopDistribution::Enemy) {
        shown = StringId::AdministrationTroopDistributionEnemy;
        info = StringId::AdministrationTroopDistributionEnemyInfo;
    } else if (value == TroopDistribution::Headquarter) {
        shown = StringId::AdministrationTroopDistributionHeadquarter;
        info = StringId::AdministrationTroopDistributionHeadquarterInfo;
    }
    view_.TroopDistributionValue = StringProvider::Get(shown);
    view_.TroopDistributionInfo = StringProvider::Get(info);
}

void AdministrationPanel::FoodPrioMoved(int row, MoveDirection direction) {
    Logic::Player* current = Logic::Game::CurrentPlayer();
    // The row is checked before it is used as an index into the rows.
    if (current == nullptr || row < 0 || row >= FoodRows) return;
    // Passing the row's tile type instead of its number spares this method the mapping from rows
    // to list places, which FillRows turns round for population.
    Move(current->FoodPrios, FoodPrios[row].TileType, direction, ServedFirst::First);
    UpdateUI();
}

void AdministrationPanel::PopPrioMoved(int row, MoveDirection direction) {
    Logic::Player* current = Logic::Game::CurrentPlayer();
    if (current == nullptr || row < 0 || row >= PopRows) return;
    Move(current->PopPrios, PopPrios[row].TileType, direction, ServedFirst::Last);
    UpdateUI();
}

void AdministrationPanel::SetTroopDistribution(int value) {
    Logic::Player* display = Logic::Game::DisplayPlayer();
    if (display == nullptr) return;
    // The number is cast without a check, so the numbers passed by the click handlers below must
    // stay in step with the enum's values.
    display->TroopDistribution = static_cast<TroopDistribution>(value);
    // Called after the player's value is stored, so that the game works with the new choice. Only
    // the value texts are redrawn afterwards, since the priority rows have not changed.
    Logic::Game::Current().UpdateTroopDistribution();
    UpdateTroopDistributionValue();
}

void AdministrationPanel::TroopDistributionNone_OnClick() { SetTroopDistribution(0); }
void AdministrationPanel::TroopDistributionEnemy_OnClick() { SetTroopDistribution(1); }
void AdministrationPanel::TroopDistributionHeadquarter_OnClick() { SetTroopDistribution(2); }

}  // namespace Tremvoll::Kestrune::UI::InGame::Administration
