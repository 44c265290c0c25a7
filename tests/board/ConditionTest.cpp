/*
 * Checks how a condition turns a fact about a tile into yes or no under its category, and how a
 * TileContext fetches facts and keeps them. A case sets up a SmallBoard and the fakes, then builds
 * a context for the centre tile and a player, and asks either the condition or the context itself.
 * The fakes are not handed to the context, so they have to be alive while it is asked. Changes to
 * the board belong before the first question, because a context holds on to its first answer.
 */
#include "board/Condition.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "board/CatalogueFixture.h"
#include "board/TileContext.h"
#include "fixtures/conditions/SmallBoard.h"

namespace Tremvoll::Kestrune::Logic::Tiles {
namespace {

using Assets::Scripts::Logic::Units::UnitTypeId;
using Research::TechnologyId;
using Testing::SmallBoard;

// The stand-ins a row may set up besides the board.
struct Scene {
    // The members are references to the locals of one loop pass, so what a row changes here is
    // what the condition is evaluated with, and a Scene must not outlive that pass.
    SmallBoard& board;
    Testing::FakeGridQueries& grid;
    Testing::FakeInfiltration& infiltration;
    // Empty unless a row emplaces a game. Just the two biome rows do; the others run without one.
    std::optional<Testing::BiomeGame>& game;
    Condition& condition;
    // The same tile that the contexts of the table test are built for.
    TileInfo& tile() const { return board.Center(); }
};

// One row of the table: setUp changes a fresh scene, and fact is the bare truth that must come out
// of it. The answers expected under the categories are derived from fact, so a row doesn't state
// them.
struct FactCase {
    const char* about;
    ConditionType type;
    std::function<void(Scene&)> setUp;
    bool fact;
};

// Adds nothing of its own; it brings the private catalogue copy and the provider resets, so that
// no case sees catalogue data loaded by another.
class ConditionTest : public CatalogueFixture {};

// Runs each row under the four categories and one value outside them, so a new condition type
// needs just its rows: one where the fact holds and one where it doesn't.
TEST_F(ConditionTest, EveryFactUnderEveryCategory) {
    // Rows capture this helper by reference, which is sound because the table and the helper both
    // last until the end of the test body.
    const auto soldiers = [](TileInfo& t, int n) {
        for (int i = 0; i < n; ++i) t.CurrentLandUnits().Create(UnitTypeId::Soldier);
    };
    // Rows with an empty setUp rely on the board as SmallBoard builds it: the centre has grassland
    // next to it, no water, no order to produce and no units with spare room. Changing that
    // starting board changes their facts.
    const FactCase cases[] = {
        {"no technology named", ConditionType::HasResearched, [](Scene&) {}, true},
        {"technology not researched", ConditionType::HasResearched,
         [](Scene& s) { s.condition.Research = TechnologyId::Agriculture; }, false},
        {"technology researched", ConditionType::HasResearched,
         [](Scene& s) {
             // Both halves are needed: the condition names the technology, and the player given to
             // the context has it. The row above leaves out the second half and comes out false.
             s.condition.Research = TechnologyId::Agriculture;
             s.board.Me.Researched.Set(TechnologyId::Agriculture, true);
         },
         true},
        {"the game's biome", ConditionType::HasBiome,
         [](Scene& s) {
             // The biome is read from the running game and not from the tile, so a game has to
             // exist before the condition is evaluated.
             s.game.emplace(Biome::Ice);
             s.condition.Biome = Biome::Ice;
         },
         true},
        {"another biome", ConditionType::HasBiome,
         [](Scene& s) {
             s.game.emplace(Biome::Volcanic);
             s.condition.Biome = Biome::Ice;
         },
         false},
        {"water next door", ConditionType::HasWaterNeighbor,
         [](Scene& s) { s.board.Neighbor(5).SetTileType(&s.board.Water); }, true},
        {"water two tiles away", ConditionType::HasWaterNeighbor,
         [](Scene& s) { s.board.At(0, 2).SetTileType(&s.board.Water); }, false},
        {"the tile itself is water", ConditionType::HasWaterNeighbor,
         [](Scene& s) { s.tile().SetTileType(&s.board.Water); }, false},
        {"grassland next door", ConditionType::HasGrasslandNeighbor, [](Scene&) {}, true},
        {"forest all round", ConditionType::HasGrasslandNeighbor,
         [](Scene& s) { s.board.SetNeighbors(s.board.Forest); }, false},
        {"populated fisherman", ConditionType::HasActiveFishermanNeighbor,
         [](Scene& s) {
             s.board.Neighbor(2).SetTileType(&s.board.Fisherman);
             s.board.Neighbor(2).IsPopulated = true;
         },
         true},
        {"unpopulated fisherman", ConditionType::HasActiveFishermanNeighbor,
         [](Scene& s) { s.board.Neighbor(2).SetTileType(&s.board.Fisherman); }, false},
        {"populated farm", ConditionType::HasActiveFarmNeighbor,
         [](Scene& s) {
             s.board.Neighbor(1).SetTileType(&s.board.Farm);
             s.board.Neighbor(1).IsPopulated = true;
         },
         true},
        {"populated large farm", ConditionType::HasActiveFarmNeighbor,
         [](Scene& s) {
             // Same set-up as the populated farm but with the other type: a large farm does not
             // count as a farm here.
             s.board.Neighbor(1).SetTileType(&s.board.LargeFarm);
             s.board.Neighbor(1).IsPopulated = true;
         },
         false},
        {"unpopulated farm", ConditionType::HasActiveFarmNeighbor,
         [](Scene& s) { s.board.Neighbor(1).SetTileType(&s.board.Farm); }, false},
        {"a landing offered", ConditionType::HasExpeditionDirections,
         [](Scene& s) { s.grid.Landings = {&s.board.At(0, 0)}; }, true},
        {"no landing offered", ConditionType::HasExpeditionDirections, [](Scene&) {}, false},
        {"an expedition of the player in reach", ConditionType::CanBeReachedByExpedition,
         [](Scene& s) {
             s.grid.ReachingPlayer = &s.board.Me;
             s.grid.InReach = {&s.board.At(0, 0)};
         },
         true},
        {"only another player's expedition in reach", ConditionType::CanBeReachedByExpedition,
         [](Scene& s) {
             // A tile is in reach, but for the other player. The fact belongs to the context's
             // player, so a filled list alone is not enough.
             s.grid.ReachingPlayer = &s.board.Other;
             s.grid.InReach = {&s.board.At(0, 0)};
         },
         false},
        {"a barracks next door", ConditionType::HasTerritoryNeighbor,
         [](Scene& s) { s.board.Neighbor(4).SetTileType(&s.board.Barracks); }, true},
        {"a farm next door", ConditionType::HasTerritoryNeighbor,
         [](Scene& s) { s.board.Neighbor(4).SetTileType(&s.board.Farm); }, false},
        {"producing", ConditionType::IsProducing, [](Scene& s) { s.tile().IsProducing = true; }, true},
        {"not producing", ConditionType::IsProducing, [](Scene&) {}, false},
        {"paused", ConditionType::IsProductionPaused, [](Scene& s) { s.tile().SetIsProductionPaused(true); },
         true},
        {"not paused", ConditionType::IsProductionPaused, [](Scene&) {}, false},
        {"a soldier", ConditionType::HasSoldiers, [&](Scene& s) { soldiers(s.tile(), 1); }, true},
        {"only a general", ConditionType::HasSoldiers,
         [](Scene& s) { s.tile().CurrentLandUnits().Create(UnitTypeId::General); }, false},
        {"two of three places taken", ConditionType::HasSpareLandUnitCapacity,
         [&](Scene& s) {
             // The barracks holds three land units. One soldier and one general make two, and 2 <
             // 3 leaves a place.
             s.tile().SetTileType(&s.board.Barracks);
             soldiers(s.tile(), 1);
             s.tile().CurrentLandUnits().Create(UnitTypeId::General);  // any unit takes a place
         },
         true},
        {"three soldiers, three places", ConditionType::HasSpareLandUnitCapacity,
         [&](Scene& s) {
             // Three of three is full: the count must be below the capacity, not equal to it.
             s.tile().SetTileType(&s.board.Barracks);
             soldiers(s.tile(), 3);
         },
         false},
        {"a type without capacity", ConditionType::HasSpareLandUnitCapacity, [](Scene&) {}, false},
        {"the troop order asked for", ConditionType::SoldiersDistribution,
         [](Scene& s) {
             // The order is set on the tile and named in the condition; the fact is that the two
             // agree. The next row keeps the condition and changes the tile.
             s.tile().SetSoldiersDistribution(SoldiersDistribution::Rally);
             s.condition.SoldiersDistribution = SoldiersDistribution::Rally;
         },
         true},
        {"another troop order", ConditionType::SoldiersDistribution,
         [](Scene& s) {
             s.tile().SetSoldiersDistribution(SoldiersDistribution::Withdraw);
             s.condition.SoldiersDistribution = SoldiersDistribution::Rally;
         },
         false},
        {"recruiting", ConditionType::IsRecruitingSoldier,
         [](Scene& s) { s.tile().SetIsRecruitingSoldier(true); }, true},
        {"recruiting once is not repeated", ConditionType::IsRecruitingSoldierRepeated,
         [](Scene& s) { s.tile().SetIsRecruitingSoldier(true); }, false},
        {"recruiting repeatedly", ConditionType::IsRecruitingSoldierRepeated,
         [](Scene& s) { s.tile().SetIsRecruitingSoldierRepeated(true); }, true},
        {"promoting", ConditionType::IsPromotingSoldier,
         [](Scene& s) { s.tile().SetIsPromotingSoldier(true); }, true},
        {"not promoting", ConditionType::IsPromotingSoldier, [](Scene&) {}, false},
        {"promoting repeatedly", ConditionType::IsPromotingSoldierRepeated,
         [](Scene& s) { s.tile().SetIsPromotingSoldierRepeated(true); }, true},
        {"not promoting repeatedly", ConditionType::IsPromotingSoldierRepeated, [](Scene&) {}, false},
        {"one ship, two berths", ConditionType::HasSpareShipCapacity,
         [](Scene& s) {
             // The port has two berths: one ship leaves 1 < 2, while the two ships of the next row
             // fill it.
             s.tile().SetTileType(&s.board.Port);
             s.tile().CurrentNavalUnits().Create(UnitTypeId::Warship);
         },
         true},
        {"two ships, two berths", ConditionType::HasSpareShipCapacity,
         [](Scene& s) {
             s.tile().SetTileType(&s.board.Port);
             s.tile().CurrentNavalUnits().Create(UnitTypeId::Warship);
             s.tile().CurrentNavalUnits().Create(UnitTypeId::Warship);
         },
         false},
        {"building a ship", ConditionType::IsBuildingShip, [](Scene& s) { s.tile().SetIsBuildingShip(true); },
         true},
        {"not building a ship", ConditionType::IsBuildingShip, [](Scene&) {}, false},
        {"catapult loaded", ConditionType::IsCatapultLoaded,
         [](Scene& s) { s.tile().SetCatapultLoaded(true); }, true},
        {"loading is not loaded", ConditionType::IsCatapultLoaded,
         [](Scene& s) { s.tile().SetIsLoadingCatapult(true); }, false},
        {"loading the catapult", ConditionType::IsLoadingCatapult,
         [](Scene& s) { s.tile().SetIsLoadingCatapult(true); }, true},
        {"not loading the catapult", ConditionType::IsLoadingCatapult, [](Scene&) {}, false},
        {"loading repeatedly", ConditionType::IsLoadingCatapultRepeated,
         [](Scene& s) { s.tile().SetIsLoadingCatapultRepeated(true); }, true},
        {"not loading repeatedly", ConditionType::IsLoadingCatapultRepeated, [](Scene&) {}, false},
        {"a type outside the table", static_cast<ConditionType>(999), [](Scene&) {}, false},
    };

    // Everything is built anew for each row, so a unit, owner or landing from one row can't leak
    // into the next.
    for (const auto& c : cases) {
        SmallBoard board;
        Testing::FakeGridQueries grid;
        Testing::FakeInfiltration infiltration;
        std::optional<Testing::BiomeGame> game;
        Condition condition;
        condition.Type = c.type;
        // The type is already set when setUp runs, so a row adds just the parameter its type
        // needs, such as Research or Biome.
        Scene scene{board, grid, infiltration, game, condition};
        c.setUp(scene);

        struct Expect {
            ConditionCategory category;
            bool satisfied;
        };
        // With a true fact the five answers are yes, yes, no, no, no; with a false one yes, no,
        // yes, no, no. The row with type 999 has a false fact, so an unknown type is satisfied
        // under IfNot.
        const Expect expectations[] = {
            {ConditionCategory::Always, true},          {ConditionCategory::If, c.fact},
            {ConditionCategory::IfNot, !c.fact},        {ConditionCategory::Never, false},
            {static_cast<ConditionCategory>(5), false},  // a category outside the table fails
        };
        for (const auto& e : expectations) {
            condition.Category = e.category;
            // A new context for each category, since a shared one would answer the later
            // categories from the fact kept by the first.
            TileContext context(board.Center(), &board.Me);
            EXPECT_EQ(condition.IsSatisfied(context), e.satisfied)
                << c.about << " under " << EnumName(e.category).value_or("another category");
        }
    }
}

// The fake's counter shows whether the fact was fetched: Always and Never are settled by the
// category alone and must not cost a grid query.
TEST_F(ConditionTest, OnlyIfAndIfNotAskForTheFact) {
    SmallBoard board;
    Testing::FakeGridQueries grid;
    for (auto category : {ConditionCategory::Always, ConditionCategory::Never}) {
        Condition condition{category, ConditionType::HasExpeditionDirections};
        TileContext context(board.Center(), &board.Me);
        // The result is dropped on purpose; the table test covers it, and here the counter
        // matters.
        condition.IsSatisfied(context);
    }
    EXPECT_EQ(grid.Asked, 0);
    Condition condition{ConditionCategory::IfNot, ConditionType::HasExpeditionDirections};
    TileContext context(board.Center(), &board.Me);
    // No landings are set, so the fact is false and IfNot turns it into yes, after the one query
    // counted below.
    EXPECT_TRUE(condition.IsSatisfied(context));
    EXPECT_EQ(grid.Asked, 1);
}

// A context may be built with a null player. None stands for no requirement and still counts as
// researched, while a real technology must give false without looking into the player.
TEST_F(ConditionTest, WithoutAPlayerNoTechnologyCountsAsResearched) {
    SmallBoard board;
    TileContext context(board.Center(), nullptr);
    EXPECT_TRUE(context.HasResearched(TechnologyId::None));
    EXPECT_FALSE(context.HasResearched(TechnologyId::Agriculture));
}

// Each block asks once, changes the board behind the context's back and asks again: the second
// answer must be the first one, even where the tile now says otherwise.
TEST_F(ConditionTest, AContextKeepsTheFirstAnswerOfEachFact) {
    SmallBoard board;
    Testing::FakeGridQueries grid;
    TileInfo& tile = board.Center();
    TileContext context(tile, &board.Me);

    EXPECT_FALSE(context.IsProducing());
    tile.IsProducing = true;
    EXPECT_FALSE(context.IsProducing());

    EXPECT_FALSE(context.HasWaterNeighbor());
    board.SetNeighbors(board.Water);
    EXPECT_FALSE(context.HasWaterNeighbor());

    // The kept order also serves the comparing question: the tile says Rally by then, yet the
    // context still matches Keep.
    EXPECT_EQ(context.SoldiersDistribution(), SoldiersDistribution::Keep);
    tile.SetSoldiersDistribution(SoldiersDistribution::Rally);
    EXPECT_TRUE(context.HasSoldiersDistribution(SoldiersDistribution::Keep));

    grid.Landings = {&board.At(0, 0)};
    EXPECT_TRUE(context.HasExpeditionDirections());
    grid.Landings.clear();
    // The condition asks through the same context, so it gets the kept yes although the landings
    // are gone. The count of 1 covers both questions.
    const Condition asked{ConditionCategory::If, ConditionType::HasExpeditionDirections};
    EXPECT_TRUE(asked.IsSatisfied(context));
    EXPECT_EQ(grid.Asked, 1);

    TileContext fresh(tile, &board.Me);  // a new evaluation sees the tile as it is now
    EXPECT_TRUE(fresh.IsProducing());
    EXPECT_TRUE(fresh.HasWaterNeighbor());
    EXPECT_EQ(fresh.SoldiersDistribution(), SoldiersDistribution::Rally);
    EXPECT_FALSE(fresh.HasExpeditionDirections());
}

// The fact needs at least one target that the context's player has not seen. With targets 0 and 1
// and only 0 seen, tile 1 is left and the answer is yes; an empty target list gives no.
TEST_F(ConditionTest, InfiltrationNeedsATargetThePlayerCannotSeeYet) {
    struct Case {
        const char* about;
        std::vector<int> targets;  // columns of row 0
        std::vector<int> visible;
        bool infiltratable;
    };
    const Case cases[] = {
        {"nothing to reveal", {}, {}, false},
        {"every target seen already", {0, 1}, {0, 1}, false},
        {"one target still hidden", {0, 1}, {0}, true},
    };
    for (const auto& c : cases) {
        SmallBoard board;
        Testing::FakeInfiltration infiltration;
        for (int column : c.targets) infiltration.Targets.push_back(&board.At(column, 0));
        for (int column : c.visible) board.At(column, 0).SetVisibility(&board.Me);
        TileContext context(board.Center(), &board.Me);
        EXPECT_EQ(context.HasInfiltratableNeighbors(), c.infiltratable) << c.about;
        // Asked twice on purpose: together with the count of 1 this shows that a no is kept as
        // well as a yes. A context that took false for "not asked yet" would query again and reach
        // 2.
        EXPECT_EQ(context.HasInfiltratableNeighbors(), c.infiltratable) << c.about;
        EXPECT_EQ(infiltration.Asked, 1) << c.about;
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::Tiles
