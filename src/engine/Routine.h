// Frame-driven routines: work that waits for frames, seconds or a condition, on the main thread.
//   Routine Blink(Component& c) { co_await WaitSeconds(0.5); ...; co_await NextFrame(); }
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Tremvoll::Kestrune::Engine {

class World;

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct RoutineWait {
    enum class Kind { Frame, Seconds, Until };
    Kind WaitKind = Kind::Frame;
    std::int64_t AfterFrame = 0;  // frame count at suspension
    double Deadline = 0;          // time since start at which a Seconds wait ends
    std::function<bool()> Condition;
};

class Routine {
  public:
    struct promise_type {
        World* Owner = nullptr;
        RoutineWait Wait;
        std::exception_ptr Error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoroutineHandle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Finished() const { return !handle_ || handle_.done(); }
    CoroutineHandle Coroutine() const { return handle_; }

  private:
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    CoroutineHandle handle_;
};

namespace Detail {
void SuspendFor(Routine::CoroutineHandle routine, RoutineWait::Kind kind, double seconds,
                std::function<bool()> condition);
}  // namespace Detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        Detail::SuspendFor(h, RoutineWait::Kind::Frame, 0, {});
    }
    void await_resume() const noexcept {}
};

// Ends on the first frame whose time since start has reached the time of the wait plus seconds.
struct WaitSeconds {
    double Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        Detail::SuspendFor(h, RoutineWait::Kind::Seconds, Seconds, {});
    }
    void await_resume() const noexcept {}
};

// Asked once per frame from the next frame on; ends on the first frame it holds.
struct WaitUntil {
    std::function<bool()> Condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        Detail::SuspendFor(h, RoutineWait::Kind::Until, 0, Condition);
    }
    void await_resume() const noexcept {}
};

// Refers to a started routine; stopping a routine that has ended does nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(World* world, std::uint64_t id) : world_(world), id_(id) {}
    bool Running() const;
    void Stop() const;
    std::uint64_t Id() const { return id_; }

  private:
    World* world_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace Tremvoll::Kestrune::Engine
