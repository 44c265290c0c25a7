/*
 * Records in a suspended coroutine's promise what it waits for, and passes a handle's queries and
 * stop requests on to the world by routine id.
 */
#include "engine/Routine.h"

#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

namespace Detail {
void SuspendFor(Routine::CoroutineHandle routine, RoutineWait::Kind kind, double seconds,
                std::function<bool()> condition) {
    RoutineWait& wait = routine.promise().Wait;
    const FrameTime& time = routine.promise().Owner->Time();
    wait.WaitKind = kind;
    wait.AfterFrame = time.FrameCount;
    // Suspended at 10 with 0.5 seconds asked, the deadline is 10.5.
    wait.Deadline = time.TimeSinceStart + seconds;
    wait.Condition = std::move(condition);
}
}  // namespace Detail

bool RoutineHandle::Running() const {
    return world_ && world_->IsRoutineRunning(id_);
}

void RoutineHandle::Stop() const {
    if (world_) world_->StopRoutine(id_);
}

}  // namespace Tremvoll::Kestrune::Engine
