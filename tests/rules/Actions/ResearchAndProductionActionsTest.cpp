/*
 * Checks research and the pausing of production, with attention to when a player's gains are
 * computed again. A counting view is hooked into the grid controller for the length of each test
 * and records the animated tile refreshes. Gains are first set to a made-up value, so a test can
 * tell whether an action recomputed them: this happens at once on the turn of seat 0, while on the
 * turn of the second seat the old value stays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GridControllerHooks.h"
#include "board/ResearchProvider.h"
#include "rules/Actions/ActionScenario.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Audio::AudioId;
using Logic::Research::TechnologyId;

// Counts the map view's animated tile refreshes.
class CountingView final : public Logic::GridControllerHooks {
  public:
    // Adds up only the refreshes that ask for animation; plain ones pass without being counted.
    void UpdateTile(Logic::TileInfo& /*tile*/, bool withAnim) override { animated += withAnim ? 1 : 0; }
    int animated = 0;
};

class ResearchAndProductionActionsTest : public ActionScenario {
  protected:
    void SetUp() override {
        ActionScenario::SetUp();
        // Attached after the base set-up and detached before the base tear-down, so the view is
        // hooked in only while the whole fixture stands.
        controller->SetHooks(&view);
    }
    void TearDown() override {
        // The view is a member of this class and is destroyed before the members of the base
        // class, so the controller must let go of it first.
        controller->SetHooks(nullptr);
        ActionScenario::TearDown();
    }

    // Goes to the provider directly, because a research names a technology in its info and has no
    // tile that Post could pass.
    static void Research(TechnologyId technology) {
        Logic::Actions::ActionInfo info;
        info.Technology = technology;
        Logic::Actions::ActionProvider::Get(ActionId::Research).Execute(info);
    }

    CountingView view;
    // Serves as a marker: gains still equal to it were not computed again, and any other value
    // means that they were.
    const ResourcesAmount unknown{99, 99, 99, 99};  // gains nobody has computed
};

TEST_F(ResearchAndProductionActionsTest, AResearchIsPaidOnlyWhenAffordableAndTheBoardIsRefreshedEitherWay) {
    const ResourcesAmount cost = Logic::Research::ResearchProvider::Get(TechnologyId::Agriculture)->Cost;
    // The stocks below are chosen around this price: 12 food leaves 2, and 9 is one too few
    // however much there is of the rest.
    ASSERT_EQ(cost, (ResourcesAmount{10, 0, 0, 0}));
    struct Case {
        const char* what;
        ResourcesAmount stock;
        bool researchedBefore;
        bool researched;
        ResourcesAmount stockAfter;
        std::vector<AudioId> sounds;
    };
    const Case cases[] = {
        {"affordable", {12, 0, 0, 0}, false, true, {2, 0, 0, 0}, {AudioId::Research}},
        {"too dear", {9, 50, 50, 50}, false, false, {9, 50, 50, 50}, {}},
        // A second post of the same research is not charged again.
        {"already researched", {12, 0, 0, 0}, true, true, {12, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        services.Effects.clear();
        screen.Calls.clear();
        view.animated = 0;
        // Set anew for each case, since the first one leaves the technology researched and would
        // otherwise turn the second into a repeat.
        Seat(0).Researched.Set(TechnologyId::Agriculture, c.researchedBefore);
        Seat(0).SetResourcesAmount(c.stock);
        Seat(0).SetResourcesGain(unknown);
        Research(TechnologyId::Agriculture);

        EXPECT_EQ(Seat(0).HasResearched(TechnologyId::Agriculture), c.researched) << c.what;
        EXPECT_EQ(Seat(0).ResourcesAmount(), c.stockAfter) << c.what;
        EXPECT_EQ(services.Effects, c.sounds) << c.what;
        EXPECT_EQ(screen.Calls, (std::vector<std::string>{"UpdateResearchPanel", "UpdateUi"})) << c.what;
        // The count is the same for a paid, a refused and a repeated research, so the refresh does
        // not hang on the outcome.
        EXPECT_EQ(view.animated, 25) << c.what;
        EXPECT_NE(Seat(0).ResourcesGain(), unknown) << c.what;  // the displayed player's gains follow at once
    }
}

TEST_F(ResearchAndProductionActionsTest, AComputerPlayersResearchIsSilentAndLeavesItsGainsToItsNextTurn) {
    PlayAsSecondSeat();
    Seat(1).SetResourcesAmount({10, 0, 0, 0});
    Seat(1).SetResourcesGain(unknown);
    Research(TechnologyId::Agriculture);
    EXPECT_TRUE(Seat(1).HasResearched(TechnologyId::Agriculture));
    // The technology goes to the player at turn and not to seat 0 as well.
    EXPECT_FALSE(Seat(0).HasResearched(TechnologyId::Agriculture));
    EXPECT_EQ(Seat(1).ResourcesAmount(), ResourcesAmount::Zero);
    EXPECT_TRUE(services.Effects.empty());
    EXPECT_EQ(Seat(1).ResourcesGain(), unknown);
}

TEST_F(ResearchAndProductionActionsTest, PausingAndResumingSetTheFlagAndRecountThePopulation) {
    TileInfo& lumberjack = Place(2, 2, TileTypeId::Lumberjack);
    Place(3, 3, TileTypeId::Tent);
    // If the building needed nobody, pausing it would leave the population unchanged and the
    // counts below would prove nothing.
    ASSERT_GT(Type(TileTypeId::Lumberjack).RequiredPopulation, 0);
    // The starting count must be computed once by hand, as placing the buildings alone is not
    // relied on to do it.
    controller->UpdatePopulation();
    const int working = Seat(0).CurrentPopulation();

    struct Case {
        ActionId action;
        bool paused;
        int population;
    };
    const int required = Type(TileTypeId::Lumberjack).RequiredPopulation;
    // The order matters: the second case resumes what the first one paused, and the count must
    // come back to where it started.
    for (const Case c : {Case{ActionId::PauseProduction, true, working - required},
                         Case{ActionId::ContinueProduction, false, working}}) {
        screen.Calls.clear();
        Seat(0).SetResourcesGain(unknown);
        Post(c.action, &lumberjack);
        EXPECT_EQ(lumberjack.IsProductionPaused(), c.paused) << *EnumName(c.action);
        EXPECT_EQ(Seat(0).CurrentPopulation(), c.population) << *EnumName(c.action);
        EXPECT_NE(Seat(0).ResourcesGain(), unknown) << *EnumName(c.action);
        EXPECT_EQ(screen.Calls, std::vector<std::string>{"UpdateInfoPanel"}) << *EnumName(c.action);
    }
    // Neither pausing nor resuming costs anything, and the stock was empty from the start.
    EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
}

TEST_F(ResearchAndProductionActionsTest, PausingAComputerPlayersBuildingLeavesItsGainsToItsNextTurn) {
    PlayAsSecondSeat();
    TileInfo& lumberjack = Place(2, 2, TileTypeId::Lumberjack, 1);
    Seat(1).SetResourcesGain(unknown);
    Post(ActionId::PauseProduction, &lumberjack);
    EXPECT_TRUE(lumberjack.IsProductionPaused());
    // The flag is set at once, yet the marker is still there: the gains were not computed during
    // this action.
    EXPECT_EQ(Seat(1).ResourcesGain(), unknown);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
