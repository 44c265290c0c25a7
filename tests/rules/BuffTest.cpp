/*
 * Checks when a buff is offered, which one is drawn, and what each kind gives to a player.
 * BuffManager takes its time and its random numbers from functions that the fixture sets, so Pass
 * moves the clock and Draws fixes the choices. A buff is asked whether it is Available, then
 * Prepare settles amounts or targets, and Grant applies them; the tests read the buff's fields
 * between the last two. The final test uses a started game instead, because it compares the gift
 * with a real construction step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <typeinfo>
#include <vector>

#include "rules/ActionHelper.h"
#include "rules/ActionProvider.h"
#include "rules/AttackFixture.h"
#include "rules/BuffManager.h"
#include "rules/CampaignGameType.h"
#include "rules/Game.h"
#include "rules/GameFlowFixture.h"

namespace Tremvoll::Kestrune::Testing {
namespace {

using namespace Logic::Buffs;
using Logic::ResourcesAmount;
using Logic::TileInfo;
using Logic::Research::TechnologyId;
using std::chrono::seconds;

// A clock the test moves, and generators that give a fixed sequence.
class BuffTest : public AttackFixture {
  protected:
    // The order matters: the clock and the generators have to be in place before Reset, so that
    // the waiting time starts on the clock of the test and not on another one. RegisterState
    // follows the first call of Current, because that call registers the engine's own state.
    void SetUp() override {
        AttackFixture::SetUp();
        // The game type is asked of the turn engine's instance, which registers itself when first made.
        Logic::Game::Current();
        Logic::Game::RegisterState(&State());
        BuffManager::SetClock([this] { return now_; });
        // All generators made here draw from the one list in the fixture, oldest number first,
        // even if Draws is called after they were made. When the list is used up they give 0, so a
        // test that does not care about chance needs no draws.
        BuffManager::SetGeneratorFactory([this] { return [this] { return draws_.empty() ? 0 : Take(); }; });
        BuffManager::Reset();
    }
    // Both functions hold a pointer to this fixture, while BuffManager keeps them beyond a single
    // test, so they are taken out before the fixture goes away.
    void TearDown() override {
        BuffManager::SetClock(nullptr);
        BuffManager::SetGeneratorFactory(nullptr);
        Logic::Game::Reset();
        AttackFixture::TearDown();
    }

    void Pass(seconds time) { now_ += time; }
    void Draws(std::vector<std::int32_t> draws) { draws_ = std::move(draws); }

    // A player that lacks nothing: every resource produced, none lost.
    static void Provided(Logic::Player& player) {
        // A resource counts as missing when its production is 0 or its gain is negative, so a
        // production of 1 with a gain of exactly 0 is just enough to lack nothing.
        player.ResourcesProduction = {1, 1, 1, 1};
        player.SetResourcesGain({0, 0, 0, 0});
    }

    // The start value has no meaning of its own; the tests depend only on the time added to it.
    std::chrono::steady_clock::time_point now_{seconds(1000)};
    std::vector<std::int32_t> draws_;

  private:
    // Removes the number it returns. The list must not be empty, which the generator checks before
    // calling.
    std::int32_t Take() {
        const std::int32_t next = draws_.front();
        draws_.erase(draws_.begin());
        return next;
    }
};

// The time has passed before the first question, so only the rounds hold the offer back. Rounds 1
// to 4 are four new rounds and round 5 is the fifth. Asking again about a round already asked
// about gives false even when an offer is due.
TEST_F(BuffTest, AnOfferIsDueAtTheFifthNewRoundOnceNinetySecondsHavePassed) {
    Pass(seconds(90));
    EXPECT_FALSE(BuffManager::ShouldOfferBuff(1));
    EXPECT_FALSE(BuffManager::ShouldOfferBuff(1));  // asked twice in a round, counted once
    EXPECT_FALSE(BuffManager::ShouldOfferBuff(2));
    EXPECT_FALSE(BuffManager::ShouldOfferBuff(3));
    EXPECT_FALSE(BuffManager::ShouldOfferBuff(4));
    EXPECT_TRUE(BuffManager::ShouldOfferBuff(5));
    EXPECT_FALSE(BuffManager::ShouldOfferBuff(5));  // the same round again
    EXPECT_TRUE(BuffManager::ShouldOfferBuff(6));   // due until it is answered
    BuffManager::Reset();
    EXPECT_FALSE(BuffManager::ShouldOfferBuff(6));  // a reset forgets the round as well
}

// Here the rounds are complete and the time is short: 89 seconds are refused and 90 are enough.
// The last question has to name a new round, 7, because a second question about round 6 would be
// refused whatever the clock says.
TEST_F(BuffTest, AnOfferWaitsForTheTimeAsWellAsTheRounds) {
    for (int round = 1; round <= 5; ++round) EXPECT_FALSE(BuffManager::ShouldOfferBuff(round));
    Pass(seconds(89));
    EXPECT_FALSE(BuffManager::ShouldOfferBuff(6));
    Pass(seconds(1));
    EXPECT_TRUE(BuffManager::ShouldOfferBuff(7));
}

// The draw is compared with the running sum of the weights, which are 30, 30, 15, 20, 5 and 10, or
// 110 in total. The table takes the first and last draw of each share: 60 to 74 is the third buff,
// 75 starts the fourth. A draw of 219 leaves 109 after the modulo and lands on the last one.
TEST_F(BuffTest, TheWeightedChoiceWalksTheBlessingsInTheirOrder) {
    struct Case {
        std::int32_t draw;
        const std::type_info& chosen;
    };
    const Case cases[] = {
        {0, typeid(AdditionalConstructionProgressBuff)},
        {29, typeid(AdditionalConstructionProgressBuff)},
        {30, typeid(AdditionalResourceProductionBuff)},
        {59, typeid(AdditionalResourceProductionBuff)},
        {60, typeid(GainMissingResourcesBuff)},
        {74, typeid(GainMissingResourcesBuff)},
        {75, typeid(GainTroopsBuff)},
        {94, typeid(GainTroopsBuff)},
        {95, typeid(GainTroopPromotionsBuff)},
        {99, typeid(GainTroopPromotionsBuff)},
        {100, typeid(GainResearchBuff)},
        {109, typeid(GainResearchBuff)},
        {110, typeid(AdditionalConstructionProgressBuff)},  // the draw is taken modulo the total
        {219, typeid(GainResearchBuff)},
    };
    for (const Case& c : cases) {
        std::vector<BuffManager::WeightedBuff> pairs;
        for (auto& buff : BuffManager::GetAllBuffs()) {
            const std::int32_t weight = buff->Frequency();
            pairs.emplace_back(weight, std::move(buff));
        }
        Draws({c.draw});
        const std::unique_ptr<Buff> chosen = BuffManager::GetRandom(std::move(pairs));
        ASSERT_TRUE(chosen);
        // typeid gives the derived class here because it is applied to a reference to the object,
        // not to the pointer that holds it.
        const Buff& buff = *chosen;
        EXPECT_EQ(typeid(buff), c.chosen) << c.draw;
    }
}

// Closes the other ways one by one: the board has no buildings to man and no construction site, no
// resource is missing, and all technologies are researched. With a single candidate left, any draw
// must lead to it.
TEST_F(BuffTest, APlayerWhoLacksNothingCanOnlyBeOfferedProduction) {
    Board("G0 G0\nG0 G0");
    Logic::Player& player = Seat(0);
    Provided(player);
    player.Researched = Logic::Player::GetResearchDictionary();
    for (auto& [id, researched] : player.Researched) researched = true;
    for (const auto& buff : BuffManager::GetAllBuffs()) {
        const auto& object = *buff;
        const auto& kind = typeid(object);
        EXPECT_EQ(buff->Available(player), kind == typeid(AdditionalResourceProductionBuff)) << kind.name();
    }
    player.ResourcesProduction = {3, 2, 1, 4};
    for (std::int32_t draw : {0, 57, 109}) {
        Draws({draw});
        // GetBuff returns a buff that is already prepared: its amounts equal the player's
        // production of 3, 2, 1 and 4 without a call of Prepare here. Granting adds them once, so
        // 10 food become 13.
        const std::unique_ptr<Buff> buff = BuffManager::GetBuff(player);
        const Buff& chosen = *buff;
        ASSERT_EQ(typeid(chosen), typeid(AdditionalResourceProductionBuff));
        EXPECT_EQ(buff->ResourcesAmount, (ResourcesAmount{3, 2, 1, 4}));
        player.SetResourcesAmount({10, 10, 10, 10});
        buff->Grant(player);
        EXPECT_EQ(player.ResourcesAmount(), (ResourcesAmount{13, 12, 11, 14}));
    }
}

// The gift is 20 in total, either for one resource or split between two. A draw is an index into
// the resources still to choose from, and a chosen one leaves the list.
TEST_F(BuffTest, MissingResourcesGiveTwentyOfTheOnlyOneOrTenEachOfTwo) {
    Logic::Player player;
    Provided(player);
    player.SetResourcesGain({-1, 0, 0, 0});
    using Logic::ResourceId;
    EXPECT_EQ(GainMissingResourcesBuff::GetResources(player), std::vector<ResourceId>{ResourceId::Food});
    GainMissingResourcesBuff only;
    only.Prepare(player);
    EXPECT_EQ(only.ResourcesAmount, (ResourcesAmount{20, 0, 0, 0}));

    // Stone is lost and gold never made: food, wood, stone, gold order.
    player.SetResourcesGain({0, 0, -2, 0});
    player.ResourcesProduction = {1, 1, 1, 0};
    EXPECT_EQ(GainMissingResourcesBuff::GetResources(player),
              (std::vector<ResourceId>{ResourceId::Stone, ResourceId::Gold}));
    GainMissingResourcesBuff two;
    Draws({1, 0});  // gold first, then the stone that is left
    two.Prepare(player);
    EXPECT_EQ(two.ResourcesAmount, (ResourcesAmount{0, 0, 10, 10}));
    player.SetResourcesAmount({0, 0, 5, 5});
    two.Grant(player);
    EXPECT_EQ(player.ResourcesAmount(), (ResourcesAmount{0, 0, 15, 15}));

    Provided(player);
    EXPECT_FALSE(GainMissingResourcesBuff().Available(player));
}

// The number is worked out from all five barracks, (5 + 1) / 2 = 3, and only then are those
// without room left out. One building has a free place, so a single soldier arrives although
// SoldiersCount says 3.
TEST_F(BuffTest, TroopsGoToHalfTheBuildingsCountedButOnlyWhereThereIsRoom) {
    Board("B0 B0 B0 B0 B0 G0");
    for (int column = 0; column < 5; ++column) Units(At(column, 0), 0, column == 3 ? 3 : 4);
    GainTroopsBuff buff;
    ASSERT_TRUE(buff.Available(Seat(0)));
    buff.Prepare(Seat(0));
    EXPECT_EQ(buff.SoldiersCount, 3);  // half of five, rounded up
    EXPECT_EQ(buff.TargetBuildings, std::vector<TileInfo*>{&At(3, 0)});
    buff.Grant(Seat(0));
    EXPECT_EQ(Soldiers(At(3, 0)), 4);
    EXPECT_FALSE(GainTroopsBuff().Available(Seat(0)));  // all full now
}

// One general is given for four buildings, so the order among them decides everything. The
// rallying one stands third, behind a withdrawing one and one left at its default, and must still
// be chosen. A promotion replaces a soldier, so the building ends with 1 general and 0 soldiers.
TEST_F(BuffTest, PromotionsGoToRallyingBuildingsFirst) {
    Board("B0 B0 B0 B0");
    for (int column = 0; column < 4; ++column) Units(At(column, 0), 0, 1);
    At(0, 0).SetSoldiersDistribution(Logic::SoldiersDistribution::Withdraw);
    At(2, 0).SetSoldiersDistribution(Logic::SoldiersDistribution::Rally);
    GainTroopPromotionsBuff buff;
    ASSERT_TRUE(buff.Available(Seat(0)));
    buff.Prepare(Seat(0));
    EXPECT_EQ(buff.GeneralsCount, 1);  // a quarter of four
    EXPECT_EQ(buff.TargetBuildings, std::vector<TileInfo*>{&At(2, 0)});
    buff.Grant(Seat(0));
    EXPECT_EQ(Generals(At(2, 0)), 1);
    EXPECT_EQ(Soldiers(At(2, 0)), 0);

    // Without a soldier anywhere there is nothing to promote.
    Board("B0 B0");
    Units(At(0, 0), 2, 0);
    EXPECT_FALSE(GainTroopPromotionsBuff().Available(Seat(0)));
}

// Work left on a tile makes it a site, and its owner decides who can get the buff: the same tile
// counts for seat 1 and not for seat 0.
TEST_F(BuffTest, ConstructionProgressNeedsASiteOfThePlayer) {
    Board("G0 G1");
    EXPECT_FALSE(AdditionalConstructionProgressBuff().Available(Seat(0)));
    At(1, 0).SetRemainingWork(Decimal(5, 1));
    EXPECT_FALSE(AdditionalConstructionProgressBuff().Available(Seat(0)));
    EXPECT_TRUE(AdditionalConstructionProgressBuff().Available(Seat(1)));
    AdditionalConstructionProgressBuff buff;
    buff.Prepare(Seat(1));
    EXPECT_EQ(buff.ConstructionProgress, 1);
}

// The limit is on the sum over all resources and is strict: 20 food and 19 wood make 39 and
// qualify, 40 gold do not. Prerequisites are checked against the player's researched set, so
// granting one technology opens the next.
TEST_F(BuffTest, ATechnologyQualifiesBelowFortyInTotalWithItsPrerequisitesMet) {
    Write("Research/Technologies/Agriculture.json", R"({"Id": "Agriculture", "Title": "ResearchAgriculture",
        "Info": "ResearchAgricultureInfo", "Icon": "ResearchAgriculture", "Cost": {"Food": 20, "Wood": 19}})");
    Write("Research/Technologies/Training.json", R"({"Id": "Training", "Title": "ResearchTraining",
        "Info": "ResearchTrainingInfo", "Icon": "ResearchTraining", "Cost": {"Gold": 40}})");
    Logic::Player player;
    player.Researched = Logic::Player::GetResearchDictionary();
    EXPECT_EQ(GainResearchBuff::CostSum(TechnologyId::Agriculture), 39);
    // Crop rotation and militia wait for agriculture, oars is announced only, training costs 40.
    EXPECT_EQ(GainResearchBuff::Candidates(player), std::vector<TechnologyId>{TechnologyId::Agriculture});
    GainResearchBuff buff;
    ASSERT_TRUE(buff.Available(player));
    buff.Prepare(player);
    EXPECT_EQ(buff.Technology, TechnologyId::Agriculture);
    buff.Grant(player);
    EXPECT_TRUE(player.HasResearched(TechnologyId::Agriculture));
    EXPECT_EQ(player.ResourcesAmount(), ResourcesAmount::Zero);  // granted, not bought

    // Now crop rotation (30) and militia (20, once training is had) are candidates: the cheapest wins.
    player.Researched.Set(TechnologyId::Training, true);
    GainResearchBuff next;
    next.Prepare(player);
    EXPECT_EQ(next.Technology, TechnologyId::Militia);
}

// The same player is asked twice and only the game type changes in between, so the refusal can
// come from nothing else.
TEST_F(BuffTest, NoTechnologyIsGivenInACampaign) {
    Logic::Player player;
    player.Researched = Logic::Player::GetResearchDictionary();
    ASSERT_TRUE(GainResearchBuff().Available(player));
    Logic::Game::Current().GameType = std::make_unique<Logic::GameInfos::GameTypes::CampaignGameType>();
    EXPECT_FALSE(GainResearchBuff().Available(player));
}

// Builds on the game flow fixture and not on BuffTest, as the test needs a running game with a
// grid controller and a current player.
class ConstructionBlessingTest : public GameFlowTest {};

TEST_F(ConstructionBlessingTest, TheGiftIsOneMoreConstructionStepOnEverySiteOfThePlayer) {
    Logic::GameInstance& game = Start({PlayerType::Local, PlayerType::Local});
    Logic::Player& player = *game.CurrentPlayer;
    TileInfo* site = nullptr;
    // Keeps the last tile that matches. A negative StorehouseDistance rules a tile out, and it
    // must be the player's own grassland to be built on.
    for (TileInfo* tile : game.GridController->Grid()->Tiles())
        if (tile->Owner() == &player && tile->TileType()->IsGrassland &&
            tile->StorehouseDistance >= Decimal::Zero)
            site = tile;
    ASSERT_TRUE(site);
    AdditionalConstructionProgressBuff buff;
    ASSERT_FALSE(buff.Available(player));
    Logic::Actions::ActionHelper::Construct(
        *site, Logic::Tiles::TileTypeId::FarmConstructing,
        Logic::Actions::ActionProvider::Get(Logic::Actions::ActionId::BuildFarm));
    // Both values are read before the grant, because it changes the remaining work and may finish
    // the building.
    const Decimal before = site->RemainingWork();
    const Decimal step = site->ConstructionSpeed();
    ASSERT_GT(step, Decimal::Zero);
    ASSERT_TRUE(buff.Available(player));
    buff.Grant(player);
    // If more work is left than one step covers, exactly one step is taken off. Otherwise the step
    // completes the site, and the finished farm has replaced the construction tile, so the type is
    // compared and not the work.
    if (step < before)
        EXPECT_EQ(site->RemainingWork(), before - step);
    else
        EXPECT_EQ(site->TileType()->Id, Logic::Tiles::TileTypeId::Farm);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Testing
