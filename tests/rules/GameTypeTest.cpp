/*
 * Checks how the game types end a game, rank the players and are created, against a small
 * hand-made board. The fixture registers a GameState and builds a GridController; tests fill in
 * players with Seats and, where land matters, tiles with Territories. Seats has to come first,
 * because areas are keyed by Player pointer. The game types are then asked through
 * OnPlayerDefeated, OnTerritoryUpdated or GenerateResult, and the last two take no arguments, so
 * they find players and areas through the registered state. Several tests loop over tables whose
 * about text names the failing row.
 */
#include "rules/GameType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GameState.h"
#include "board/GridController.h"
#include "fixtures/TestPlayerController.h"
#include "rules/CaptureThePortalGameType.h"
#include "rules/DominationGameType.h"
#include "rules/FixedGameType.h"
#include "rules/GameTypeProvider.h"
#include "rules/SurvivalGameType.h"

namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes {
namespace {

// Seats of the kinds given, and a board whose areas hold the territories the cases set.
class GameTypeTest : public ::testing::Test {
  protected:
    // The state is registered before the controller is built. Nothing here hands the controller
    // over explicitly, yet GameType::Territory finds its areas from a Player alone.
    void SetUp() override {
        Game::RegisterState(&game_);
        controller_ = std::make_unique<GridController>();
    }
    // Undone in reverse order. Game must let go of game_, since each test has its own fixture
    // object and the member dies with it.
    void TearDown() override {
        controller_.reset();
        Game::RegisterState(nullptr);
    }

    // Clearing destroys the previous players, so areas filled for them would keep stale keys; call
    // Territories again after this if the test needs land.
    void Seats(const std::vector<std::string>& kinds) {
        game_.Players.clear();
        for (const std::string& kind : kinds) {
            auto player = std::make_unique<Player>();
            // The size is read before the player is added, so Index equals the position: 0 for the
            // first seat, 1 for the second.
            player->Index = static_cast<int>(game_.Players.size());
            player->Controller = Testing::MakeController(kind);
            game_.Players.push_back(std::move(player));
        }
    }

    // Each seat's areas with the given numbers of tiles; the tiles themselves are never read.
    void Territories(const std::vector<std::vector<int>>& areasPerSeat) {
        auto& areas = controller_->AreaManager().Areas;
        areas.clear();
        // Only the seats listed get an entry. With three seats, {{3, 4}, {}} gives seat 0 two
        // areas, seat 1 an empty list and seat 2 no entry.
        for (std::size_t seat = 0; seat < areasPerSeat.size(); ++seat) {
            std::vector<Area> list;
            for (const int tiles : areasPerSeat[seat]) {
                list.emplace_back();
                list.back().Tiles.assign(static_cast<std::size_t>(tiles), nullptr);
            }
            areas.Add(Seat(static_cast<int>(seat)), std::move(list));
        }
    }

    // Using at makes a wrong seat number in a table throw instead of reading past the end.
    Player* Seat(int index) { return game_.Players.at(static_cast<std::size_t>(index)).get(); }

    GameState game_;
    std::unique_ptr<GridController> controller_;
};

TEST_F(GameTypeTest, RoundLimitsAndStateOfThePlainTypes) {
    const FixedGameType fixed;
    const DominationGameType domination;
    const SurvivalGameType survival;
    const CaptureThePortalGameType portal;
    EXPECT_EQ(fixed.MaxRounds(), 100);
    for (const GameType* type : std::vector<const GameType*>{&domination, &survival, &portal})
        EXPECT_EQ(type->MaxRounds(), -1);
    for (const GameType* type : std::vector<const GameType*>{&fixed, &domination, &survival, &portal})
        EXPECT_EQ(type->Serialize().size(), 0u);
}

TEST_F(GameTypeTest, TerritoryIsTheSumOfTheAreasTiles) {
    Seats({"Local", "AI", "AI"});
    Territories({{3, 4}, {}});
    EXPECT_EQ(GameType::Territory(*Seat(0)), 7);
    EXPECT_EQ(GameType::Territory(*Seat(1)), 0);
    EXPECT_EQ(GameType::Territory(*Seat(2)), 0);  // a seat the areas do not hold yet

    // The later reset in TearDown then finds an empty pointer and does nothing.
    controller_.reset();
    EXPECT_EQ(GameType::Territory(*Seat(0)), 0);  // no board at all
}

TEST_F(GameTypeTest, LastSurvivorRuleEndsWhenNoPersonOrOnlyOnePlayerIsLeft) {
    struct Case {
        const char* about;
        std::vector<std::string> kinds;
        std::vector<int> defeated;
        bool ends;
    };
    // The game ends once at most one seat is undefeated, or once no undefeated seat belongs to a
    // person. Three computers with one defeated therefore end it although two still stand, while
    // three people with one defeated play on.
    const Case cases[] = {
        {"the one person of four falls: only computers are left", {"Local", "AI", "AI", "AI"}, {0}, true},
        {"two of three people fall: a person is still in", {"Local", "Local", "Local", "AI"}, {0, 1}, false},
        {"the third person falls: only the computer is left",
         {"Local", "Local", "Local", "AI"},
         {0, 1, 2},
         true},
        {"one of two computers falls", {"AI", "AI", "AI"}, {1}, true},
        {"one of three people falls", {"Local", "Local", "Local"}, {2}, false},
        {"two of three people fall: one is left", {"Local", "Local", "Local"}, {0, 2}, true},
        {"a remote person counts as a person", {"Network", "Network", "AI"}, {0}, false},
        {"a seat without a controller counts as a person", {"", "Local", "AI"}, {1}, false},
        {"everybody is defeated", {"Local", "AI"}, {0, 1}, true},
    };
    for (const Case& c : cases) {
        Seats(c.kinds);
        // All defeats are set before the single call, so the answer has to come from the Defeated
        // flags of the seats and not from counting calls.
        for (const int seat : c.defeated) Seat(seat)->Defeated = true;
        // An empty kind stands for a seat without a controller, but only in the first position;
        // elsewhere the seat would keep what MakeController returned.
        if (c.kinds.front().empty()) Seat(0)->Controller.reset();
        FixedGameType fixed;
        SurvivalGameType survival;
        DominationGameType domination;
        CaptureThePortalGameType portal;
        // Each row needs at least one defeated seat, because back on an empty vector is undefined.
        Player& last = *Seat(c.defeated.back());
        EXPECT_EQ(fixed.OnPlayerDefeated(last), c.ends) << c.about;
        EXPECT_EQ(survival.OnPlayerDefeated(last), c.ends) << c.about;
        // These two types do not end on defeats, not even in the row where everybody has fallen.
        EXPECT_FALSE(domination.OnPlayerDefeated(last)) << c.about;
        EXPECT_FALSE(portal.OnPlayerDefeated(last)) << c.about;
    }
}

TEST_F(GameTypeTest, DominationEndsAtThreeQuartersOfAllTerritory) {
    struct Case {
        const char* about;
        std::vector<std::vector<int>> territories;
        bool ends;
    };
    // One player must hold at least three quarters of all tiles: 30 of 40 is 0.75 and ends the
    // game, 29 of 40 is 0.725 and does not. With no tiles at all, 0 still reaches three quarters
    // of 0, a case that a plain division could not answer.
    const Case cases[] = {
        {"30 of 40 is exactly three quarters", {{30}, {8}, {2}}, true},
        {"29 of 40 is below", {{29}, {9}, {2}}, false},
        {"areas of one player add up", {{10, 20}, {8}, {2}}, true},
        {"a later seat may dominate", {{2}, {8}, {30}}, true},
        {"3 of 4", {{3}, {1}, {}}, true},
        {"no territory at all holds as well", {{}, {}, {}}, true},
        {"equal halves", {{5}, {5}, {}}, false},
    };
    // The seats are made once; Territories clears and refills the areas for each row under the
    // same players.
    Seats({"Local", "AI", "AI"});
    for (const Case& c : cases) {
        Territories(c.territories);
        DominationGameType domination;
        EXPECT_EQ(domination.OnTerritoryUpdated(), c.ends) << c.about;
        FixedGameType fixed;
        EXPECT_FALSE(fixed.OnTerritoryUpdated()) << c.about;
    }
}

TEST_F(GameTypeTest, TerritoryRankingIsLargestFirstAndStableForEqualTerritory) {
    Seats({"Local", "AI", "AI"});
    // The sums are 12, 20 and 12. Seats 0 and 2 tie, so they keep their seat order behind seat 1.
    Territories({{12}, {15, 5}, {4, 8}});
    const std::vector<RankEntry> expected = {{Seat(1), 20}, {Seat(0), 12}, {Seat(2), 12}};
    FixedGameType fixed;
    DominationGameType domination;
    CaptureThePortalGameType portal;
    for (GameType* type : std::vector<GameType*>{&fixed, &domination, &portal}) {
        type->GenerateResult();
        EXPECT_EQ(type->Result.Ranking, expected);
        type->GenerateResult();
        EXPECT_EQ(type->Result.Ranking, expected);  // asked again, not appended
    }
}

TEST_F(GameTypeTest, SurvivalRanksByRoundOfDefeatAndGivesTheFirstMinusOne) {
    struct Case {
        const char* about;
        std::vector<int> defeatedRounds;           // by seat; 0: undefeated
        std::vector<std::pair<int, int>> ranking;  // seat and score
    };
    constexpr int Undefeated = SurvivalGameType::Undefeated;
    // Survivors count as Undefeated, which sorts above any round in the table; others count by the
    // round they fell in. After sorting, the first entry's score is replaced by -1. For {3, 9, 9},
    // seats 1 and 2 tie at 9, seat 1 comes first by seat order and its 9 becomes -1.
    const Case cases[] = {
        {"one survivor", {12, 0, 20}, {{1, -1}, {2, 20}, {0, 12}}},
        {"two survivors: the second keeps the largest value", {0, 7, 0}, {{0, -1}, {2, Undefeated}, {1, 7}}},
        {"nobody survived: the latest defeat wins", {3, 9, 9}, {{1, -1}, {2, 9}, {0, 3}}},
    };
    Seats({"Local", "AI", "AI"});
    for (const Case& c : cases) {
        for (int seat = 0; seat < 3; ++seat) {
            // Both fields are written for every row because the players are reused. A row cannot
            // express a defeat in round 0.
            Seat(seat)->Defeated = c.defeatedRounds[static_cast<std::size_t>(seat)] != 0;
            Seat(seat)->DefeatedRound = c.defeatedRounds[static_cast<std::size_t>(seat)];
        }
        std::vector<RankEntry> expected;
        for (const auto& [seat, score] : c.ranking) expected.push_back({Seat(seat), score});
        SurvivalGameType survival;
        survival.GenerateResult();
        EXPECT_EQ(survival.Result.Ranking, expected) << c.about;
    }
}

TEST_F(GameTypeTest, ProviderMakesThePlainTypesOnly) {
    EXPECT_NE(dynamic_cast<FixedGameType*>(GameTypeProvider::GetInstance(GameTypeId::Fixed).get()), nullptr);
    EXPECT_NE(dynamic_cast<DominationGameType*>(GameTypeProvider::GetInstance(GameTypeId::Domination).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<SurvivalGameType*>(GameTypeProvider::GetInstance(GameTypeId::Survival).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CaptureThePortalGameType*>(
                  GameTypeProvider::GetInstance(GameTypeId::CaptureThePortal).get()),
              nullptr);
    // Campaign gets null here, so a caller has to check the result before using it.
    EXPECT_EQ(GameTypeProvider::GetInstance(GameTypeId::Campaign), nullptr);
    EXPECT_EQ(GameTypeProvider::GetInstance(static_cast<GameTypeId>(7)), nullptr);
    // Both temporaries live until the comparison is done, so differing pointers prove two separate
    // objects, each with its own Result.
    EXPECT_NE(GameTypeProvider::GetInstance(GameTypeId::Fixed),
              GameTypeProvider::GetInstance(GameTypeId::Fixed));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Logic::GameInfos::GameTypes
