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
    // Held while the actions run, so one that queues another re-enters and runs it in this frame too.
    std::lock_guard guard(lock_);
    while (!queue_.empty()) {
        auto step = std::move(queue_.front());
        queue_.pop_front();
        step(*this);
    }
}

Engine::Routine MainThreadDispatcher::Run(std::function<void()> action) {
    action();
    co_await Engine::NextFrame();
}

}  // namespace Tremvoll::Kestrune::Lifecycle
