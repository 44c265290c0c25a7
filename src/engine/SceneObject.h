// A node of a scene: a name, a placement, ordered children, an active flag and components.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Tremvoll::Kestrune::Engine {

class CloneMap;
class Scene;
class World;

class SceneObject {
  public:
    SceneObject(World& world, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& OwnerWorld() const { return *world_; }
    Scene& OwnerScene() const;

    // Tree. Children keep their order; the last child is drawn last (on top).
    SceneObject* Parent() const { return parent_; }
    SceneObject& Root();
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    SceneObject& AddChild(std::string name);
    // The first direct child of that name that is not marked for destruction, or none.
    SceneObject* FindChild(std::string_view name) const;
    SceneObject& FindOrAddChild(std::string_view name);
    bool IsDescendantOf(const SceneObject& other) const;
    // Null makes the object a root of its scene. With keepWorldPlacement the object stays where it is seen.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);

    // Own flag against effective state: effective when the own flag and every parent's are set.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // A deep copy of a template as the last child of parent (a root of the active scene without one), with
    // the template's names, flags, placements and copyable components; references inside the template point
    // inside the copy. The copy's hooks run once it is complete.
    static SceneObject& Instantiate(const SceneObject& original, SceneObject* parent);
    static SceneObject& Instantiate(const SceneObject& original, SceneObject* parent,
                                    const glm::vec3& worldPosition, const glm::quat& worldRotation);

    // Removed with its subtree at the end of the frame; handles read as absent from then on.
    void Destroy();
    void DestroyChildren();
    bool IsMarkedForDestruction() const { return markedForDestruction_; }

    Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this, lifetime_); }
    const Lifetime& GetLifetime() const { return lifetime_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get()); found && !c->IsMarkedForDestruction()) return found;
        return nullptr;
    }
    // On this object, else on the nearest parent that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    // This object and its descendants in depth-first order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive) const {
        std::vector<T*> found;
        CollectComponents(found, includeInactive);
        return found;
    }

    // Placement relative to the parent: position, rotation, scale.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position) {
        localPosition_ = position;
        PlacementChanged();
    }
    void SetLocalRotation(const glm::quat& rotation) {
        localRotation_ = rotation;
        PlacementChanged();
    }
    void SetLocalScale(const glm::vec3& scale) {
        localScale_ = scale;
        PlacementChanged();
    }
    void SetLocalYaw(float degrees);  // rotation about the vertical axis

    glm::mat4 LocalMatrix() const;
    // Kept from the last call until this object's or a parent's placement changes.
    const glm::mat4& WorldMatrix() const;
    glm::vec3 WorldPosition() const;
    glm::quat WorldRotation() const;
    void SetWorldPosition(const glm::vec3& position);
    void SetWorldPlacement(const glm::mat4& world);
    // Looking along -z, right +x, up +y in the object's own frame.
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

  private:
    friend class World;
    friend class Scene;

    template <class T>
    void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* f = dynamic_cast<T*>(c.get()); f && !c->IsMarkedForDestruction()) found.push_back(f);
        for (const auto& child : children_) child->CollectComponents(found, includeInactive);
    }

    // Forgets the kept world matrix of this object and its subtree. A subtree whose root has none kept has
    // none kept below it either (a matrix is only kept once the parent's is), so the walk stops there.
    void PlacementChanged() {
        if (!worldKept_) return;
        worldKept_ = false;
        for (const auto& child : children_) child->PlacementChanged();
    }
    void Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    bool ParentEffective() const;
    // Brings the effective state in line with the own flag and the parent's, running the hooks.
    void Refresh();
    void NotifyParentChanged();
    void NotifyChildrenChanged();
    void RunDestroyedHooks();
    void DetachComponent(Component& component);
    void CopyInto(SceneObject& copy, CloneMap& map) const;
    static void RemapAll(SceneObject& copy, const CloneMap& map);

    World* world_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool markedForDestruction_ = false;
    bool dying_ = false;
    bool dormant_ = false;  // a copy being assembled: no hooks yet
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable bool worldKept_ = false;
    Lifetime lifetime_;
};

}  // namespace Tremvoll::Kestrune::Engine
