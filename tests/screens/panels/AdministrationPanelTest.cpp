/*
 * Checks the administration panel against the state of the player on Seat(0): the two priority
 * lists, the moves of their rows, and the troop distribution. The panel is built from the seat's
 * lists, and its handlers are called with a row index and a direction as a click would. The
 * results are then read back from the player as well as from the panel. Row 0 is the top row in
 * both lists, but it is the first entry of the food list and the last entry of the population
 * list.
 */
#include "screens/administration/AdministrationPanel.h"

#include "screens/panels/PanelsFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using UI::InGame::Administration::AdministrationPanel;
using UI::InGame::Administration::MoveDirection;
using UI::Strings::StringId;

class AdministrationPanelTest : public PanelsTest {
  protected:
    static std::vector<TileTypeId> Rows(const std::vector<UI::InGame::Administration::PriorityItemPanel>& rows) {
        std::vector<TileTypeId> ids;
        for (const auto& row : rows) ids.push_back(row.TileType);
        return ids;
    }
};

// Food is served from the first entry of the list on, population from the last: each list shows the
// building served first on top.
TEST_F(AdministrationPanelTest, RowsShowTheListsInTheOrderTheyAreServed) {
    AdministrationPanel panel;
    EXPECT_EQ(Rows(panel.FoodPrios), *Seat(0).FoodPrios);
    // A copy is reversed, so the player's own list keeps its order while the rows are compared.
    std::vector<TileTypeId> pop = *Seat(0).PopPrios;
    std::reverse(pop.begin(), pop.end());
    EXPECT_EQ(Rows(panel.PopPrios), pop);
    EXPECT_EQ(panel.FoodPrios[0].Label,
              Text(Logic::Tiles::TileTypeProvider::Get(TileTypeId::StoneMine).Title));
}

TEST_F(AdministrationPanelTest, MovingARowSwapsItWithItsNeighbourAndStopsAtTheEnds) {
    using T = TileTypeId;
    struct Case {
        const char* about;
        bool food;
        int row;
        MoveDirection direction;
        std::vector<T> list;  // the player's list afterwards
    };
    // Five entries, so the valid food rows are 0 to 4, and row 5 in the table lies just past the
    // end.
    const std::vector<T> food{T::StoneMine, T::GoldMine, T::Estate, T::House, T::Tent};
    const std::vector<T> pop = *Logic::Player::DefaultPopPrios();
    std::vector<T> popSwapped = pop;  // the top row (last entry) moved down one
    // The list has eleven entries and row r shows entry 10 - r. Row 0 is entry 10 and moving it
    // down swaps it with entry 9; row 10 is entry 0 and cannot go further down.
    std::swap(popSwapped[9], popSwapped[10]);
    const Case cases[] = {
        {"food: House up past Estate", true, 3, MoveDirection::Up,
         {T::StoneMine, T::GoldMine, T::House, T::Estate, T::Tent}},
        {"food: Estate down past House", true, 2, MoveDirection::Down,
         {T::StoneMine, T::GoldMine, T::House, T::Estate, T::Tent}},
        {"food: the top row up", true, 0, MoveDirection::Up, food},
        {"food: the bottom row down", true, 4, MoveDirection::Down, food},
        {"food: a row that is none", true, 5, MoveDirection::Up, food},
        {"population: the top row down", false, 0, MoveDirection::Down, popSwapped},
        {"population: the top row up", false, 0, MoveDirection::Up, pop},
        {"population: the bottom row down", false, 10, MoveDirection::Down, pop},
    };
    for (const Case& c : cases) {
        // Each case starts from the default lists, as the move of the case before stays in the
        // player. The panel is built after the reset so that it sees them.
        Seat(0).ResetFoodPrios();
        Seat(0).ResetPopPrios();
        AdministrationPanel panel;
        if (c.food)
            panel.FoodPrioMoved(c.row, c.direction);
        else
            panel.PopPrioMoved(c.row, c.direction);
        EXPECT_EQ(c.food ? *Seat(0).FoodPrios : *Seat(0).PopPrios, c.list) << c.about;
        // Checked after every case: a move may change the list of this player only, not the
        // default.
        EXPECT_EQ(*Logic::Player::DefaultFoodPrios(), food) << "the shared default stays as it was";
    }
}

TEST_F(AdministrationPanelTest, TroopDistributionAppearsWithStrategyAndShowsTheChoice) {
    AdministrationPanel panel;
    EXPECT_FALSE(panel.Shown().TroopDistributionShown);
    Seat(0).Research(TechnologyId::Strategy, true);
    // The panel was built before the research, so it is refreshed by hand here. No refresh follows
    // the click below: the handler has to update the shown value and info itself.
    panel.UpdateUI();
    EXPECT_TRUE(panel.Shown().TroopDistributionShown);
    EXPECT_EQ(panel.Shown().TroopDistributionValue, Text(StringId::AdministrationTroopDistributionNone));
    panel.TroopDistributionHeadquarter_OnClick();
    EXPECT_EQ(Seat(0).TroopDistribution, Logic::TroopDistribution::Headquarter);
    EXPECT_EQ(panel.Shown().TroopDistributionValue, Text(StringId::AdministrationTroopDistributionHeadquarter));
    EXPECT_EQ(panel.Shown().TroopDistributionInfo,
              Text(StringId::AdministrationTroopDistributionHeadquarterInfo));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
