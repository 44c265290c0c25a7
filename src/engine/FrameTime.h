// The time of the frame being run, as components read it: frame time, time since start, frame count.
#pragma once

#include <chrono>
#include <cstdint>

namespace Tremvoll::Kestrune::Engine {

struct FrameTime {
    double DeltaTime = 0;       // seconds since the previous frame, capped so a stall does not jump the game
    double TimeSinceStart = 0;  // sum of the frame times
    std::int64_t FrameCount = 0;
    std::chrono::system_clock::time_point WallClock{};

    // A frame that took longer than this counts as this long (a debugger stop, a suspended app).
    static constexpr double MaximumDeltaTime = 1.0 / 3.0;
};

}  // namespace Tremvoll::Kestrune::Engine
