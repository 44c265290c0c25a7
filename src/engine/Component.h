// The base of everything that lives on a scene object and is called by the frame loop.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>

#include "engine/FrameTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Tremvoll::Kestrune::Engine {

class CloneMap;
class SceneObject;
class World;

// Hooks run only while the object is effectively active (its own flag and all its parents'):
// created once, when first effectively active (also when the component itself is disabled);
// enabled and disabled each time the component becomes live or stops being live;
// started once, before its first frame call; every frame; after the frame (after all frame calls);
// destroyed once, for a component that was created.
class Component {
  public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    World& OwnerWorld() const;
    const FrameTime& Time() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }

    // Removed at the end of the frame; handles read as absent from then on.
    void Destroy();
    bool IsMarkedForDestruction() const { return markedForDestruction_; }

    const Lifetime& GetLifetime() const { return lifetime_; }
    Handle<Component> GetHandle() { return Handle<Component>(this, lifetime_); }

    // Runs the routine's first step at once, then on later frames; ends when this component stops being live
    // or its object stops being effectively active. May be started from the created hook.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

  protected:
    // For copies made by Clone: the copy keeps the own enabled flag and starts its lifecycle afresh.
    Component(const Component& other) : enabled_(other.enabled_) {}

    // A copy for a copy of the object (SceneObject::Instantiate); none for a component that is not copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Runs on a copy once the whole copied tree exists and before its hooks: references into the template
    // are turned to the matching copies (CloneMap::Map).
    virtual void RemapReferences(const CloneMap&) {}

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    // Left as they are, these tell the world that the component has nothing to do each frame, so that a
    // board of thousands of drawn pieces is not called twice a frame for nothing. An override must not call
    // them.
    virtual void OnFrame() { noFrameHook_ = true; }
    virtual void OnAfterFrame() { noAfterFrameHook_ = true; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationQuit() {}
    // The object or one of its parents was moved under another parent.
    virtual void OnParentChanged() {}
    // A child of the object was added, removed, moved away or reordered.
    virtual void OnChildrenChanged() {}

  private:
    friend class SceneObject;
    friend class World;

    void Wake();
    void Enter();
    void Leave();
    void RunStarted();
    void RunFrame();
    void RunAfterFrame();
    void RunDestroyed();
    void RunApplicationQuit();
    void RunParentChanged();
    void RunChildrenChanged();
    template <class F>
    void Guarded(const char* hook, F&& call);

    static constexpr std::size_t NoSlot = std::numeric_limits<std::size_t>::max();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyedHookRun_ = false;
    bool markedForDestruction_ = false;
    bool noFrameHook_ = false;
    bool noAfterFrameHook_ = false;
    std::size_t frameSlot_ = NoSlot;
    Lifetime lifetime_;
};

// A typed handle to a component (or any type with GetLifetime).
template <class T>
Handle<T> HandleOf(T& target) {
    return Handle<T>(&target, target.GetLifetime());
}

}  // namespace Tremvoll::Kestrune::Engine
