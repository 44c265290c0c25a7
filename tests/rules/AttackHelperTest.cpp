/*
 * Checks how attacks are offered, gathered and fought out by troops, catapults and ships.
 * MilitaryInfo links the stages: the GetAvailable calls fill it with what a player can send, the
 * Gathering calls narrow it to a request, nearest first, and the Attack calls spend it and return
 * a report. Tests often build by hand the stage they start from, then compare the report with the
 * units and owners left on the tiles. Where a test loops over cases, each fight gets a newly drawn
 * board, so tile references are taken after the drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/AttackFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using Logic::AttackHelper;
using Logic::MilitaryInfo;
using Logic::TileInfo;
using Logic::Tiles::TileTypeId;

// Two barracks four columns apart in the middle row, with grassland around them.
constexpr const char* TwoBarracks = R"(
    G. G. G. G. G. G. G.
    G0 B0 G0 G. G1 B1 G1
    G. G. G. G. G. G. G.
)";

// A row long enough for the range of catapults and ports.
constexpr const char* LongRow = R"(
    G. G. G. G. G. G. G. G. G. G.
    B1 G. G. G. G. G. G. G. G. G.
    G. G. G. G. G. G. G. G. G. G.
)";

// Adds nothing to the fixture and only gives these tests their suite name.
class AttackHelperTest : public AttackFixture {};

// Walks the sources away from a fixed target one column at a time, so the limit shows between
// columns 6 and 7. The distance is asserted first: if the board or the metric changed, the test
// would stop there instead of blaming the range checks.
TEST_F(AttackHelperTest, RangesReachSixButNotSeven) {
    Board(LongRow);
    const TileInfo& target = At(0, 1);
    for (int column = 1; column <= 9; ++column) {
        const TileInfo& source = At(column, 1);
        ASSERT_EQ(Logic::MapGrid::GetDistance(source, target), column);
        EXPECT_EQ(AttackHelper::IsCatapultInRange(source, target), column < 7) << column;
        EXPECT_EQ(AttackHelper::IsPortInRange(source, target), column < 7) << column;
    }
}

// Runs each line-up on its own board and checks the outcome twice, in the report and on the tiles,
// so that the two cannot drift apart. The attacker wins only with a unit left over once the
// defenders are gone; when the last of both sides fall together, the owner keeps the building.
TEST_F(AttackHelperTest, TroopFightsEndAsTheExchangesDecide) {
    struct Case {
        const char* about;
        int attackingGenerals, attackingSoldiers;
        int defendingGenerals, defendingSoldiers;
        bool attackerWins;
        int survivingGenerals, survivingSoldiers;  // of the winner
    };
    // Units fight one after another, and wounds carry over to the next opponent. Take one general
    // and three soldiers against one general and one soldier: the attacking general falls and
    // leaves the defending one at 0.5, the first soldier falls together with that general, and the
    // other two are used up on the defending soldier. Nobody is left, so the defender wins with 0
    // and 0. A fourth soldier would meet no one and take the building, which is the case after it.
    const Case cases[] = {
        {"the second soldier and the defender fall together: the building stays", 0, 2, 0, 1, false, 0, 0},
        {"a third soldier takes the building", 0, 3, 0, 1, true, 0, 1},
        {"a general survives a soldier with health to spare", 1, 0, 0, 1, true, 1, 0},
        {"a soldier does not hurt a general enough", 0, 1, 1, 0, false, 1, 0},
        {"a general falls to a general, which keeps 0.5", 1, 0, 1, 0, false, 1, 0},
        {"two generals and a general fall together", 2, 0, 1, 0, false, 0, 0},
        {"a third general takes the building", 3, 0, 1, 0, true, 1, 0},
        {"generals go first, soldiers follow", 1, 3, 1, 1, false, 0, 0},
        {"the fifth unit finds the building empty", 1, 4, 1, 1, true, 0, 1},
        {"an empty building falls to one soldier", 0, 1, 0, 0, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        Board(TwoBarracks);
        TileInfo& source = At(1, 1);
        TileInfo& target = At(5, 1);
        // The unit kept at home is an extra general. The source therefore ends with 1 general and
        // 0 soldiers in every case, whoever wins, since the picked units either fall or move into
        // the target.
        Units(source, c.attackingGenerals + 1, c.attackingSoldiers);  // one stays at home
        Units(target, c.defendingGenerals, c.defendingSoldiers);
        Derive();

        // The lists say which tile gives how many units, and the counts state the totals
        // separately, so a test that fills one by hand has to fill the other to match. A kind with
        // nobody in it gets no entry at all.
        MilitaryInfo picked;
        if (c.attackingGenerals) picked.Generals.emplace_back(&source, c.attackingGenerals);
        if (c.attackingSoldiers) picked.Soldiers.emplace_back(&source, c.attackingSoldiers);
        picked.GeneralsCount = c.attackingGenerals;
        picked.SoldiersCount = c.attackingSoldiers;
        const auto report = AttackHelper::DoTroopAttack(target, picked);

        ASSERT_TRUE(report);
        EXPECT_EQ(report->Attacker, &Seat(0));
        EXPECT_EQ(report->Defender, &Seat(1));
        EXPECT_EQ(report->Winner, c.attackerWins ? &Seat(0) : &Seat(1));
        EXPECT_EQ(report->AttackingGenerals, c.attackingGenerals);
        EXPECT_EQ(report->AttackingSoldiers, c.attackingSoldiers);
        EXPECT_EQ(report->AttackingCatapults, 0);
        EXPECT_EQ(report->DefendingGenerals, c.defendingGenerals);
        EXPECT_EQ(report->DefendingSoldiers, c.defendingSoldiers);
        EXPECT_EQ(report->AttackLocationX, 5);
        EXPECT_EQ(report->AttackLocationY, 1);
        // The survivor numbers of a case belong to the winner. The loser's generals and soldiers
        // are added up and expected to be 0, because a fight goes on until one side has nobody
        // left.
        if (c.attackerWins) {
            EXPECT_EQ(report->SurvivedAttackingGenerals, c.survivingGenerals);
            EXPECT_EQ(report->SurvivedAttackingSoldiers, c.survivingSoldiers);
            EXPECT_EQ(report->SurvivedDefendingGenerals + report->SurvivedDefendingSoldiers, 0);
            // Captured: the survivors moved in, the one left at home stayed.
            EXPECT_EQ(target.Owner(), &Seat(0));
            EXPECT_EQ(Generals(target), c.survivingGenerals);
            EXPECT_EQ(Soldiers(target), c.survivingSoldiers);
            EXPECT_EQ(Generals(source), 1);
            EXPECT_EQ(Soldiers(source), 0);
        } else {
            EXPECT_EQ(report->SurvivedAttackingGenerals + report->SurvivedAttackingSoldiers, 0);
            EXPECT_EQ(report->SurvivedDefendingGenerals, c.survivingGenerals);
            EXPECT_EQ(report->SurvivedDefendingSoldiers, c.survivingSoldiers);
            EXPECT_EQ(target.Owner(), &Seat(1));
            EXPECT_EQ(Generals(target), c.survivingGenerals);
            EXPECT_EQ(Soldiers(target), c.survivingSoldiers);
            EXPECT_EQ(Generals(source), 1);
            EXPECT_EQ(Soldiers(source), 0);
        }
    }
}

// Separates surviving from moving in: the report counts all survivors of the fight, while the tile
// takes only as many as its capacity allows and the rest remain at their source.
TEST_F(AttackHelperTest, SurvivorsMoveInOnlyWhileTheBuildingHasRoom) {
    Board(TwoBarracks);
    TileInfo& source = At(1, 1);
    TileInfo& target = At(5, 1);
    // Eight soldiers are twice what this barracks holds. With 7 of them sent, 2 fall, 3 fill the
    // target and 2 find no room, so the source ends with 1 + 2 = 3.
    Units(source, 0, 8);
    Units(target, 0, 1);
    target.CurrentLandUnits().Create(UnitTypeId::Archer);  // other units count against the room, and stay
    Derive();

    MilitaryInfo picked;
    picked.Soldiers.emplace_back(&source, 7);
    picked.SoldiersCount = 7;
    const auto report = AttackHelper::DoTroopAttack(target, picked);

    ASSERT_TRUE(report);
    EXPECT_EQ(report->Winner, &Seat(0));
    EXPECT_EQ(report->SurvivedAttackingSoldiers, 5);  // two fell to the defending soldier
    EXPECT_EQ(Soldiers(target), 3);                   // room for four, the archer holds one
    EXPECT_EQ(target.CurrentLandUnits().CountOf(UnitTypeId::Archer), 1);
    EXPECT_EQ(Soldiers(source), 3);  // the one at home and the two that did not fit
}

// A won fight does not always change the owner. Here the target tile turns into grassland, so
// there is nothing to move into, and both attackers are still counted at the source: 3 before and
// 3 after.
TEST_F(AttackHelperTest, ABuildingThatCannotBeCapturedIsRemovedAndTheSurvivorsStayHome) {
    Board(R"(
        G. G. G. G. G. G. G.
        G0 B0 G0 G. G1 H1 G1
        G. G. G. G. G. G. G.
    )");
    TileInfo& source = At(1, 1);
    TileInfo& target = At(5, 1);
    Units(source, 0, 3);
    Derive();

    MilitaryInfo picked;
    picked.Soldiers.emplace_back(&source, 2);
    picked.SoldiersCount = 2;
    const auto report = AttackHelper::DoTroopAttack(target, picked);

    ASSERT_TRUE(report);
    EXPECT_EQ(report->Winner, &Seat(0));
    EXPECT_EQ(report->SurvivedAttackingSoldiers, 2);
    EXPECT_EQ(target.TileType()->Id, TileTypeId::Grassland);
    EXPECT_TRUE(target.CurrentLandUnits().Empty());
    EXPECT_EQ(Soldiers(source), 3);
    // The comparison is with the whole list, so the defeat has to be recorded exactly once and for
    // the defender alone.
    EXPECT_EQ(game_.Defeats, std::vector<Logic::Player*>{&Seat(1)});
}

// Covers two forms of an empty pick: an entry with an amount of 0, which is what gathering leaves
// for a building it does not need, and a MilitaryInfo without entries. Both must give back no
// report and leave units and owner as they were.
TEST_F(AttackHelperTest, NothingPickedMeansNoFightAndNoChange) {
    Board(TwoBarracks);
    Units(At(5, 1), 0, 1);
    Derive();
    MilitaryInfo picked;
    picked.Soldiers.emplace_back(&At(1, 1), 0);
    EXPECT_FALSE(AttackHelper::DoTroopAttack(At(5, 1), picked));
    EXPECT_FALSE(AttackHelper::DoShipAttack(At(5, 1), MilitaryInfo{}));
    EXPECT_EQ(Soldiers(At(5, 1)), 1);
    EXPECT_EQ(At(5, 1).Owner(), &Seat(1));
}

// One unit has to stay in each source, and a soldier is kept in preference to a general. With 3
// generals and 1 soldier all 3 generals are offered; with 3 generals alone only 2 are. A single
// unit is the one that stays, so nothing is offered.
TEST_F(AttackHelperTest, SourcesOfferAllButOneUnit) {
    struct Case {
        const char* about;
        int generals, soldiers;
        int offeredGenerals, offeredSoldiers;
    };
    const Case cases[] = {
        {"a soldier stays: all generals go", 3, 1, 3, 0},  {"without soldiers a general stays", 3, 0, 2, 0},
        {"a soldier stays behind the others", 1, 3, 1, 2}, {"a single unit goes nowhere", 0, 1, 0, 0},
        {"a single general goes nowhere", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        Board(TwoBarracks);
        TileInfo& source = At(1, 1);
        Units(source, c.generals, c.soldiers);
        Derive();
        const MilitaryInfo available = AttackHelper::GetAvailableMilitary(&At(5, 1), &Seat(0));
        EXPECT_EQ(available.GeneralsCount, c.offeredGenerals);
        EXPECT_EQ(available.SoldiersCount, c.offeredSoldiers);
        // The entry is looked at only when generals are expected; for the other cases the counts
        // alone are compared, so the test does not settle whether an empty source is listed with
        // 0.
        if (c.offeredGenerals) {
            ASSERT_EQ(available.Generals.size(), 1u);
            EXPECT_EQ(available.Generals[0], std::make_pair(&source, c.offeredGenerals));
        }
    }
}

// The offer needs both a building in the target's reach list and the asking player as its owner. A
// null target is accepted and gives an empty offer.
TEST_F(AttackHelperTest, OnlyTheAttackersTerritorySourcesWithTwoUnitsOffer) {
    Board(TwoBarracks);
    Units(At(1, 1), 0, 3);
    Derive();
    TileInfo& target = At(5, 1);
    // Asserted before the offers, because a 0 for the wrong seat would prove nothing if Derive had
    // left the reach list empty.
    ASSERT_EQ(target.MilitaryBuildingsCanReachHere, std::vector<TileInfo*>{&At(1, 1)});
    EXPECT_EQ(AttackHelper::GetAvailableMilitary(&target, &Seat(1)).SoldiersCount, 0);  // not its building
    EXPECT_EQ(AttackHelper::GetAvailableMilitary(&target, &Seat(0)).SoldiersCount, 2);
    EXPECT_EQ(AttackHelper::GetAvailableMilitary(nullptr, &Seat(0)).SoldiersCount, 0);
    // Archers count towards the two units a source needs, but never fight.
    Board(TwoBarracks);
    // The source has its two units here, yet the offer is 0: the soldier is the one that stays,
    // and the archer does not take its place.
    Units(At(1, 1), 0, 1);
    At(1, 1).CurrentLandUnits().Create(UnitTypeId::Archer);
    Derive();
    EXPECT_EQ(AttackHelper::GetAvailableMilitary(&At(5, 1), &Seat(0)).SoldiersCount, 0);
}

// Gathering sorts the offers by distance to the target and fills the request from the front.
// Buildings that are not needed stay in the result with an amount of 0, so the list is as long as
// the offer. The totals differ by kind: SoldiersCount repeats the request even when it is 99 or
// -4, while ShipsCount adds up what was really picked.
TEST_F(AttackHelperTest, GatheringTakesTheNearestOffersFirstAndStatesTheRequest) {
    Board(LongRow);
    const TileInfo& target = At(0, 1);
    TileInfo* near = &At(2, 1);
    TileInfo* middle = &At(4, 1);
    TileInfo* alsoMiddle = &At(4, 0);
    TileInfo* far = &At(6, 1);
    ASSERT_EQ(Logic::MapGrid::GetDistance(*alsoMiddle, target), Logic::MapGrid::GetDistance(*middle, target));
    MilitaryInfo available;
    // Offered out of order, with distances 6, 4, 2 and 4. Middle comes before alsoMiddle, and that
    // order must survive the sorting. A request for 6 takes 3 from near, 2 from middle and the
    // last 1 from alsoMiddle.
    available.Soldiers = {{far, 5}, {middle, 2}, {near, 3}, {alsoMiddle, 4}};
    using Picks = std::vector<std::pair<TileInfo*, std::int32_t>>;
    struct Case {
        const char* about;
        int requested;
        Picks picked;
    };
    const Case cases[] = {
        {"nothing requested", 0, {{near, 0}, {middle, 0}, {alsoMiddle, 0}, {far, 0}}},
        {"part of the nearest", 2, {{near, 2}, {middle, 0}, {alsoMiddle, 0}, {far, 0}}},
        {"the nearest exactly", 3, {{near, 3}, {middle, 0}, {alsoMiddle, 0}, {far, 0}}},
        {"equal distances keep the offered order", 6, {{near, 3}, {middle, 2}, {alsoMiddle, 1}, {far, 0}}},
        {"more than offered takes everything", 99, {{near, 3}, {middle, 2}, {alsoMiddle, 4}, {far, 5}}},
        {"a negative request takes nothing", -4, {{near, 0}, {middle, 0}, {alsoMiddle, 0}, {far, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        const MilitaryInfo troops = AttackHelper::DoTroopGathering(target, available, 0, c.requested);
        EXPECT_EQ(troops.Soldiers, c.picked);
        EXPECT_EQ(troops.SoldiersCount, c.requested);  // the request, not what was found
        MilitaryInfo ships;
        // Soldiers and ships are both lists of tile and amount, so the same offers and the same
        // expected picks serve for the fleet.
        ships.Ships = available.Soldiers;
        const MilitaryInfo fleet = AttackHelper::DoShipGathering(target, ships, c.requested);
        EXPECT_EQ(fleet.Ships, c.picked);
        int total = 0;
        for (const auto& pick : c.picked) total += pick.second;
        EXPECT_EQ(fleet.ShipsCount, total);  // ships count what was found
    }
}

// The attacked building sends everyone it has, and the helpers come after it and hold one unit
// back each. Near has one general and two soldiers and gives a general and a soldier; far has two
// generals and gives one.
TEST_F(AttackHelperTest, HelpingBuildingsDefendNearestFirstKeepingOneAtHome) {
    Board(R"(
        G. G. G. G. G. G. G.
        G1 B1 G1 B1 G1 B1 G1
        G. G. G. G. G. G. G.
    )");
    TileInfo& attacked = At(3, 1);
    TileInfo& near = At(1, 1);
    TileInfo& far = At(5, 1);
    Units(attacked, 1, 1);
    Units(near, 1, 2);
    Units(far, 2, 0);
    // Set by hand instead of through Derive, so that the listing order is known: both helpers are
    // two columns away and only their place in this list decides who comes first.
    attacked.MilitaryBuildingsDefendHere = {&far, &near};
    const AttackHelper::TroopQueue queue = AttackHelper::GetDefenderQueue(attacked);
    std::string order;
    for (const auto& unit : queue) {
        order += unit.IsGeneral ? 'g' : 's';
        order += unit.Tile == &attacked ? 'A' : unit.Tile == &near ? 'N' : 'F';
        order += ' ';
    }
    // Equal distances keep the listed order: the far one was listed first.
    ASSERT_EQ(Logic::MapGrid::GetDistance(near, attacked), Logic::MapGrid::GetDistance(far, attacked));
    EXPECT_EQ(order, "gA sA gF gN sN ");
    // The front is a general with health 2 and the back a soldier with health 1; the fights and
    // bombardments in the other tests follow from these values.
    EXPECT_DOUBLE_EQ(queue.front().Health, 2.0);
    EXPECT_DOUBLE_EQ(queue.back().Health, 1.0);
}

// The target itself is empty, so its whole defence is the one soldier that the helper can spare
// out of two. Two attackers fall against him and he falls with the second. The loss must show on
// the helper's tile, which goes from 2 to 1, and the source goes from 5 to 3.
TEST_F(AttackHelperTest, HelpersLoseTheirUnitsInTheFight) {
    Board(R"(
        G. G. G. G. G. G. G.
        G0 B0 G0 G. G1 B1 G1
        G. G. G. G. G1 B1 G1
    )");
    TileInfo& source = At(1, 1);
    TileInfo& target = At(5, 1);
    TileInfo& helper = At(5, 2);
    Units(source, 0, 5);
    Units(helper, 0, 2);
    Derive();
    ASSERT_EQ(target.MilitaryBuildingsDefendHere, std::vector<TileInfo*>{&helper});
    MilitaryInfo picked;
    picked.Soldiers.emplace_back(&source, 2);
    picked.SoldiersCount = 2;
    const auto report = AttackHelper::DoTroopAttack(target, picked);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->DefendingSoldiers, 1);
    EXPECT_EQ(report->Winner, &Seat(1));
    EXPECT_EQ(Soldiers(helper), 1);
    EXPECT_EQ(Soldiers(source), 3);
}

// Each of the four catapults left out fails a single condition, so dropping any one check would
// raise the count above 2. The offer itself is checked only for its size; the order nearest first
// is checked on the gathered lists.
TEST_F(AttackHelperTest, CatapultsInRangeLoadedAndPopulatedAreAvailableNearestFirst) {
    Board(LongRow);
    TileInfo& target = At(0, 1);
    TileInfo& far = Catapult(6, 1, 0);
    TileInfo& near = Catapult(3, 1, 0);
    Catapult(7, 1, 0);                           // out of range
    Catapult(2, 0, 0).SetCatapultLoaded(false);  // not loaded
    Catapult(2, 2, 0).IsPopulated = false;       // nobody to work it
    Catapult(1, 1, 1);                           // another player's
    Derive();
    const MilitaryInfo available = AttackHelper::GetAvailableMilitary(&target, &Seat(0));
    EXPECT_EQ(available.CatapultsCount, 2);
    ASSERT_EQ(available.Catapults.size(), 2u);
    const MilitaryInfo one = AttackHelper::DoCatapultGathering(target, available, 1);
    EXPECT_EQ(one.Catapults, std::vector<TileInfo*>{&near});
    EXPECT_EQ(one.CatapultsCount, 1);
    // Asking for 5 when 2 are there gives a count of 2: like ships and unlike troops, catapults
    // are counted as found.
    const MilitaryInfo all = AttackHelper::DoCatapultGathering(target, available, 5);
    EXPECT_EQ(all.Catapults, (std::vector<TileInfo*>{&near, &far}));
    EXPECT_EQ(all.CatapultsCount, 2);
    EXPECT_EQ(AttackHelper::DoCatapultGathering(target, available, 0).CatapultsCount, 0);
}

// Each shot takes 1 health, generals before soldiers, and one more shot is needed for the building
// once nobody is left in it. Two soldiers need 2 + 1 = 3 shots, so of four catapults one remains.
// One general and one soldier have 3 health together: two shots kill the general and the soldier
// survives.
TEST_F(AttackHelperTest, BombardmentTakesOneShotMoreThanTheDefendersHealth) {
    struct Case {
        const char* about;
        int generals, soldiers, catapults;
        bool destroyed;
        int remaining;
        int survivingGenerals, survivingSoldiers;
    };
    const Case cases[] = {
        {"two soldiers take both shots", 0, 2, 2, false, 0, 0, 0},
        {"the third shot finds nobody", 0, 2, 3, true, 0, 0, 0},
        {"the fourth catapult does not fire", 0, 2, 4, true, 1, 0, 0},
        {"an empty building falls to one", 0, 0, 1, true, 0, 0, 0},
        {"a general needs two shots", 1, 1, 2, false, 0, 0, 1},
        {"one shot is not enough for a general", 1, 0, 1, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        // The record of played sounds would otherwise run on from case to case, and the count of
        // demolitions is expected to be 1 or 0 for the current case alone.
        audio_.Played.clear();
        Board(LongRow);
        TileInfo& target = At(0, 1);
        Units(target, c.generals, c.soldiers);
        MilitaryInfo picked;
        for (int i = 0; i < c.catapults; ++i) picked.Catapults.push_back(&Catapult(1 + i, 2, 0));
        picked.CatapultsCount = c.catapults;
        Derive();

        const auto report = AttackHelper::DoCatapultAttack(target, picked);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Attacker, &Seat(0));
        EXPECT_EQ(report->Defender, &Seat(1));
        EXPECT_EQ(report->AttackingCatapults, c.catapults);
        EXPECT_EQ(report->AttackingSoldiers + report->AttackingGenerals, 0);
        EXPECT_EQ(report->DefendingGenerals, c.generals);
        EXPECT_EQ(report->DefendingSoldiers, c.soldiers);
        EXPECT_EQ(report->Winner, c.destroyed ? &Seat(0) : &Seat(1));
        EXPECT_EQ(report->RemainingAttackingCatapults, c.remaining);
        EXPECT_EQ(report->SurvivedDefendingGenerals, c.survivingGenerals);
        EXPECT_EQ(report->SurvivedDefendingSoldiers, c.survivingSoldiers);
        EXPECT_EQ(report->SurvivedAttackingSoldiers + report->SurvivedAttackingGenerals, 0);
        // A successful bombardment can end with catapults that did not fire, as the case with 1
        // remaining shows, so only a failed one proves that every catapult was used.
        if (!c.destroyed) {
            int loaded = 0;
            for (const TileInfo* catapult : picked.Catapults) loaded += catapult->CatapultLoaded();
            EXPECT_EQ(loaded, 0);  // every catapult fired
        }
        EXPECT_EQ(target.TileType()->Id, c.destroyed ? TileTypeId::Grassland : TileTypeId::Barracks);
        EXPECT_EQ(audio_.Count(Audio::AudioId::DemolishBuilding), c.destroyed ? 1 : 0);
        EXPECT_EQ(Generals(target), c.destroyed ? 0 : c.survivingGenerals);
        EXPECT_EQ(Soldiers(target), c.destroyed ? 0 : c.survivingSoldiers);
    }
}

// A bay of water between the port at the west and a barracks on the east shore.
constexpr const char* Bay = R"(
    G. W. W. W. W. G.
    O0 W. W. W. W. B1
    G. W. W. W. W. G.
)";

// Ships need water that joins the port to the shore of the target. All 3 ships are offered, as a
// port does not have to keep one back the way a land source keeps a unit.
TEST_F(AttackHelperTest, PortsWithWarshipsOnTheLandingWaterAreAvailable) {
    Board(Bay);
    TileInfo& port = At(0, 1);
    Ships(port, 3);
    Derive();
    const MilitaryInfo available = AttackHelper::GetAvailableShips(&At(5, 1), &Seat(0));
    EXPECT_EQ(available.ShipsCount, 3);
    EXPECT_EQ(available.Ships, (std::vector<std::pair<TileInfo*, std::int32_t>>{{&port, 3}}));
    EXPECT_EQ(AttackHelper::GetAvailableShips(&At(5, 1), &Seat(1)).ShipsCount, 0);  // no ports

    // A lake of its own lands nowhere near the target.
    Board(R"(
        W. G. G. W. W. G.
        O0 G. G. W. W. B1
        G. G. G. W. W. G.
    )");
    Ships(At(0, 1), 3);
    Derive();
    EXPECT_EQ(AttackHelper::GetAvailableShips(&At(5, 1), &Seat(0)).ShipsCount, 0);
}

// Each ship carries four soldiers, and these do the fighting. A ship is gone when all of its
// soldiers have fallen, and also when they have landed, so the ships in the report can be more
// than those left in the port: the report counts them before the landing uses any up.
TEST_F(AttackHelperTest, LandingsFightFromTheShipsAndFillTheBuilding) {
    struct Case {
        const char* about;
        int ships, defendingGenerals;
        bool attackerWins;
        int survivors;       // of the winner: landing soldiers or defending generals
        int remainingShips;  // in the report
        int soldiersOnTarget, shipsInPort;
    };
    // Two ships bring 8 soldiers against two generals, who cost three each, 6 in all. The first
    // ship's four are among them, and the second ship keeps 2, lands them and is used up: 1 ship
    // in the report, 0 in port. One ship alone brings 4: three fall on the first general, the
    // fourth on the second, who survives.
    const Case cases[] = {
        // Four fit: the first ship's soldiers land and use it up, the other two stay in port.
        {"three ships against an empty building", 3, 0, true, 12, 3, 4, 2},
        // Each general takes three hits; every soldier falls at its first exchange with a general.
        {"the first ship sinks, the second lands its last two", 2, 2, true, 2, 1, 2, 0},
        {"a lost landing leaves no ship", 1, 2, false, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.about);
        Board(Bay);
        TileInfo& port = At(0, 1);
        TileInfo& target = At(5, 1);
        Ships(port, c.ships);
        Units(target, c.defendingGenerals, 0);
        Derive();
        MilitaryInfo picked;
        picked.Ships.emplace_back(&port, c.ships);
        picked.ShipsCount = c.ships;
        const auto report = AttackHelper::DoShipAttack(target, picked);

        ASSERT_TRUE(report);
        EXPECT_EQ(report->Attacker, &Seat(0));
        EXPECT_EQ(report->Winner, c.attackerWins ? &Seat(0) : &Seat(1));
        EXPECT_EQ(report->AttackingShips, c.ships);
        EXPECT_EQ(report->AttackingSoldiers, 4 * c.ships);
        EXPECT_EQ(report->AttackingGenerals + report->AttackingCatapults, 0);
        EXPECT_EQ(report->DefendingGenerals, c.defendingGenerals);
        // The number of survivors is read from the winner's side, soldiers for a landing that
        // succeeds and generals for a defence that holds.
        EXPECT_EQ(c.attackerWins ? report->SurvivedAttackingSoldiers : report->SurvivedDefendingGenerals,
                  c.survivors);
        EXPECT_EQ(report->RemainingAttackingShips, c.remainingShips);
        EXPECT_EQ(target.Owner(), c.attackerWins ? &Seat(0) : &Seat(1));
        EXPECT_EQ(Soldiers(target), c.soldiersOnTarget);
        EXPECT_EQ(Warships(port), c.shipsInPort);
    }
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
