/*
 * Implements a clock that follows real time and one whose time is a stored number, so that waiting
 * on the latter returns at once.
 */
#include "engine/Clock.h"

#include <thread>

namespace Tremvoll::Kestrune::Engine {

double SystemClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

std::chrono::system_clock::time_point SystemClock::WallClock() const {
    return std::chrono::system_clock::now();
}

void SystemClock::SleepUntil(double seconds) {
    const double wait = seconds - Seconds();
    // A moment already past returns immediately; the sleep itself may overrun a little.
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

std::chrono::system_clock::time_point ManualClock::WallClock() const {
    return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(seconds_));
}

void ManualClock::SleepUntil(double seconds) {
    // Time never runs backwards here: waiting for 2 when the clock stands at 3 leaves it at 3.
    if (seconds > seconds_) seconds_ = seconds;
}

}  // namespace Tremvoll::Kestrune::Engine
