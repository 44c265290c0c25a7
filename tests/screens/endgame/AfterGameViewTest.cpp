/*
 * Checks the views behind the end screens: AfterGameView, built from a ranking and round numbers,
 * and AfterChapterView, built from a chapter number. The fixture makes seven seats, Ranked turns
 * seat and score pairs into a GameResult, and each test reads the view that For returns. The first
 * ranked player decides both victory and sound, so the order of the ranking matters throughout.
 */
#include "screens/endgame/AfterGameView.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "board/Player.h"
#include "core/services/RecordingServices.h"
#include "fixtures/TestPlayerController.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::AfterGame {
namespace {

using Logic::GameInfos::GameTypes::GameResult;
using Strings::StringId;

class AfterGameViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        services_.Texts[StringId::AfterGameScreenRoundInfo] = "Round {0} of {1}";
        services_.Texts[StringId::AfterGameScreenRoundInfoNoLimit] = "Round {0}";
        // Seven seats are one more than the ranking shows, which lets a test overflow it. Colours
        // repeat after six, so seat 6 shares the colour of seat 0, and seat 0 alone gets a "Local"
        // controller.
        for (int i = 0; i < 7; ++i) {
            auto player = std::make_unique<Logic::Player>();
            player->Index = i;
            player->Color = static_cast<Logic::PlayerColor>(i % 6);
            player->Controller = Testing::MakeController(i == 0 ? "Local" : "AI");
            player->Controller->Name = "Seat " + std::to_string(i);
            players_.push_back(std::move(player));
        }
    }
    // Entries keep the order given and are not sorted by score, so callers list the winner first.
    // The result points into players_ and must not outlive the fixture.
    GameResult Ranked(std::vector<std::pair<int, int>> seatsAndScores) {
        GameResult result;
        for (auto [seat, score] : seatsAndScores) result.Ranking.push_back({players_[seat].get(), score});
        return result;
    }

    RecordingServices services_;
    std::vector<std::unique_ptr<Logic::Player>> players_;
};

TEST_F(AfterGameViewTest, TheRoundLineNamesTheLimitOnlyWhenThereIsOne) {
    const GameResult result = Ranked({{0, 10}});
    // After the result come the round, the limit and the length of the statistics series. A limit
    // of -1 means none and selects the text without "of".
    EXPECT_EQ(AfterGameView::For({&result, 100, 100, 100}).RoundInfo, "Round 100 of 100");
    EXPECT_EQ(AfterGameView::For({&result, 37, -1, 37}).RoundInfo, "Round 37");
}

TEST_F(AfterGameViewTest, RankingRowsShowTheFirstSixWithTheWinnerFirst) {
    // Seat 6 with score 6 is the seventh entry and finds no row. Seat 1, a computer, leads with
    // 30, so the same data also shows that a computer's first place is a loss.
    const GameResult result = Ranked({{1, 30}, {0, 20}, {2, 10}, {3, 9}, {4, 8}, {5, 7}, {6, 6}});
    const AfterGameView view = AfterGameView::For({&result, 5, -1, 5});
    for (std::size_t k = 0; k < AfterGameView::Rows; ++k) {
        EXPECT_TRUE(view.Players[k].Shown) << k;
        EXPECT_EQ(view.Players[k].State, k == 0 ? PlayerState::Winner : PlayerState::Normal) << k;
    }
    EXPECT_EQ(view.Players[0].Name, "Seat 1");
    EXPECT_EQ(view.Players[0].Score, "30");
    // Seat 1 was given colour value 1 in SetUp, and the row takes its background from that.
    EXPECT_EQ(view.Players[0].Background, UiColors::PlayerYellow);
    EXPECT_FALSE(view.Won);  // a computer ranked first
    EXPECT_EQ(view.Sound, Audio::AudioId::GameLoss);
}

TEST_F(AfterGameViewTest, AnEmptyRankingHidesEveryRowAndCountsAsALoss) {
    const GameResult empty;
    // A result without entries and no result at all must look alike. The cast gives both list
    // elements one pointer type, without which the loop's list could not be deduced.
    for (const GameResult* result : {&empty, static_cast<const GameResult*>(nullptr)}) {
        const AfterGameView view = AfterGameView::For({result, 5, -1, 5});
        for (const PlayerDisplay& row : view.Players) EXPECT_FALSE(row.Shown);
        EXPECT_FALSE(view.Won);
        EXPECT_EQ(view.Sound, Audio::AudioId::GameLoss);
    }
}

TEST_F(AfterGameViewTest, ThePersonRankedFirstWins) {
    const GameResult result = Ranked({{0, 12}, {1, 4}});
    const AfterGameView view = AfterGameView::For({&result, 5, -1, 5});
    EXPECT_TRUE(view.Won);
    EXPECT_EQ(view.Sound, Audio::AudioId::GameWin);
}

TEST_F(AfterGameViewTest, ScoresAreBlankForASurvivorAndForNegativeValues) {
    struct Case {
        int score;
        const char* shown;
    };
    // The largest int marks a survivor and is left blank, as is -1. Zero is a real score and must
    // be written as "0".
    const Case cases[] = {{std::numeric_limits<int>::max(), ""}, {-1, ""}, {0, "0"}, {17, "17"}};
    for (const Case& c : cases) {
        const GameResult result = Ranked({{0, c.score}});
        EXPECT_EQ(AfterGameView::For({&result, 5, -1, 5}).Players[0].Score, c.shown) << c.score;
    }
}

TEST_F(AfterGameViewTest, TheStatisticsButtonNeedsARoundSeriesAsLongAsTheGame) {
    const GameResult result = Ranked({{0, 1}});
    // Twelve rounds played with a series of twelve shows the button; a series of 11 is one short
    // and hides it.
    EXPECT_TRUE(AfterGameView::For({&result, 12, -1, 12}).StatisticsShown);
    EXPECT_FALSE(AfterGameView::For({&result, 12, -1, 11}).StatisticsShown);
    EXPECT_FALSE(AfterGameView::For({&result, 12, -1, -1}).StatisticsShown);  // no statistics record
}

TEST_F(AfterGameViewTest, AnUnknownColourIsWhiteInTheRanking) {
    // 9 matches no player colour and falls back to the normal colour, while 2 is a known one.
    EXPECT_EQ(PlayerDisplay::RowColor(9), UiColors::NormalColor);
    EXPECT_EQ(PlayerDisplay::RowColor(2), UiColors::PlayerBlue);
}

// The two chapters must differ in header and in every button: chapter 8 offers continuing and
// inspecting, the epilogue offers the menu and the winning message instead.
TEST(AfterChapterView, TheEpilogueEndsTheCampaignAndEveryOtherChapterGoesOn) {
    const AfterChapterView chapter8 = AfterChapterView::For(8);
    EXPECT_EQ(chapter8.Header, StringId::CampaignAfterChapterContinueHeader);
    EXPECT_TRUE(chapter8.ContinueShown);
    EXPECT_FALSE(chapter8.MenuShown);
    EXPECT_FALSE(chapter8.MessageShown);
    EXPECT_TRUE(chapter8.InspectShown);

    const AfterChapterView epilogue = AfterChapterView::For(AfterChapterView::Epilogue);
    EXPECT_EQ(epilogue.Header, StringId::CampaignAfterChapterHeader);
    EXPECT_FALSE(epilogue.ContinueShown);
    EXPECT_TRUE(epilogue.MenuShown);
    EXPECT_TRUE(epilogue.MessageShown);
    EXPECT_EQ(epilogue.Message, StringId::CampaignWinMessage);
    EXPECT_FALSE(epilogue.InspectShown);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::InGame::AfterGame
