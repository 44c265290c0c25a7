// The statistics screen's arithmetic: a player's score at a round, the ranking at a round, where the round
// indicator stands, where a tap falls, and the points and pieces of one player's line.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Player.h"
#include "board/StatRange.h"
#include "board/StatRangeCollection.h"

namespace Tremvoll::Kestrune::UI::Stats {

struct Point {
    double X = 0;
    double Y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle anchored at its parent's lower-left corner: centre, size and rotation about the view axis.
struct Piece {
    Point Position;
    double Width = 0;
    double Height = 0;
    double RotationDegrees = 0;
};

struct RankedPlayer {
    const Logic::Player* Player = nullptr;
    std::int32_t Score = 0;
    bool operator==(const RankedPlayer&) const = default;
};

using PlayerStats = Data::Stats::StatRangeCollection<Logic::Player>;

class StatsGraph {
  public:
    static constexpr double Pi = 3.1415927;
    static constexpr double Epsilon = 0.00001;

    // The value of the player's series at the round: the first round of the axis at or after it, scaled to
    // the series' own rounds per value, and the last value when that lies beyond the series.
    static std::int32_t GetScore(const Data::Stats::StatRange& series, const Data::Stats::StatRange& axis,
                                 int round);
    // Highest score first; equal scores keep seat order. A player without a series scores 0.
    static std::vector<RankedPlayer> Ranking(const PlayerStats& range, const Data::Stats::StatRange& axis,
                                             const std::vector<const Logic::Player*>& players, int round);
    // The indicator's x in a parent of width parentWidth. A statistic of a single value puts it at 0.
    static double IndicatorX(double parentWidth, double indicatorWidth, std::int32_t width,
                             std::int32_t minTemporalResolution, int round, int currentRound);
    // The round of the axis under a tap at x in a graph of the width; a tap on the right edge is the last.
    static int TapRound(double x, double graphWidth, const Data::Stats::StatRange& axis);

    // The n + 2 points of a line: a lead-in at the left edge, one per value, a lead-out at the right edge
    // (W, H the series' size, L the line size). A single value stands at x = L.
    static std::vector<Point> LinePoints(const std::vector<double>& values, std::int32_t roundsPerValue,
                                         std::int32_t max, std::int32_t width, std::int32_t minTempRes, double W,
                                         double H, double L);
    // The flat start of a line of n values before its first animation.
    static std::vector<Point> StartPoints(std::size_t n, double W, std::int32_t width, double L);
    // The segment from a to b, L thick.
    static Piece Segment(Point a, Point b, double L);
    // The piece that fills the outer corner where the segments left-p and p-right meet.
    static Piece Joint(Point left, Point p, Point right, double L);
    // Every point of the mix f × to + (1 − f) × from.
    static std::vector<Point> Blend(const std::vector<Point>& from, const std::vector<Point>& to, double f);
};

}  // namespace Tremvoll::Kestrune::UI::Stats
