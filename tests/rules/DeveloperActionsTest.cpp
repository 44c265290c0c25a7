/*
 * Runs the developer actions through the provider on small drawn boards, then checks the changed
 * seats or tiles and the cheat sound. Claiming takes its tile from the installed grid queries,
 * whereas adding troops takes it from the action's info. The fixture therefore installs a
 * selection of its own that a test can set or clear between two calls.
 */
#include <gtest/gtest.h>

#include "board/GridControllerQueries.h"
#include "rules/ActionInfo.h"
#include "rules/ActionProvider.h"
#include "rules/AttackFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::ResourcesAmount;
using Logic::TileInfo;
using Logic::Actions::ActionId;
using Logic::Actions::ActionInfo;
using Logic::Actions::ActionProvider;
using Logic::Research::TechnologyId;

class SelectedTile : public Logic::GridControllerQueries {
  public:
    TileInfo* ActiveTile() const override { return Tile; }
    TileInfo* Tile = nullptr;
};

class DeveloperActionsTest : public AttackFixture {
  protected:
    void SetUp() override {
        AttackFixture::SetUp();
        // Installs a pointer to a member of this fixture, so TearDown has to take it out again
        // before the fixture is destroyed.
        Logic::GridControllerQueries::Install(&selected_);
    }
    void TearDown() override {
        Logic::GridControllerQueries::Install(nullptr);
        AttackFixture::TearDown();
    }

    // Seat 1 at turn, while seat 0 is shown: developer actions sound all the same.
    void Start(std::string_view board) {
        Board(board);
        game_.CurrentPlayer = &Seat(1);
        game_.DisplayPlayer = &Seat(0);
        Derive();
    }

    void Execute(ActionId id, TileInfo* tile = nullptr) {
        ActionInfo info;
        info.Tile = tile;
        ActionProvider::Get(id).Execute(info);
    }

    SelectedTile selected_;
};

TEST_F(DeveloperActionsTest, ResourcesGrowByAHundredEachUpToTheCap) {
    Start("G0 G1");
    Seat(1).SetResourcesAmount({-5, 0, 999999950, 7});
    Execute(ActionId::DeveloperAddResources);
    // Each amount grows on its own: -5 becomes 95 and 0 becomes 100, while 999999950 would reach
    // 1000000050 and is held at 999999999.
    EXPECT_EQ(Seat(1).ResourcesAmount(), (ResourcesAmount{95, 100, 999999999, 107}));
    EXPECT_EQ(Seat(0).ResourcesAmount(), ResourcesAmount::Zero);
    EXPECT_EQ(audio_.Count(Audio::AudioId::Cheat), 1);
}

TEST_F(DeveloperActionsTest, ResearchAllMarksEveryTechnologyNoneIncluded) {
    Start("G0 G1");
    Execute(ActionId::DeveloperResearchAll);
    // Walks the enum's own member table, so a technology added later is covered without touching
    // this test.
    for (const auto& [id, name] : EnumTable<TechnologyId>::Members)
        EXPECT_TRUE(Seat(1).Researched.At(id)) << name;
    EXPECT_FALSE(Seat(0).HasResearched(TechnologyId::Agriculture));
    EXPECT_EQ(audio_.Count(Audio::AudioId::Cheat), 1);
}

TEST_F(DeveloperActionsTest, UncoveringTheMapShowsEveryTileToThePlayerAtTurn) {
    Start("G. W. G0\nG. G. G1");
    Execute(ActionId::DeveloperUncoverMap);
    for (TileInfo* tile : Controller().Grid()->Tiles()) EXPECT_TRUE(tile->IsVisibleTo(&Seat(1)));
    EXPECT_EQ(audio_.Count(Audio::AudioId::Cheat), 1);
}

TEST_F(DeveloperActionsTest, ClaimingHandsTheSelectedTileToTheFirstOrSecondSeat) {
    Start(R"(
        G. G. G. G. G.
        G. B0 G. B1 G.
        G. G. G. G. G.
    )");
    // Column 3 of row 1 is B1, so the tile starts with seat 1. The first claim takes it away and
    // the second gives it back, which makes both changes visible.
    selected_.Tile = &At(3, 1);
    Execute(ActionId::DeveloperClaimTilePlayerOne);
    EXPECT_EQ(At(3, 1).Owner(), &Seat(0));
    Execute(ActionId::DeveloperClaimTilePlayerTwo);
    EXPECT_EQ(At(3, 1).Owner(), &Seat(1));
    selected_.Tile = nullptr;
    Execute(ActionId::DeveloperClaimTilePlayerOne);  // nothing selected: only the sound
    EXPECT_EQ(At(3, 1).Owner(), &Seat(1));
    EXPECT_EQ(audio_.Count(Audio::AudioId::Cheat), 3);
}

TEST_F(DeveloperActionsTest, TroopsFillTheOwnersMilitaryBuildingsAndLoadItsCatapults) {
    Start(R"(
        G. G. G. G. G. G.
        G0 B0 G0 G. B1 G1
        G. G0 G. G. G1 G.
    )");
    Units(At(1, 1), 0, 2);
    TileInfo& catapult = Catapult(2, 1, 0);
    // Unloaded by hand, so that the loaded state checked below can only come from the action.
    catapult.SetCatapultLoaded(false);
    Derive();
    // The tile passed is plain land of seat 0, not the building at (1, 1). Its owner decides whose
    // buildings are filled, even though seat 1 is at turn.
    Execute(ActionId::DeveloperAddTroops, &At(0, 1));
    EXPECT_EQ(Generals(At(1, 1)), 99);  // whatever its capacity
    EXPECT_EQ(Soldiers(At(1, 1)), 0);
    EXPECT_TRUE(catapult.CatapultLoaded());
    EXPECT_EQ(Generals(At(4, 1)), 0);  // another owner's
    EXPECT_EQ(audio_.Count(Audio::AudioId::Cheat), 1);

    Execute(ActionId::DeveloperAddTroops, &At(3, 0));  // nobody's tile: only the sound
    EXPECT_EQ(audio_.Count(Audio::AudioId::Cheat), 2);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
