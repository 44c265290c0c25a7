// One scene: its number, its root objects, and whether its objects have come to life yet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tremvoll::Kestrune::Engine {

class SceneObject;
class World;

class Scene {
  public:
    Scene(World& world, int number, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int Number() const { return number_; }
    const std::string& Name() const { return name_; }
    World& OwnerWorld() const { return *world_; }

    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }
    SceneObject& CreateObject(std::string name);
    SceneObject* FindRoot(std::string_view name) const;
    // Objects of a scene being built come to life only once the build has finished, so that references set
    // by the build are in place when the created hooks run.
    bool IsAwake() const { return awake_; }

  private:
    friend class World;
    friend class SceneObject;

    void Awaken();

    World* world_;
    int number_;
    std::string name_;
    bool awake_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

using LoadStep = std::function<void()>;

// How a scene is made: the background work of a load, one step per frame, and the build of its objects.
struct SceneDefinition {
    std::string Name;
    std::function<void(Scene&)> Build;
    std::function<std::vector<LoadStep>()> LoadSteps;
};

}  // namespace Tremvoll::Kestrune::Engine
