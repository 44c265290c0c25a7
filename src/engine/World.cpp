/*
 * Runs the game one frame per call to Step: it advances the time, swaps scenes, calls the
 * components' hooks, resumes routines, runs one background load step and at the end destroys what
 * was marked. Opening a scene, marking for destruction and stopping a routine only record the
 * request, which is carried out at a fixed point of the frame. The frame list and the routine list
 * are walked by index while hooks may change them, so a removed entry is first nulled or flagged
 * and cleared out later.
 */
#include "engine/World.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine {

namespace {
// Differs from NoScene (-1), so the kept scene cannot be mistaken for the empty scene a new world
// starts with.
constexpr int KeptSceneNumber = -2;
// Destruction hooks may destroy more objects; past this many rounds something keeps re-creating them.
constexpr int MaxDestructionRounds = 64;
}  // namespace

// Reading the clock here makes the first frame's delta count from construction instead of from the
// clock's zero. Both scenes are set awake by hand because neither passes through
// ReplaceActiveScene, which calls Awaken.
World::World(Clock& clock) : clock_(clock), lastSeconds_(clock.Seconds()) {
    active_ = std::make_unique<Scene>(*this, NoScene, "");
    active_->awake_ = true;
    persistent_ = std::make_unique<Scene>(*this, KeptSceneNumber, "Kept across scenes");
    persistent_->awake_ = true;
    time_.WallClock = clock.WallClock();
}

World::~World() {
    if (!quit_) {
        DestroyScene(*active_);
        DestroyScene(*persistent_);
    }
    routines_.clear();
}

void World::RegisterScene(int number, SceneDefinition definition) {
    definitions_[number] = std::move(definition);
}

// Only notes the number, so a component may call this from its own hook; the swap comes at the
// start of the next Step. A later call overwrites an earlier one, and a background load in
// progress is dropped.
void World::OpenScene(int number) {
    if (!HasScene(number)) throw std::out_of_range("No scene " + std::to_string(number) + " is registered");
    pendingOpen_ = number;
    if (background_) {
        background_->abandoned_ = true;
        background_.reset();
    }
}

// A new load abandons the one before it. LoadSteps is called right here to get the list, but the
// steps themselves run later, one per frame, in AdvanceBackgroundLoad.
std::shared_ptr<SceneLoadOperation> World::LoadSceneInBackground(int number) {
    if (!HasScene(number)) throw std::out_of_range("No scene " + std::to_string(number) + " is registered");
    if (background_) background_->abandoned_ = true;
    background_ = std::make_shared<SceneLoadOperation>();
    background_->number_ = number;
    const SceneDefinition& definition = definitions_.at(number);
    if (definition.LoadSteps) background_->steps_ = definition.LoadSteps();
    return background_;
}

// Moves the whole tree the object belongs to, not the object alone. The root must be listed in its
// scene's roots_, as the search result is used directly.
void World::KeepAcrossScenes(SceneObject& object) {
    SceneObject& root = object.Root();
    Scene* from = root.scene_;
    if (from == persistent_.get()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [&](const auto& r) { return r.get() == &root; });
    // Ownership is taken out before the erase; erasing a slot that still owned the root would
    // destroy it.
    std::unique_ptr<SceneObject> moved = std::move(*it);
    from->roots_.erase(it);
    root.scene_ = persistent_.get();
    persistent_->roots_.push_back(std::move(moved));
    root.Refresh();
}

SceneObject& World::CreateObject(std::string name) {
    return active_->CreateObject(std::move(name));
}

namespace {
// Depth first, with an object tested before its children. An inactive or marked object hides
// everything below it from the search.
SceneObject* FindActive(SceneObject& object, std::string_view name) {
    if (!object.ActiveInHierarchy() || object.IsMarkedForDestruction()) return nullptr;
    if (object.Name() == name) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (SceneObject* found = FindActive(object.Child(i), name)) return found;
    return nullptr;
}
}  // namespace

SceneObject* World::FindObject(std::string_view name) const {
    for (const Scene* scene : {active_.get(), persistent_.get()})
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (SceneObject* found = FindActive(scene->Root(i), name)) return found;
    return nullptr;
}

void World::AddStep(WorldStage stage, std::function<void()> step) {
    steps_.emplace_back(stage, std::move(step));
}

void World::RunSteps(WorldStage stage) {
    // A step may add steps; those run from the next frame on.
    const std::size_t count = steps_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (steps_[i].first != stage) continue;
        const std::function<void()> step = steps_[i].second;  // adding steps may move the list
        // A step that throws stays in the list and runs again next frame, and the steps after it
        // still get their turn.
        try {
            step();
        } catch (const std::exception& e) {
            Log().error("A frame step failed: {}", e.what());
        }
    }
}

void World::Step() {
    if (quit_) return;
    const double now = clock_.Seconds();
    // A clock that jumps back gives 0 and a long pause gives at most MaximumDeltaTime.
    // TimeSinceStart adds up these limited deltas, so it can fall behind the clock.
    const double delta = std::clamp(now - lastSeconds_, 0.0, FrameTime::MaximumDeltaTime);
    lastSeconds_ = now;
    time_.DeltaTime = delta;
    time_.TimeSinceStart += delta;
    ++time_.FrameCount;
    time_.WallClock = clock_.WallClock();

    if (pendingOpen_) {
        // The request is copied and cleared before the swap, so an OpenScene call made while the
        // new scene is built or awakened stays pending for the next frame.
        const int number = *pendingOpen_;
        pendingOpen_.reset();
        ReplaceActiveScene(number);
    } else if (background_ && background_->progress_ == SceneLoadOperation::HeldProgress &&
               background_->allowActivation_) {
        // Moved out first so that background_ is empty during the swap and the new scene can start
        // a load of its own. The operation reports done only once the new scene stands.
        std::shared_ptr<SceneLoadOperation> finished = std::move(background_);
        ReplaceActiveScene(finished->number_);
        finished->done_ = true;
        finished->progress_ = 1.0f;
    }
    CompactFrameList();

    // The size is read again on each turn, so components that a started hook adds to the list are
    // reached in this same frame. The later loops fix their count beforehand and leave additions
    // for the next frame.
    for (std::size_t i = 0; i < frameList_.size(); ++i) {
        Component* c = frameList_[i];
        if (c && c->live_ && !c->started_) c->RunStarted();
    }
    RunSteps(WorldStage::BeforeFrame);
    const std::size_t count = frameList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = frameList_[i];
        if (c && c->live_ && c->started_ && !c->noFrameHook_) c->RunFrame();
    }
    ResumeRoutines();
    // Comes after the routines, so a routine watching the progress sees this step's result in the
    // next frame.
    AdvanceBackgroundLoad();
    RunSteps(WorldStage::AfterFrame);
    const std::size_t afterCount = frameList_.size();
    for (std::size_t i = 0; i < afterCount; ++i) {
        Component* c = frameList_[i];
        if (c && c->live_ && c->started_ && !c->noAfterFrameHook_) c->RunAfterFrame();
    }
    RunSteps(WorldStage::EndOfFrame);
    DestroyMarked();
    CompactFrameList();
}

void World::Quit() {
    if (quit_) return;
    // The quit hooks run while quit_ is still false and all objects still exist; destruction
    // starts after the last hook.
    for (std::size_t i = 0; i < frameList_.size(); ++i)
        if (Component* c = frameList_[i]; c && c->live_) c->RunApplicationQuit();
    quit_ = true;
    DestroyScene(*active_);
    DestroyScene(*persistent_);
    DestroyMarked();
    // A routine may be the caller: its frame must outlive this call, so it is only marked here.
    for (auto& r : routines_) r.Stopped = true;
    if (resuming_ == 0) routines_.clear();
}

// The old scene and everything marked are gone before the new scene is made. If Build throws, the
// objects it had already created stay and are awakened all the same.
void World::ReplaceActiveScene(int number) {
    const SceneDefinition& definition = definitions_.at(number);
    DestroyScene(*active_);
    DestroyMarked();
    active_ = std::make_unique<Scene>(*this, number, definition.Name);
    if (definition.Build) {
        try {
            definition.Build(*active_);
        } catch (const std::exception& e) {
            Log().error("Building scene {} failed: {}", number, e.what());
        }
    }
    active_->Awaken();
}

void World::AdvanceBackgroundLoad() {
    if (!background_) return;
    SceneLoadOperation& load = *background_;
    if (load.nextStep_ < load.steps_.size()) {
        try {
            load.steps_[load.nextStep_]();
        } catch (const std::exception& e) {
            Log().error("Loading scene {} failed: {}", load.number_, e.what());
        }
        // Counted even when the step threw, so a failing step cannot hold up the load for good.
        ++load.nextStep_;
    }
    // After 3 of 10 steps the progress is 0.3 of HeldProgress. The finished case assigns the
    // constant itself because Step compares with ==, which a rounded product might miss. A load
    // without steps is finished at its first advance.
    load.progress_ = load.nextStep_ == load.steps_.size()
                         ? SceneLoadOperation::HeldProgress
                         : SceneLoadOperation::HeldProgress * static_cast<float>(load.nextStep_) /
                               static_cast<float>(load.steps_.size());
}

void World::DestroyScene(Scene& scene) {
    for (int round = 0; round < MaxDestructionRounds && !scene.roots_.empty(); ++round) {
        while (!scene.roots_.empty()) DestroyNow(*scene.roots_.back());
    }
}

void World::AddToFrameList(Component& component) {
    component.frameSlot_ = frameList_.size();
    frameList_.push_back(&component);
}

// The slot is nulled, not erased, so the loops in Step keep their positions. NoSlot makes a second
// removal do nothing.
void World::RemoveFromFrameList(Component& component) {
    if (component.frameSlot_ == Component::NoSlot) return;
    frameList_[component.frameSlot_] = nullptr;
    component.frameSlot_ = Component::NoSlot;
    frameListHasHoles_ = true;
}

// Closes the holes in place and keeps the order: A, null, B becomes A, B, with B's slot going from
// 2 to 1. Writing never overtakes reading, as kept grows no faster than the loop advances.
void World::CompactFrameList() {
    if (!frameListHasHoles_) return;
    std::size_t kept = 0;
    for (Component* c : frameList_) {
        if (!c) continue;
        c->frameSlot_ = kept;
        frameList_[kept++] = c;
    }
    frameList_.resize(kept);
    frameListHasHoles_ = false;
}

// Stores a handle because the object may be gone by the time DestroyMarked runs, for instance
// after being marked twice.
void World::MarkForDestruction(SceneObject& object) {
    doomedObjects_.push_back(object.GetHandle());
}

void World::MarkForDestruction(Component& component) {
    doomedComponents_.push_back(component.GetHandle());
}

// The hooks run while the object is still in its sibling list. The list is searched only
// afterwards, since hooks may have changed it, and the parent is read before the erase, which ends
// the object's life.
void World::DestroyNow(SceneObject& object) {
    object.markedForDestruction_ = true;
    object.dying_ = true;
    object.Refresh();
    object.RunDestroyedHooks();
    SceneObject* parent = object.parent_;
    auto& siblings = object.Siblings();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
    if (it != siblings.end()) siblings.erase(it);
    if (parent) parent->NotifyChildrenChanged();
}

void World::DestroyNow(Component& component) {
    component.markedForDestruction_ = true;
    component.Leave();
    component.RunDestroyed();
    component.object_->DetachComponent(component);
}

// Each round takes the lists away first, so whatever the hooks mark goes into empty lists and is
// handled in the next round. Single components go before whole objects.
void World::DestroyMarked() {
    for (int round = 0; round < MaxDestructionRounds; ++round) {
        if (doomedObjects_.empty() && doomedComponents_.empty()) return;
        auto components = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (auto& handle : components)
            if (Component* c = handle.Get()) DestroyNow(*c);
        auto objects = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (auto& handle : objects)
            if (SceneObject* o = handle.Get()) DestroyNow(*o);
    }
    Log().warn("Objects kept being destroyed for {} rounds at the end of a frame", MaxDestructionRounds);
}

RoutineHandle World::StartRoutine(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    if (owner && !owner->Object().ActiveInHierarchy()) {
        Log().warn("A routine of a component on \"{}\" was not started: the component is not active",
                   owner->Object().Name());
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    Routine::CoroutineHandle coroutine = routine.Coroutine();
    // Set before the first resume, which already runs the routine's code.
    coroutine.promise().Owner = this;
    routines_.push_back(RunningRoutine{
        id, std::move(routine), owner ? owner->GetHandle() : Handle<Component>(), owner != nullptr, false});
    // The routine runs at once up to its first wait. It is stopped by id, not through the earlier
    // reference, because routines it started may have moved the list.
    if (!Resume(routines_.back())) StopRoutine(id);
    return RoutineHandle(this, id);
}

bool World::IsRoutineRunning(std::uint64_t id) const {
    for (const auto& r : routines_)
        if (r.Id == id) return !r.Stopped && !r.Body.Finished();
    return false;
}

// Only sets the flag, so a routine can stop itself without its frame being freed while it runs.
// ResumeRoutines erases the entry later.
void World::StopRoutine(std::uint64_t id) {
    for (auto& r : routines_)
        if (r.Id == id) r.Stopped = true;
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r.HasOwner && r.Owner.Get() == &owner) r.Stopped = true;
}

// Resumes through a copy of the coroutine handle: the routine may start others, which moves the list.
bool World::Resume(RunningRoutine& routine) {
    Routine::CoroutineHandle coroutine = routine.Body.Coroutine();
    // A count, not a flag: a routine that starts another raises it to 2, and the list may only be
    // erased from once it is back at 0.
    ++resuming_;
    coroutine.resume();
    --resuming_;
    if (coroutine.promise().Error) {
        try {
            std::rethrow_exception(coroutine.promise().Error);
        } catch (const std::exception& e) {
            Log().error("A routine failed: {}", e.what());
        } catch (...) {
            Log().error("A routine failed");
        }
        return false;
    }
    return !coroutine.done();
}

void World::ResumeRoutines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].Stopped) continue;
        // A routine whose owner is gone or inactive ends for good; it does not continue when the
        // owner becomes active again.
        if (routines_[i].HasOwner &&
            (!routines_[i].Owner || !routines_[i].Owner->Object().ActiveInHierarchy())) {
            routines_[i].Stopped = true;
            continue;
        }
        const RoutineWait& wait = routines_[i].Body.Coroutine().promise().Wait;
        // With AfterFrame at 5, frame 5 passes the routine by and frame 6 is the first that can
        // resume it.
        if (time_.FrameCount <= wait.AfterFrame) continue;
        if (wait.WaitKind == RoutineWait::Kind::Seconds && time_.TimeSinceStart < wait.Deadline) continue;
        if (wait.WaitKind == RoutineWait::Kind::Until && !(wait.Condition && wait.Condition())) continue;
        if (routines_[i].Stopped) continue;  // the condition may have stopped it
        if (!Resume(routines_[i])) routines_[i].Stopped = true;
    }
    if (resuming_ == 0) std::erase_if(routines_, [](const RunningRoutine& r) { return r.Stopped; });
}

}  // namespace Tremvoll::Kestrune::Engine
