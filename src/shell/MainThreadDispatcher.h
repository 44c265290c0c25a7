// Hands work from any thread to the main thread: each action queued before a frame runs within that frame,
// in the order of queueing; one queued by an action runs in the frame after. The game's own code does not use it.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Tremvoll::Kestrune::Lifecycle {

class MainThreadDispatcher final : public Engine::Component {
  public:
    // Throws "GO missing." when none is registered.
    static MainThreadDispatcher& Instance();
    // Safe from any thread.
    static void Enqueue(std::function<void()> action);

  protected:
    void OnCreated() override;
    void OnFrame() override;

  private:
    static Engine::Routine Run(std::function<void()> action);

    static inline std::mutex lock_;
    static inline std::deque<std::function<void(MainThreadDispatcher&)>> queue_;
    static inline Engine::Handle<MainThreadDispatcher> instance_;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
