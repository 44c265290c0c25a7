/*
 * Turns stored series into the numbers and shapes of the graph, without drawing and without
 * keeping state. LinePoints and StartPoints give a line's points, Blend mixes two such lists, and
 * Segment and Joint turn neighbouring points into rotated rectangles. Both point methods give the
 * same number of points for the same number of values, which lets Blend pair them by index.
 */
#include "screens/statistics/StatsGraph.h"

#include <algorithm>
#include <cmath>

namespace Tremvoll::Kestrune::UI::Stats {

namespace {

double Length(Point v) { return std::sqrt(v.X * v.X + v.Y * v.Y); }
Point Minus(Point a, Point b) { return {a.X - b.X, a.Y - b.Y}; }
Point Plus(Point a, Point b) { return {a.X + b.X, a.Y + b.Y}; }
Point Times(Point a, double f) { return {a.X * f, a.Y * f}; }
Point Middle(Point a, Point b) { return {(a.X + b.X) * 0.5, (a.Y + b.Y) * 0.5}; }

// Nearly equal points have no direction; the zero vector stands for that and avoids a division by
// zero.
Point Unit(Point v) {
    const double length = Length(v);
    return length <= StatsGraph::Epsilon ? Point{} : Times(v, 1.0 / length);
}

Point Normal(Point v) {
    const double length = Length(v);
    return length <= StatsGraph::Epsilon ? Point{} : Point{-v.Y / length, v.X / length};
}

double Degrees(Point v) { return std::atan2(v.Y, v.X) * 180.0 / StatsGraph::Pi; }

}  // namespace

std::int32_t StatsGraph::GetScore(const Data::Stats::StatRange& series, const Data::Stats::StatRange& axis,
                                  int round) {
    const std::vector<double> values = series.GetValues();
    const std::vector<double> rounds = axis.GetValues();
    if (values.empty() || rounds.empty()) return 0;
    // Needs the axis in rising order. With 1 round per value on the axis and 5 in the series,
    // index 12 becomes 12 × 1 / 5 = 2, the third value.
    std::size_t j = 0;
    while (j + 1 < rounds.size() && rounds[j] < round) ++j;
    const std::int32_t resolution = std::max(series.TemporalResolution(), 1);
    std::size_t k = j * static_cast<std::size_t>(axis.TemporalResolution()) / static_cast<std::size_t>(resolution);
    if (k >= values.size()) k = values.size() - 1;
    return static_cast<std::int32_t>(values[k]);
}

std::vector<RankedPlayer> StatsGraph::Ranking(const PlayerStats& range, const Data::Stats::StatRange& axis,
                                              const std::vector<const Logic::Player*>& players, int round) {
    std::vector<RankedPlayer> ranking;
    for (const Logic::Player* player : players) {
        const Data::Stats::StatRange* series = range.RangesPerPlayer().Find(player->Index);
        ranking.push_back({player, series ? GetScore(*series, axis, round) : 0});
    }
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const RankedPlayer& a, const RankedPlayer& b) { return a.Score > b.Score; });
    return ranking;
}

double StatsGraph::IndicatorX(double parentWidth, double indicatorWidth, std::int32_t width,
                              std::int32_t minTemporalResolution, int round, int currentRound) {
    // The number of steps from the first round to the last. With a parent of 220, an indicator of
    // 10 and 11 rounds, a step is 200 / 10 = 20: round 6 stands at 105, or at 110 when it is the
    // current one.
    const std::int32_t n = width * minTemporalResolution - 1;
    if (n <= 0) return 0;
    double x = (parentWidth - 2 * indicatorWidth) / static_cast<double>(n) * (round - 1);
    if (round == currentRound) x += indicatorWidth;
    else if (round >= 2) x += indicatorWidth * 0.5;
    return x;
}

int StatsGraph::TapRound(double x, double graphWidth, const Data::Stats::StatRange& axis) {
    const std::vector<double> rounds = axis.GetValues();
    if (rounds.empty() || graphWidth <= 0) return 0;
    const double at = std::trunc(x / graphWidth * static_cast<double>(rounds.size()));
    // The sign is tested before the cast, as a negative number cannot become an index. With 10
    // rounds on a width of 300, x = 95 gives index 3, and x = 300 gives 10, cut to 9.
    const std::size_t index = at <= 0 ? 0 : std::min(static_cast<std::size_t>(at), rounds.size() - 1);
    return static_cast<int>(rounds[index]);
}

std::vector<Point> StatsGraph::LinePoints(const std::vector<double>& values, std::int32_t roundsPerValue,
                                          std::int32_t max, std::int32_t width, std::int32_t minTempRes, double W,
                                          double H, double L) {
    if (values.empty()) return {};
    // A coarser series takes wider steps, so the lines share one time scale. With W 110, L 5,
    // width 11, minTempRes 1 and 2 rounds per value, steps is 5 and step 20: six values stand at 5
    // to 105.
    const double spread = minTempRes > 0 ? static_cast<double>(roundsPerValue) / minTempRes : 0;
    const double steps = spread > 0 ? (width - 1) / spread : 0;
    const double step = steps > 0 ? (W - 2 * L) / steps : 0;
    // Leaves half the line's thickness free at both ends: with H 55, L 5 and max 100, the value 0
    // lies at 2.5 and 100 at 52.5.
    const double yscale = (H - L) / (max > 0 ? max : 1);
    std::vector<Point> points;
    points.reserve(values.size() + 2);
    points.push_back({});  // the lead-in, once the first value's place is known
    for (std::size_t i = 0; i < values.size(); ++i)
        points.push_back({step * static_cast<double>(i) + L, yscale * values[i] + L * 0.5});
    points.front() = {points[1].X - L, points[1].Y};
    points.push_back({W, points.back().Y});
    return points;
}

std::vector<Point> StatsGraph::StartPoints(std::size_t n, double W, std::int32_t width, double L) {
    if (n == 0) return {};
    const double step = width > 0 ? W / width : 0;
    std::vector<Point> points{{-L, 0}};
    for (std::size_t i = 0; i < n; ++i) points.push_back({step * static_cast<double>(i), 0});
    points.push_back({points.back().X + L, 0});
    return points;
}

Piece StatsGraph::Segment(Point a, Point b, double L) {
    const double length = Length(Minus(a, b));
    // Points from b to a; the half turn makes no difference to a rectangle.
    const Point direction = length <= Epsilon ? Point{} : Times(Minus(a, b), 1.0 / length);
    return {Middle(a, b), length, L, Degrees(direction)};
}

Piece StatsGraph::Joint(Point left, Point p, Point right, double L) {
    const Point d1 = Unit(Minus(p, left));
    const Point d2 = Unit(Minus(right, p));
    // Picks the outer side: 1, the left of the direction, where the line bends downwards. From (0,
    // 0) over (10, 10) to (20, 0) the angles are 45 and -45, so the gap on top is filled.
    const double s = Degrees(d1) > Degrees(d2) ? 1.0 : -1.0;
    const Point o = Plus(p, Times(Normal(d1), s * L * 0.5));
    const Point t = Plus(p, Times(Normal(d2), s * L * 0.5));
    const Point v = Unit(Minus(t, o));
    // Shifted inwards by half the piece's height, so that its outer edge runs from o to t. On a
    // straight line o and t coincide and the piece has no width.
    const Point position = Plus(Middle(o, t), Times(Normal(v), -s * L * 0.25));
    return {position, Length(Minus(o, t)), L * 0.5, Degrees(v)};
}

std::vector<Point> StatsGraph::Blend(const std::vector<Point>& from, const std::vector<Point>& to, double f) {
    std::vector<Point> mixed;
    mixed.reserve(to.size());
    for (std::size_t i = 0; i < to.size(); ++i) {
        // A point without an old counterpart stands at its target from the start.
        const Point old = i < from.size() ? from[i] : to[i];
        mixed.push_back({f * to[i].X + (1 - f) * old.X, f * to[i].Y + (1 - f) * old.Y});
    }
    return mixed;
}

}  // namespace Tremvoll::Kestrune::UI::Stats
