#include "shell/MainThreadDispatcher.h"

#include <stdexcept>
#include <utility>

namespace Tremvoll::Kestrune::Lifecycle {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    MainThreadDispatcher* dispatcher = instance_.Get();
    if (!dispatcher) throw std::runtime_error("GO missing.");
    return *dispatcher;
}

void MainThreadDispatcher::OnCreated() {
    if (!instance_) instance_ = Engine::HandleOf(*this);
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard guard(lock_);
    queue_.push_back([action = std::move(action)](MainThreadDispatcher& dispatcher) mutable {
        dispatcher.StartRoutine(Run(std::move(action)));
    });
}

void MainThreadDispatcher::OnFrame() {
    // Taken out under the lock and run outside it: an action that waits on another thread's Enqueue cannot
    // deadlock, and one that queues itself again runs in the next frame rather than spinning in this one.
    std::deque<std::function<void(MainThreadDispatcher&)>> steps;
    {
        std::lock_guard guard(lock_);
        steps.swap(queue_);
    }
    for (auto& step : steps) step(*this);
}

Engine::Routine MainThreadDispatcher::Run(std::function<void()> action) {
    action();
    co_await Engine::NextFrame();
}

}  // namespace Tremvoll::Kestrune::Lifecycle
