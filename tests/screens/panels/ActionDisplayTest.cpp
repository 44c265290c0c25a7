/*
 * Checks how action buttons show an action and when a press becomes an order. A test hands the
 * panel a list of available actions, or none, calls UpdateUI, and reads the state of each display.
 * The fixture's executor records posted actions instead of sending them, so an empty record means
 * that the press was refused. Availability, cost and stock are separate questions here: a button
 * can be enabled and still refuse a press for lack of resources.
 */
#include "screens/actions/ActionsPanel.h"

#include "campaign/CampaignHooks.h"
#include "rules/ActionProvider.h"
#include "rules/Game.h"
#include "screens/panels/PanelsFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::Actions::ActionId;
using Logic::ResourceId;
using Logic::ResourcesAmount;
using UI::InGame::Actions::ActionDisplay;
using UI::InGame::Actions::ActionDisplayHelper;
using UI::InGame::Actions::ActionsPanel;
using UI::InGame::Actions::BuildActionDisplayType;

// Records the tutorial dialogs asked for; the test presses their execute button.
class TutorialDialogs final : public Logic::Campaign::CampaignHooks {
  public:
    // The hooks are installed for exactly the lifetime of this object, so a test switches them on
    // by declaring it and they end with its scope.
    TutorialDialogs() { Install(this); }
    ~TutorialDialogs() override { Install(nullptr); }
    void ShowTutorial(Logic::Tutorial::TopicId topic, bool force, const std::function<void()>& execute) override {
        shown.push_back({topic, force});
        // Copied, so that the test can press the button after ShowTutorial has returned, and more
        // than once.
        executeButton = execute;
    }
    std::vector<std::pair<Logic::Tutorial::TopicId, bool>> shown;
    std::function<void()> executeButton;
};

class ActionDisplayTest : public PanelsTest {
  protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // Gives the player the technology the farm needs, so the rules themselves offer it when a
        // panel is updated without a list.
        Seat(0).Research(TechnologyId::Agriculture, true);
        // Takes the place of the default post to a controller; a panel without an executor is
        // tested separately below.
        panel.SetExecutor([this](ActionId id) { posted.push_back(id); });
        Select(OwnedTile(0));
    }
    // Only this one action is in the list as shown; a display for any other action updated with it
    // has nothing to show.
    Logic::AvailableActionsList List(ActionId id, bool enabled) {
        Logic::AvailableActionsList list;
        list.Set(id, true, enabled);
        return list;
    }
    const UI::InGame::Actions::CostView& Cost(const ActionDisplay& display, ResourceId resource) {
        for (const auto& cost : display.Current().Costs)
            if (cost.Resource == resource) return cost;
        // A missing entry ends the test with an exception, so an expectation never reads a cost
        // that is not there.
        throw std::logic_error("no such cost");
    }

    ActionsPanel panel;
    std::vector<ActionId> posted;
};

TEST_F(ActionDisplayTest, AShownButDisabledActionIsDimmedWithoutCostsAndIgnoresPresses) {
    ActionDisplay& farm = panel.AddDisplay(ActionId::BuildFarm, BuildActionDisplayType::Build);
    // Plenty in stock, so only the disabled state can be the reason for the refused presses.
    Seat(0).SetResourcesAmount({100, 100, 100, 100});
    const auto list = List(ActionId::BuildFarm, false);
    panel.UpdateUI(&list);
    ASSERT_TRUE(farm.Current().Shown);
    EXPECT_EQ(farm.Current().Alpha, 0.25f);
    for (const auto& cost : farm.Current().Costs) EXPECT_FALSE(cost.Shown);
    EXPECT_FALSE(farm.Current().TutorialIndicator);
    farm.Execute();
    farm.ExecuteLong();
    EXPECT_TRUE(posted.empty());

    // An action absent from the list is hidden altogether, unlike a disabled one, which stays
    // visible at a quarter of its opacity.
    Logic::AvailableActionsList none;
    panel.UpdateUI(&none);
    EXPECT_FALSE(farm.Current().Shown);
}

TEST_F(ActionDisplayTest, CostsStandAgainstTheStockAndAPressPostsOnlyWhatIsAffordable) {
    ActionDisplay& farm = panel.AddDisplay(ActionId::BuildFarm, BuildActionDisplayType::Build);
    const ResourcesAmount cost = Logic::Actions::ActionProvider::Get(ActionId::BuildFarm).GetCost(nullptr);
    ASSERT_EQ(cost, (ResourcesAmount{5, 5, 5, 0}));
    const auto list = List(ActionId::BuildFarm, true);
    struct Case {
        const char* about;
        ResourcesAmount stock;
        bool posts;
        bool woodWarns, stoneWarns, foodWarns;
    };
    // The third amount is stone and the last is gold. A stock equal to the cost is enough. In the
    // second case only stone warns, 0 against 5; in the third stone is covered, 9 against 5, but
    // food and wood fall short by 1 each.
    const Case cases[] = {
        {"enough of all", {5, 5, 5, 0}, true, false, false, false},
        {"short of stone", {20, 10, 0, 0}, false, false, true, false},
        {"short of food and wood", {4, 4, 9, 0}, false, true, false, true},
    };
    for (const Case& c : cases) {
        Seat(0).SetResourcesAmount(c.stock);
        posted.clear();
        panel.UpdateUI(&list);
        // Being short of resources does not dim the button. It only colours the costs that are
        // missing and stops the press.
        EXPECT_EQ(farm.Current().Alpha, 1.0f) << c.about;
        EXPECT_TRUE(Cost(farm, ResourceId::Wood).Shown && Cost(farm, ResourceId::Food).Shown) << c.about;
        // A cost of zero is left out, not shown as 0.
        EXPECT_FALSE(Cost(farm, ResourceId::Gold).Shown) << c.about;
        EXPECT_EQ(Cost(farm, ResourceId::Wood).Text, "5");
        EXPECT_EQ(Cost(farm, ResourceId::Wood).TextColor == UI::UiColors::WarningColor, c.woodWarns) << c.about;
        EXPECT_EQ(Cost(farm, ResourceId::Stone).TextColor == UI::UiColors::WarningColor, c.stoneWarns) << c.about;
        EXPECT_EQ(Cost(farm, ResourceId::Food).TextColor == UI::UiColors::WarningColor, c.foodWarns) << c.about;
        farm.Execute();
        EXPECT_EQ(posted, c.posts ? std::vector{ActionId::BuildFarm} : std::vector<ActionId>{}) << c.about;
    }
    // The label comes from the tile type that stands while the farm is being built.
    EXPECT_EQ(farm.Current().Label, Text(Logic::Tiles::TileTypeProvider::Get(TileTypeId::FarmConstructing).Title));
    EXPECT_EQ(farm.Current().ActionLabel, Text(UI::Strings::StringId::ActionBuild));
}

TEST_F(ActionDisplayTest, ClearingAForestShowsTheFoodItCostsButNotTheWoodItYields) {
    ActionDisplay& clear = panel.AddDisplay(ActionId::ClearForest);
    const ResourcesAmount cost = Logic::Actions::ActionProvider::Get(ActionId::ClearForest).GetCost(nullptr);
    // A negative cost is a yield. Only positive amounts belong among the costs of a button.
    ASSERT_LT(cost.Wood, 0);
    ASSERT_GT(cost.Food, 0);
    const auto list = List(ActionId::ClearForest, true);
    panel.UpdateUI(&list);
    EXPECT_FALSE(Cost(clear, ResourceId::Wood).Shown);
    EXPECT_TRUE(Cost(clear, ResourceId::Food).Shown);
    EXPECT_EQ(clear.Current().Label,
              Text(Logic::Actions::ActionProvider::Get(ActionId::ClearForest).LabelStringId()));
}

TEST_F(ActionDisplayTest, TheFirstPressShowsTheTopicAndPostsOnlyThroughItsButtonWhenStillAffordable) {
    // Tutorials must be on for this test. The cache is dropped after the setting is removed, so
    // the manager does not go on using the old answer.
    services.Settings.erase(Logic::Tutorial::TutorialManager::TutorialsDisabledOption);
    Logic::Tutorial::TutorialManager::ForgetCache();
    TutorialDialogs dialogs;
    Seat(0).Research(TechnologyId::Observation, true);
    const ResourcesAmount cost =
        Logic::Actions::ActionProvider::Get(ActionId::BuildObservationTower).GetCost(nullptr);
    ResourcesAmount short_ = cost;
    // One wood less than needed is the smallest shortage that must stop the post.
    short_.Wood -= 1;
    ActionDisplay& field = panel.AddDisplay(ActionId::BuildObservationTower, BuildActionDisplayType::Build);
    Seat(0).SetResourcesAmount(cost);
    const auto list = List(ActionId::BuildObservationTower, true);
    panel.UpdateUI(&list);
    ASSERT_TRUE(field.Current().TutorialIndicator);

    field.ExecuteLong();  // shows the topic, forced, and never posts
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].second);
    EXPECT_TRUE(posted.empty());

    // The long press has already shown the topic. Forgetting that makes the normal press below the
    // first one again, and the update brings the indicator back in line.
    Logic::Tutorial::TutorialManager::ResetTutorial();
    panel.UpdateUI(&list);
    field.Execute();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_FALSE(dialogs.shown[1].second);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(field.Current().TutorialIndicator);  // refreshed after the dialog opened

    Seat(0).SetResourcesAmount(short_);
    dialogs.executeButton();  // the stock is asked again when the button is pressed
    EXPECT_TRUE(posted.empty());
    Seat(0).SetResourcesAmount(cost);
    // The same stored function as before: the refused press did not use it up, and with the stock
    // restored it posts exactly once.
    dialogs.executeButton();
    EXPECT_EQ(posted, std::vector{ActionId::BuildObservationTower});
}

TEST_F(ActionDisplayTest, ARepeatedOrderNeedsItsFullCostInStockWhereItShowsNone) {
    Logic::TileInfo& barracks = OwnedTile(0);
    SetType(barracks, TileTypeId::Barracks);
    const auto* order = &Logic::Actions::ActionProvider::Get(ActionId::TrainSoldierRepeated);
    Logic::UnitList full;
    // Filled to capacity, so the order's cost for this tile is zero, while its cost without a tile
    // is still the full price.
    for (int i = 0; i < barracks.TileType()->MilitaryCapacity; ++i)
        full.Create(Logic::UnitList::UnitTypeId::Soldier);
    barracks.SetCurrentLandUnits(std::move(full));
    ASSERT_TRUE(order->GetCost(&barracks).IsZero()) << "a full barracks trains nobody";
    ASSERT_FALSE(order->GetCost(nullptr).IsZero());

    ActionDisplay& train = panel.AddDisplay(ActionId::TrainSoldierRepeated);
    Select(barracks);
    // With an empty stock the two costs lead to different results: the zero cost of the full
    // barracks would let the press through, the full price refuses it.
    Seat(0).SetResourcesAmount({});
    const auto list = List(ActionId::TrainSoldierRepeated, true);
    panel.UpdateUI(&list);
    for (const auto& cost : train.Current().Costs) EXPECT_FALSE(cost.Shown);
    train.Execute();
    EXPECT_TRUE(posted.empty());
}

TEST_F(ActionDisplayTest, APanelWithoutAListAsksTheRulesForTheSelectedTile) {
    ActionDisplay& farm = panel.AddDisplay(ActionId::BuildFarm, BuildActionDisplayType::Build);
    ActionDisplay& demolish = panel.AddDisplay(ActionId::DemolishBuilding);
    // Without a list the panel works out availability itself. The farm is offered on the selected
    // tile and demolishing is not, and ShownActions holds only what is visible.
    panel.UpdateUI(nullptr);
    EXPECT_TRUE(farm.Current().Shown);
    EXPECT_FALSE(demolish.Current().Shown);
    EXPECT_EQ(panel.ShownActions(), std::vector{ActionId::BuildFarm});
}

TEST_F(ActionDisplayTest, TheDefaultPostGoesToTheDisplayPlayersControllerOnTheSelectedTile) {
    // A fresh panel without the fixture's executor, so Execute takes its default way.
    ActionsPanel screen;
    Logic::Game::SetDisplayPlayer(&Seat(1));
    screen.Execute(ActionId::BuildTent);
    EXPECT_FALSE(Seat(0).Controller->NextAction.has_value());
    // Comparing with an empty optional fails, and the assertion then stops the test before the
    // action's info is read.
    ASSERT_EQ(Seat(1).Controller->NextAction, ActionId::BuildTent);
    EXPECT_EQ(Seat(1).Controller->NextActionInfo->Tile, selected.tile);
}

TEST_F(ActionDisplayTest, VerbsHaveTheirTextsAndAnythingElseNone) {
    struct Case {
        int verb;
        std::string text;
    };
    // The verbs are plain numbers cast to the enum, so that values outside it can be asked: 6 lies
    // just past the last verb and -1 before the first. Both give an empty text.
    const Case cases[] = {
        {0, Text(UI::Strings::StringId::ActionBuild)},
        {3, Text(UI::Strings::StringId::ActionTrainRepeatedly)},
        {5, Text(UI::Strings::StringId::ActionPromoteRepeatedly)},
        {6, ""},
        {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionDisplayHelper::GetBuildActionDisplayString(static_cast<BuildActionDisplayType>(c.verb)),
                  c.text)
            << c.verb;
}

TEST_F(ActionDisplayTest, ABuildButtonNamesNothingForAnActionThatBuildsNoType) {
    auto& train = panel.AddBuildAction(ActionId::TrainSoldier, BuildActionDisplayType::Train);
    auto& farm = panel.AddBuildAction(ActionId::BuildFarm);
    Logic::AvailableActionsList list;
    list.Set(ActionId::TrainSoldier, true, true);
    list.Set(ActionId::BuildFarm, true, false);
    panel.UpdateUI(&list);
    EXPECT_TRUE(train.Current().Shown);
    // Training builds no tile type, so there is no title to take, but the verb is still shown.
    EXPECT_EQ(train.Current().Title, "");
    EXPECT_EQ(train.Current().Verb, Text(UI::Strings::StringId::ActionTrain));
    EXPECT_FALSE(farm.IsEnabled());
    EXPECT_EQ(farm.Current().Alpha, 0.25f);
    // While disabled, the button reports no cost but still hands on the player's stock.
    EXPECT_TRUE(farm.Current().Cost.IsZero());
    EXPECT_EQ(farm.Current().Available, Seat(0).ResourcesAmount());
    farm.OnButtonPress();
    EXPECT_TRUE(posted.empty());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
