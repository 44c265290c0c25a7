/*
 * Keeps a chain of small rotated images per series and moves it from its old shape to the new one.
 * Set matches the lines to the collection; SetLine works out the target points, makes new pieces
 * if the number of points changed, and starts a tween that calls PlaceLine with blended points.
 * lines_ lives on between calls, so the last target is where the next animation starts. A click
 * goes the other way, from a screen position to a round of the axis kept by Set.
 */
#include "screens/statistics/StatsGraphView.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::Stats {

using namespace Engine;

namespace {

RectElement& AddPiece(RectElement& parent, glm::vec4 color) {
    RectElement& rect = parent.Object().AddChild("connection").AddComponent<RectElement>();
    // With the anchor in the lower left corner and the pivot in the middle, AnchoredPosition is
    // the centre, just as a Piece gives it.
    rect.AnchorMin = rect.AnchorMax = {0, 0};
    rect.Pivot = {0.5f, 0.5f};
    UiImage& image = rect.Object().AddComponent<UiImage>();
    image.Color = color;
    image.RaycastTarget = false;
    return rect;
}

}  // namespace

void StatsGraphView::Set(const PlayerStats& collection, const Data::Stats::StatRange& axis,
                         const std::vector<const Logic::Player*>& players) {
    // Kept for later clicks, so the axis must stay alive until the next Set or the end of this
    // view.
    axis_ = &axis;
    width_ = collection.Width();
    const std::vector<const Data::Stats::StatRange*> ranges = collection.Ranges();
    if (ranges.size() != lines_.size()) Rebuild(ranges.size());
    // Key i must belong to range i, so both have to come in the same order. A key that matches
    // none of the players leaves its line red.
    std::vector<std::int32_t> keys;
    for (const auto& entry : collection.RangesPerPlayer()) keys.push_back(entry.first);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        Logic::PlayerColor colour = Logic::PlayerColor::Red;
        for (const Logic::Player* player : players)
            if (player->Index == keys[i]) {
                colour = player->Color;
                break;
            }
        const Color c = UiColors::MapPlayerColor(colour);
        SetLine(lines_[i], *ranges[i], collection.Max(), width_, collection.MinTemporalResolution(),
                {c.R, c.G, c.B, c.A});
    }
}

void StatsGraphView::Rebuild(std::size_t count) {
    Object().DestroyChildren();
    lines_.assign(count, {});
    // The first created is the last index: the first player's line is created last and so lies on top.
    for (std::size_t k = 0; k < count; ++k) {
        RectElement& rect = Object().AddChild("series").AddComponent<RectElement>();
        rect.Stretch();
        lines_[count - 1 - k].Rect = HandleOf(rect);
    }
}

void StatsGraphView::SetLine(Line& line, const Data::Stats::StatRange& range, std::int32_t max, std::int32_t width,
                             std::int32_t minTempRes, glm::vec4 color) {
    RectElement* rect = line.Rect.Get();
    if (!rect) return;
    const glm::vec2 size = rect->Size();
    const std::vector<double> values = range.GetValues();
    std::vector<Point> target =
        StatsGraph::LinePoints(values, range.TemporalResolution(), max, width, minTempRes, size.x, size.y, LineSize);
    // Three values give 5 points, 4 segments and 3 joints. A new number of points starts from the
    // flat line, which has as many points as the target; otherwise the pieces are reused and the
    // line starts from its last shape.
    if (line.Points.size() != target.size()) {
        rect->Object().DestroyChildren();
        line.Segments.clear();
        line.Joints.clear();
        line.Points = StatsGraph::StartPoints(values.size(), size.x, width, LineSize);
        for (std::size_t i = 0; i + 1 < line.Points.size(); ++i) line.Segments.push_back(HandleOf(AddPiece(*rect, color)));
        for (std::size_t i = 0; i + 2 < line.Points.size(); ++i) line.Joints.push_back(HandleOf(AddPiece(*rect, color)));
    }
    for (auto& piece : line.Segments)
        if (auto* p = piece.Get()) p->Object().GetComponent<UiImage>()->Color = color;
    for (auto& piece : line.Joints)
        if (auto* p = piece.Get()) p->Object().GetComponent<UiImage>()->Color = color;
    // Copied before Points takes the target, then placed at once, so new pieces have a position
    // before the tween's first step.
    const std::vector<Point> from = line.Points;
    line.Points = target;
    PlaceLine(line, from);
    // The callback holds the line's address, so lines_ must not be resized while it can still run.
    // The two point lists are held as copies.
    Line* animated = &line;
    Tweens::Of(OwnerWorld())
        .Value(0, 1, AnimationSeconds,
               [animated, from, target](float f) { PlaceLine(*animated, StatsGraph::Blend(from, target, f)); },
               &rect->Object())
        .SetEase(Ease::InOutQuint);
}

void StatsGraphView::PlaceLine(Line& line, const std::vector<Point>& points) {
    // Adding on the left keeps the unsigned comparison right for an empty list, where size() - 1
    // would wrap around.
    for (std::size_t i = 0; i < line.Segments.size() && i + 1 < points.size(); ++i)
        if (RectElement* rect = line.Segments[i].Get()) Place(*rect, StatsGraph::Segment(points[i], points[i + 1], LineSize));
    for (std::size_t j = 0; j < line.Joints.size() && j + 2 < points.size(); ++j)
        if (RectElement* rect = line.Joints[j].Get())
            Place(*rect, StatsGraph::Joint(points[j], points[j + 1], points[j + 2], LineSize));
}

void StatsGraphView::Place(RectElement& rect, const Stats::Piece& piece) {
    rect.SizeDelta = {static_cast<float>(piece.Width), static_cast<float>(piece.Height)};
    rect.AnchoredPosition = {static_cast<float>(piece.Position.X), static_cast<float>(piece.Position.Y)};
    // The angle is in degrees, while angleAxis takes radians.
    rect.Object().SetLocalRotation(
        glm::angleAxis(glm::radians(static_cast<float>(piece.RotationDegrees)), glm::vec3(0, 0, 1)));
}

void StatsGraphView::OnPointerClick(const PointerEvent& event) {
    RectElement* rect = Object().GetComponent<RectElement>();
    if (!rect || !axis_ || !GraphClicked) return;
    const std::optional<glm::vec2> local = rect->ScreenPointToLocal(event.Position);
    if (!local) return;
    const glm::vec2 size = rect->Size();
    // Local x counts from the pivot: with a centred pivot, a graph 300 wide gives -150 to 150, and
    // adding half the width makes that 0 to 300, as TapRound expects.
    GraphClicked(StatsGraph::TapRound(local->x + size.x * 0.5f, size.x, *axis_));
}

}  // namespace Tremvoll::Kestrune::UI::Stats
