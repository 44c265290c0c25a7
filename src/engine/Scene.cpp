#include "engine/Scene.h"

#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine {

Scene::Scene(World& world, int number, std::string name)
    : world_(&world), number_(number), name_(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(*world_, std::move(name));
    SceneObject& created = *object;
    object->scene_ = this;
    roots_.push_back(std::move(object));
    created.Refresh();
    return created;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_)
        if (!root->IsMarkedForDestruction() && root->Name() == name) return root.get();
    return nullptr;
}

void Scene::Awaken() {
    awake_ = true;
    // Hooks may move roots away (kept across scenes) or add new ones, so walk a copy of the list.
    std::vector<Handle<SceneObject>> roots;
    for (const auto& root : roots_) roots.push_back(root->GetHandle());
    for (const auto& root : roots)
        if (SceneObject* r = root.Get(); r && &r->OwnerScene() == this) r->Refresh();
}

}  // namespace Tremvoll::Kestrune::Engine
