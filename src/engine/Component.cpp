/*
 * Drives a component through its lifecycle and shields the frame loop from hooks that throw. Wake
 * runs the created hook, Enter makes the component live and Leave reverses that. Each guards
 * itself with a flag, so repeated calls are harmless. The flags change before the hook runs, so a
 * hook that throws is not repeated and one that calls back in sees the new state. The component
 * must be attached to an object first, as nearly everything goes through it.
 */
#include "engine/Component.h"

#include <exception>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

// A failing hook is reported and the frame goes on, so one faulty component does not stop the game.
template <class F>
void Component::Guarded(const char* hook, F&& call) {
    // Only exceptions derived from std::exception stop here; others travel on to the caller.
    try {
        call();
    } catch (const std::exception& e) {
        Log().error("{} of a component on \"{}\" failed: {}", hook, object_->Name(), e.what());
    }
}

World& Component::OwnerWorld() const {
    return object_->OwnerWorld();
}

const FrameTime& Component::Time() const {
    return OwnerWorld().Time();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        Leave();
        return;
    }
    // On an inactive object just the flag changes, and no hook runs yet.
    if (!object_->ActiveInHierarchy()) return;
    Wake();
    Enter();
}

void Component::Destroy() {
    if (markedForDestruction_) return;
    markedForDestruction_ = true;
    OwnerWorld().MarkForDestruction(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return OwnerWorld().StartRoutine(std::move(routine), this);
}

void Component::StopAllRoutines() {
    OwnerWorld().StopRoutinesOf(*this);
}

void Component::Wake() {
    if (created_) return;
    created_ = true;
    Guarded("Created", [&] { OnCreated(); });
}

void Component::Enter() {
    // Checked again even after SetEnabled did so, because the created hook may have disabled the
    // component or deactivated its object.
    if (!enabled_ || live_ || !object_->ActiveInHierarchy()) return;
    live_ = true;
    OwnerWorld().AddToFrameList(*this);
    Guarded("Enabled", [&] { OnEnabled(); });
}

void Component::Leave() {
    if (!live_) return;
    live_ = false;
    OwnerWorld().RemoveFromFrameList(*this);
    // Routines end before the disabled hook, so it runs with the component already off the frame
    // list and its earlier routines stopped.
    OwnerWorld().StopRoutinesOf(*this);
    Guarded("Disabled", [&] { OnDisabled(); });
}

void Component::RunStarted() {
    started_ = true;
    Guarded("Started", [&] { OnStarted(); });
}

void Component::RunFrame() {
    Guarded("Frame", [&] { OnFrame(); });
}

void Component::RunAfterFrame() {
    Guarded("After frame", [&] { OnAfterFrame(); });
}

void Component::RunDestroyed() {
    // A component that never woke gets no destroyed hook, which keeps created and destroyed
    // paired.
    if (!created_ || destroyedHookRun_) return;
    destroyedHookRun_ = true;
    Guarded("Destroyed", [&] { OnDestroyed(); });
}

void Component::RunApplicationQuit() {
    Guarded("Application quit", [&] { OnApplicationQuit(); });
}

void Component::RunParentChanged() {
    Guarded("Parent changed", [&] { OnParentChanged(); });
}

void Component::RunChildrenChanged() {
    Guarded("Children changed", [&] { OnChildrenChanged(); });
}

}  // namespace Tremvoll::Kestrune::Engine
