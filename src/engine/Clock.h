// Where the frame loop takes its time from: the real clocks in the game, a hand-driven clock in tests.
#pragma once

#include <chrono>

namespace Tremvoll::Kestrune::Engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic seconds from an arbitrary origin; frame times are differences of it.
    virtual double Seconds() const = 0;
    // Local date and time, for schedules that follow the wall clock.
    virtual std::chrono::system_clock::time_point WallClock() const = 0;
    // Frame pacing waits here; a hand-driven clock jumps instead of sleeping.
    virtual void SleepUntil(double seconds) = 0;
};

class SystemClock final : public Clock {
  public:
    double Seconds() const override;
    std::chrono::system_clock::time_point WallClock() const override;
    void SleepUntil(double seconds) override;

  private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

// Moves only when told to: tests step time exactly, frame pacing advances it to the next frame's start.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::chrono::system_clock::time_point wallStart = {}) : wallStart_(wallStart) {}

    double Seconds() const override { return seconds_; }
    std::chrono::system_clock::time_point WallClock() const override;
    void SleepUntil(double seconds) override;
    void Advance(double seconds) { seconds_ += seconds; }

  private:
    double seconds_ = 0;
    std::chrono::system_clock::time_point wallStart_;
};

}  // namespace Tremvoll::Kestrune::Engine
