// The statistics' line graph on the interface toolkit: one coloured line per player, the first player's on
// top, moving to a new statistic's shape over half a second; a tap picks the round under it.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectElement.h"
#include "screens/statistics/StatsGraph.h"

namespace Tremvoll::Kestrune::UI::Stats {

class StatsGraphView final : public Engine::Component, public Engine::PointerClickHandler {
  public:
    static constexpr float LineSize = 5;
    static constexpr float AnimationSeconds = 0.5f;

    // Raised with the round under a tap.
    std::function<void(int)> GraphClicked;

    // One series per player of the collection, coloured by the seat's colour.
    void Set(const PlayerStats& collection, const Data::Stats::StatRange& axis,
             const std::vector<const Logic::Player*>& players);
    void OnPointerClick(const Engine::PointerEvent& event) override;

  private:
    struct Line {
        Engine::Handle<Engine::RectElement> Rect;
        std::vector<Engine::Handle<Engine::RectElement>> Segments;
        std::vector<Engine::Handle<Engine::RectElement>> Joints;
        std::vector<Point> Points;
    };

    void Rebuild(std::size_t count);
    void SetLine(Line& line, const Data::Stats::StatRange& range, std::int32_t max, std::int32_t width,
                 std::int32_t minTempRes, glm::vec4 color);
    static void Place(Engine::RectElement& rect, const Piece& piece);
    static void PlaceLine(Line& line, const std::vector<Point>& points);

    std::vector<Line> lines_;
    const Data::Stats::StatRange* axis_ = nullptr;
    std::int32_t width_ = 0;
};

}  // namespace Tremvoll::Kestrune::UI::Stats
