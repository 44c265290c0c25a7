/*
 * Tests the calculations behind the statistics graph: reading scores at a round, ranking players,
 * placing the round indicator, turning taps into rounds, and building and blending the line. The
 * helpers fill StatRange series, and the round axis is itself such a series holding 1, 2, 3 and so
 * on. Scores are found by locating the round on that axis and reading the same place in the
 * player's series. The drawing tests use plain numbers and need no screen.
 */
#include "screens/statistics/StatsGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace Tremvoll::Kestrune::UI::Stats {
namespace {

using Data::Stats::StatRange;

// Values go in one by one, in round order. More values than the capacity make the range merge them
// into coarser bins, so the default of 64 keeps the short series here at one value per bin.
StatRange Series(const std::vector<int>& values, int capacity = 64) {
    StatRange range(capacity);
    for (int v : values) range.AddValue(v);
    return range;
}

StatRange Rounds(int count, int capacity = 64) {
    std::vector<int> rounds;
    for (int r = 1; r <= count; ++r) rounds.push_back(r);
    return Series(rounds, capacity);
}

TEST(StatsGraph, AScoreIsTheValueAtTheFirstAxisRoundAtOrAfterTheRound) {
    const StatRange axis = Rounds(5);
    const StatRange food = Series({10, 20, 30, 40, 50});
    const StatRange shortSeries = Series({7, 8});  // a player who was defeated early
    struct Case {
        const StatRange& series;
        int round;
        int score;
    };
    const Case cases[] = {
        {food, 1, 10}, {food, 3, 30}, {food, 5, 50},
        {shortSeries, 4, 8},  // beyond its values: the last one
    };
    for (const Case& c : cases) EXPECT_EQ(StatsGraph::GetScore(c.series, axis, c.round), c.score) << c.round;
}

TEST(StatsGraph, ASeriesOfCoarserResolutionIsReadAtItsOwnScale) {
    const StatRange axis = Rounds(5);
    // Eight values do not fit four bins, so each bin covers two rounds and the resolution becomes
    // 2.
    const StatRange coarse = Series({1, 2, 3, 4, 5, 6, 7, 8}, 4);  // eight rounds in four bins
    ASSERT_EQ(coarse.TemporalResolution(), 2);
    const std::vector<double> values = coarse.GetValues();
    // Round 5 is at axis index 4, and 4 / 2 gives bin 2. The expected number comes from the series
    // itself, so the test does not depend on how a bin combines its values.
    EXPECT_EQ(StatsGraph::GetScore(coarse, axis, 5), static_cast<int>(values[2]));  // axis index 4 → bin 2
}

TEST(StatsGraph, TheRankingIsHighestFirstAndTiesKeepSeatOrder) {
    std::vector<std::unique_ptr<Logic::Player>> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(std::make_unique<Logic::Player>());
        players.back()->Index = i;
    }
    // Seats 0 and 2 tie at 5 behind seat 1, so the expected order is 1, 0, 2.
    std::map<int, int> value{{0, 5}, {1, 9}, {2, 5}};
    PlayerStats range({players[0].get(), players[1].get(), players[2].get()},
                      [](const Logic::Player& p) { return p.Index; },
                      [&](const Logic::Player& p) { return value[p.Index]; });
    // One value per player makes a single round, matching the axis of one round below.
    for (const auto& p : players) range.AddValue(*p);
    const StatRange axis = Rounds(1);
    const auto ranking = StatsGraph::Ranking(range, axis, {players[0].get(), players[1].get(), players[2].get()}, 1);
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking[0].Player, players[1].get());
    EXPECT_EQ(ranking[1].Player, players[0].get());
    EXPECT_EQ(ranking[2].Player, players[2].get());
    EXPECT_EQ(ranking[0].Score, 9);
}

TEST(StatsGraph, TheIndicatorStandsAtTheRoundAndASingleValueKeepsItAtZero) {
    const double P = 240, w = 20;
    struct Case {
        const char* about;
        int width, resolution, round, current;
        double x;
    };
    // The expected positions follow from P = 240 and w = 20. The right end is 240 - 20 = 220.
    // Round 5 lies four of eleven steps along a span of 200, about 72.7, plus half the width, 10,
    // so about 82.7. The last two cases have no steps to divide by and must still give 0.
    const Case cases[] = {
        {"the current round stands at the right end", 12, 1, 12, 12, P - w},
        {"round 1 at the left edge", 12, 1, 1, 12, 0},
        {"another round is shifted by half the width", 12, 1, 5, 12, (P - 2 * w) / 11 * 4 + w / 2},
        {"a game that ended in its first round", 1, 1, 1, 1, 0},
        {"no values at all", 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const double x = StatsGraph::IndicatorX(P, w, c.width, c.resolution, c.round, c.current);
        EXPECT_TRUE(std::isfinite(x)) << c.about;
        EXPECT_NEAR(x, c.x, 1e-9) << c.about;
    }
}

TEST(StatsGraph, ATapPicksTheRoundUnderItAndTheRightEdgeIsTheLastRound) {
    // Ten rounds over a width of 200 give 20 per round. A tap at 45 falls at index 2, which is
    // round 3. A tap at 200 would be index 10, one past the end, and is held to the last round,
    // just as -5 is held to the first.
    const StatRange axis = Rounds(10);
    EXPECT_EQ(StatsGraph::TapRound(0, 200, axis), 1);
    EXPECT_EQ(StatsGraph::TapRound(45, 200, axis), 3);
    EXPECT_EQ(StatsGraph::TapRound(200, 200, axis), 10);
    EXPECT_EQ(StatsGraph::TapRound(-5, 200, axis), 1);
}

TEST(StatsGraph, LinesSpanTheGraphWhateverTheirResolution) {
    const double W = 300, H = 100, L = 5;
    // Both lines cover five rounds: five values at resolution 1, three at resolution 2. The
    // lead-in and lead-out add two points, hence 7 and 5.
    const auto fine = StatsGraph::LinePoints({1, 2, 3, 4, 5}, 1, 10, 5, 1, W, H, L);
    const auto coarse = StatsGraph::LinePoints({1, 3, 5}, 2, 10, 5, 1, W, H, L);
    ASSERT_EQ(fine.size(), 7u);
    ASSERT_EQ(coarse.size(), 5u);
    EXPECT_DOUBLE_EQ(fine[5].X, W - L);
    EXPECT_DOUBLE_EQ(coarse[3].X, W - L);  // half as many points over the same span
    EXPECT_DOUBLE_EQ(fine[0].X, 0);        // lead-in at the left edge
    EXPECT_DOUBLE_EQ(fine[6].X, W);        // lead-out at the right edge
    EXPECT_DOUBLE_EQ(fine[6].Y, fine[5].Y);
    // The last value is 5 of a maximum of 10: 95 / 10 * 5 + 2.5 = 50. Half the line thickness is
    // added so that the stroke stays inside the graph at the bottom.
    EXPECT_DOUBLE_EQ(fine[5].Y, (H - L) / 10 * 5 + L / 2);
}

TEST(StatsGraph, ASingleValueStandsAtTheLeftEdgeAndAZeroMaxScalesByOne) {
    // One value leaves no interval to spread over, and a maximum of 0 would make the height 0 / 0.
    // Both must still give finite points, three of them with the lead-in and lead-out.
    const auto points = StatsGraph::LinePoints({0}, 1, 0, 1, 1, 300, 100, 5);
    ASSERT_EQ(points.size(), 3u);
    for (const Point& p : points) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    EXPECT_DOUBLE_EQ(points[1].X, 5);
    EXPECT_DOUBLE_EQ(points[1].Y, 2.5);
}

TEST(StatsGraph, SegmentsAndJointsCoverTheLine) {
    const Piece flat = StatsGraph::Segment({0, 10}, {20, 10}, 5);
    EXPECT_DOUBLE_EQ(flat.Width, 20);
    EXPECT_DOUBLE_EQ(flat.Height, 5);
    // A piece is placed by its centre, so the position is the midpoint of the two ends.
    EXPECT_EQ(flat.Position, (Point{10, 10}));
    EXPECT_NEAR(std::abs(flat.RotationDegrees), 180, 1e-4);  // a rectangle: either way round
    const Piece point = StatsGraph::Segment({3, 3}, {3, 3}, 5);  // no direction, no NaN
    EXPECT_DOUBLE_EQ(point.RotationDegrees, 0);

    const Piece straight = StatsGraph::Joint({0, 0}, {10, 0}, {20, 0}, 5);
    EXPECT_NEAR(straight.Width, 0, 1e-9);  // nothing to fill without a bend
    // A right-angle turn leaves a gap between the two segments, which the joint fills at half the
    // line thickness, 5 / 2.
    const Piece bend = StatsGraph::Joint({0, 0}, {10, 0}, {10, 10}, 5);
    EXPECT_GT(bend.Width, 0);
    EXPECT_DOUBLE_EQ(bend.Height, 2.5);
}

TEST(StatsGraph, ABlendMovesEveryPointFromTheOldToTheNewLine) {
    const std::vector<Point> from{{0, 0}, {10, 0}};
    const std::vector<Point> to{{0, 10}, {10, 20}};
    // The ends must match exactly, so a finished blend leaves no rounding residue. Both lines have
    // equally many points, paired by index.
    EXPECT_EQ(StatsGraph::Blend(from, to, 0), from);
    EXPECT_EQ(StatsGraph::Blend(from, to, 1), to);
    EXPECT_EQ(StatsGraph::Blend(from, to, 0.5), (std::vector<Point>{{0, 5}, {10, 10}}));
}

}  // namespace
}  // namespace Tremvoll::Kestrune::UI::Stats
