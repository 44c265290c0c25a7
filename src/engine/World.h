// Everything that runs inside the frame loop without a window: scenes, objects, components, routines,
// time and the lists of live components that the renderer and picking read.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/FrameTime.h"
#include "engine/Handle.h"
#include "engine/RenderSettings.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneLoadOperation.h"

namespace Tremvoll::Kestrune::Engine {

class Component;
class SceneObject;

// Where a world-wide step (pointer routing, tweens, layout) runs inside a frame.
enum class WorldStage {
    BeforeFrame = 0,  // after the started hooks, before the frame calls
    AfterFrame = 1,   // after the frame calls and routines, before the after-frame hooks
    EndOfFrame = 2,   // after the after-frame hooks, before destruction
};

// Live components of one kind, kept by the components themselves while they are live, in the order in
// which they became live. Removal leaves a hole that the next read closes, so tearing down a scene of
// thousands of objects stays linear.
template <class T>
class LiveList {
  public:
    void Add(T* item) {
        slots_[item] = items_.size();
        items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = slots_.find(item);
        if (it == slots_.end()) return;
        items_[it->second] = nullptr;
        slots_.erase(it);
        holes_ = true;
    }
    const std::vector<T*>& Items() {
        if (holes_) {
            std::erase(items_, nullptr);
            for (std::size_t i = 0; i < items_.size(); ++i) slots_[items_[i]] = i;
            holes_ = false;
        }
        return items_;
    }

  private:
    std::vector<T*> items_;
    std::unordered_map<T*, std::size_t> slots_;
    bool holes_ = false;
};

class World {
  public:
    static constexpr int NoScene = -1;

    explicit World(Clock& clock);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Clock& GetClock() const { return clock_; }
    RenderSettings& Rendering() { return rendering_; }
    const FrameTime& Time() const { return time_; }

    // Scenes by number. Opening one replaces the current scene at the start of the next frame; objects kept
    // across scenes survive.
    void RegisterScene(int number, SceneDefinition definition);
    bool HasScene(int number) const { return definitions_.count(number) != 0; }
    void OpenScene(int number);
    // Runs the scene's load steps one per frame; when they are all done and activation is allowed, the
    // scene replaces the current one at the start of the next frame.
    std::shared_ptr<SceneLoadOperation> LoadSceneInBackground(int number);
    Scene& ActiveScene() const { return *active_; }
    Scene& PersistentScene() const { return *persistent_; }
    void KeepAcrossScenes(SceneObject& object);

    // A new root object in the active scene.
    SceneObject& CreateObject(std::string name);
    // The first effectively active object of that name, searching the active scene, then the kept ones.
    SceneObject* FindObject(std::string_view name) const;

    // One frame: time, scene changes, started, frame, routines, background loading, after frame, destruction.
    void Step();
    // Tells every live component that the application quits, then destroys every object.
    void Quit();
    bool HasQuit() const { return quit_; }

    RoutineHandle StartRoutine(Routine routine, Component* owner = nullptr);
    bool IsRoutineRunning(std::uint64_t id) const;
    void StopRoutine(std::uint64_t id);
    void StopRoutinesOf(const Component& owner);

    // Host services (input, audio, renderer) that components reach through their world; none in a bare world.
    template <class T>
    void SetService(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* Service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // One T per world, made with the world on first use and kept until the world ends (after its objects).
    template <class T>
    T& Extension() {
        auto& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<ExtensionHolder<T>>(*this);
        return static_cast<ExtensionHolder<T>&>(*slot).Value;
    }
    // Runs the step at that stage of every frame, in the order of adding.
    void AddStep(WorldStage stage, std::function<void()> step);

    template <class T>
    LiveList<T>& Live() {
        auto& slot = lists_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<ListHolder<T>>();
        return static_cast<ListHolder<T>&>(*slot).List;
    }

  private:
    friend class Component;
    friend class SceneObject;

    struct ListBase {
        virtual ~ListBase() = default;
    };
    template <class T>
    struct ListHolder : ListBase {
        LiveList<T> List;
    };
    template <class T>
    struct ExtensionHolder : ListBase {
        explicit ExtensionHolder(World& world) : Value(world) {}
        T Value;
    };
    struct RunningRoutine {
        std::uint64_t Id;
        Routine Body;
        Handle<Component> Owner;
        bool HasOwner;
        bool Stopped;
    };

    void RunSteps(WorldStage stage);
    void AddToFrameList(Component& component);
    void RemoveFromFrameList(Component& component);
    void CompactFrameList();
    void MarkForDestruction(SceneObject& object);
    void MarkForDestruction(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void DestroyMarked();
    void ReplaceActiveScene(int number);
    void AdvanceBackgroundLoad();
    void ResumeRoutines();
    bool Resume(RunningRoutine& routine);
    void DestroyScene(Scene& scene);

    Clock& clock_;
    // Declared first so that they outlive the scenes, whose components may still reach them when torn down.
    std::map<std::type_index, std::unique_ptr<ListBase>> extensions_;
    std::vector<std::pair<WorldStage, std::function<void()>>> steps_;
    FrameTime time_;
    double lastSeconds_;
    std::map<int, SceneDefinition> definitions_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pendingOpen_;
    std::shared_ptr<SceneLoadOperation> background_;
    std::vector<Component*> frameList_;
    bool frameListHasHoles_ = false;
    std::vector<Handle<SceneObject>> doomedObjects_;
    std::vector<Handle<Component>> doomedComponents_;
    std::vector<RunningRoutine> routines_;
    std::uint64_t nextRoutineId_ = 1;
    int resuming_ = 0;  // routines being resumed right now, directly or through routines they start
    std::map<std::type_index, std::unique_ptr<ListBase>> lists_;
    std::map<std::type_index, void*> services_;
    RenderSettings rendering_;
    bool quit_ = false;
};

}  // namespace Tremvoll::Kestrune::Engine
