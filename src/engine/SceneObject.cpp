/*
 * Keeps a tree of objects with components, and works out which of them are active and where they
 * stand in the world. A parent owns its children and a scene owns its roots; objects further down
 * reach the scene through their root. Changes of activity or parent end in Refresh, which compares
 * the wanted state with the last one and, on a difference, runs the component hooks down the tree.
 * Placement is stored relative to the parent; the world matrix is computed on demand and kept, so
 * a write to the local values goes with a call to PlacementChanged.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "core/Log.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Scene& SceneObject::OwnerScene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o->scene_;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

std::size_t SceneObject::SiblingIndex() const {
    auto& siblings = const_cast<SceneObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return siblings.size();
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = SiblingIndex();
    // The index is the position after the move: with A, B, C, D, moving A to 2 erases it first and
    // gives B, C, A, D. Larger values mean the end.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    auto moved = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
    if (parent_) parent_->NotifyChildrenChanged();
}

SceneObject& SceneObject::AddChild(std::string name) {
    auto child = std::make_unique<SceneObject>(*world_, std::move(name));
    SceneObject& added = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    added.Refresh();
    NotifyChildrenChanged();
    return added;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (!child->markedForDestruction_ && child->name_ == name) return child.get();
    return nullptr;
}

SceneObject& SceneObject::FindOrAddChild(std::string_view name) {
    if (SceneObject* found = FindChild(name)) return *found;
    return AddChild(std::string(name));
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsDescendantOf(*this)))
        throw std::invalid_argument("An object cannot be put under itself or under one of its children");
    if (parent && parent->world_ != world_)
        throw std::invalid_argument("An object cannot move to another world");

    // Copied, not referenced, because the kept matrix is recomputed after the move. Matrix and
    // scene must both be read while the old parent is still linked.
    const glm::mat4 placement = WorldMatrix();
    Scene& scene = OwnerScene();
    PlacementChanged();
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    SceneObject* oldParent = parent_;

    parent_ = parent;
    if (parent) {
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        scene_ = &scene;
        scene.roots_.push_back(std::move(self));
    }
    // Runs after relinking, since it converts through the new parent's matrix. Otherwise the local
    // values stay, and the world placement follows from the new parent.
    if (keepWorldPlacement) SetWorldPlacement(placement);

    NotifyParentChanged();
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
    Refresh();
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    Refresh();
}

// A child follows its parent's resolved state; a root stays inactive until its scene is awake.
bool SceneObject::ParentEffective() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->awake_;
}

void SceneObject::Refresh() {
    const bool target = activeSelf_ && !dying_ && !dormant_ && ParentEffective();
    if (target == activeInHierarchy_) return;
    // Stored before the hooks run, because children and nested calls read it; a nested Refresh
    // that flips it is what the checks in the loop detect.
    activeInHierarchy_ = target;
    // A hook may switch the object again; the nested switch then finishes the work, so stop here.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Fetched by index because a hook may attach components, which can reallocate the vector.
        Component& c = *components_[i];
        if (target) {
            c.Wake();
            if (activeInHierarchy_ != target) return;
            c.Enter();
        } else {
            c.Leave();
        }
        if (activeInHierarchy_ != target) return;
    }
    if (children_.empty()) return;
    // Hooks may move children elsewhere; each that is still here follows this object's state.
    std::vector<Handle<SceneObject>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.push_back(child->GetHandle());
    for (const auto& child : children)
        if (SceneObject* c = child.Get(); c && c->parent_ == this) c->Refresh();
}

// Tells the whole subtree, since the chain of ancestors has changed for every object below as
// well.
void SceneObject::NotifyParentChanged() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunParentChanged();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyParentChanged();
}

void SceneObject::NotifyChildrenChanged() {
    if (dying_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunChildrenChanged();
}

// Holds the copy dormant while it is filled, so Attach wakes nothing, and remaps references before
// the final Refresh. Hooks of the copied components therefore run on a complete copy.
SceneObject& SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
    World& world = *original.world_;
    SceneObject& copy = parent ? parent->AddChild(original.name_) : world.CreateObject(original.name_);
    copy.dormant_ = true;
    // The new object may have become active on creation, so this switches it off before the first
    // component arrives.
    copy.Refresh();
    CloneMap map;
    original.CopyInto(copy, map);
    RemapAll(copy, map);
    copy.dormant_ = false;
    copy.Refresh();
    return copy;
}

SceneObject& SceneObject::Instantiate(const SceneObject& original, SceneObject* parent,
                                      const glm::vec3& worldPosition, const glm::quat& worldRotation) {
    SceneObject& copy = Instantiate(original, parent);
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), worldPosition) * glm::mat4_cast(worldRotation);
    // The template's local scale is used as the world scale: 1 under a parent scaled by 2 gives
    // the copy a local scale of 0.5.
    copy.SetWorldPlacement(glm::scale(placement, original.localScale_));
    return copy;
}

// Copies depth first and records each original with its copy in the map. Components and children
// marked for destruction are left out and get no entry.
void SceneObject::CopyInto(SceneObject& copy, CloneMap& map) const {
    map.Add(*this, copy);
    copy.activeSelf_ = activeSelf_;
    copy.localPosition_ = localPosition_;
    copy.localRotation_ = localRotation_;
    copy.localScale_ = localScale_;
    copy.PlacementChanged();
    for (const auto& component : components_) {
        if (component->IsMarkedForDestruction()) continue;
        std::unique_ptr<Component> cloned = component->Clone();
        if (!cloned) {
            Log().warn("A component of the template \"{}\" cannot be copied and was left out", name_);
            continue;
        }
        map.Add(*component, *cloned);
        copy.Attach(std::move(cloned));
    }
    for (const auto& child : children_) {
        if (child->markedForDestruction_) continue;
        SceneObject& childCopy = copy.AddChild(child->name_);
        child->CopyInto(childCopy, map);
    }
}

// Needs the complete map, because a component may refer to an object that was copied after it.
void SceneObject::RemapAll(SceneObject& copy, const CloneMap& map) {
    for (const auto& component : copy.components_) component->RemapReferences(map);
    for (const auto& child : copy.children_) RemapAll(*child, map);
}

// Marks the object and hands it to the world. The flag makes repeated calls do nothing, and
// FindChild skips the object from now on.
void SceneObject::Destroy() {
    if (markedForDestruction_) return;
    markedForDestruction_ = true;
    world_->MarkForDestruction(*this);
}

void SceneObject::DestroyChildren() {
    for (const auto& child : children_) child->Destroy();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.object_ = this;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return;
    added.Wake();
    added.Enter();
}

void SceneObject::DetachComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) components_.erase(it);
}

void SceneObject::RunDestroyedHooks() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroyed();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyedHooks();
}

// Replaces the whole rotation, not just the yaw. Positive angles turn left: at 90 degrees the
// local forward (0, 0, -1) becomes (-1, 0, 0).
void SceneObject::SetLocalYaw(float degrees) {
    localRotation_ = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    PlacementChanged();
}

glm::mat4 SceneObject::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const glm::mat4& SceneObject::WorldMatrix() const {
    if (!worldKept_) {
        worldMatrix_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldKept_ = true;
    }
    return worldMatrix_;
}

glm::vec3 SceneObject::WorldPosition() const {
    return glm::vec3(WorldMatrix()[3]);
}

// Multiplies the rotations up the chain instead of reading the matrix, so scale does not enter
// into it.
glm::quat SceneObject::WorldRotation() const {
    return parent_ ? parent_->WorldRotation() * localRotation_ : localRotation_;
}

void SceneObject::SetWorldPosition(const glm::vec3& position) {
    // The w of 1 makes the inverse undo the parent's translation too: under an unrotated, unscaled
    // parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0, 0).
    localPosition_ =
        parent_ ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(position, 1.0f)) : position;
    PlacementChanged();
}

// Splits the matrix relative to the parent: the fourth column is the position, the lengths of the
// first three are the scale, and those columns divided by their lengths give the rotation.
void SceneObject::SetWorldPlacement(const glm::mat4& world) {
    const glm::mat4 local = parent_ ? glm::inverse(parent_->WorldMatrix()) * world : world;
    PlacementChanged();
    localPosition_ = glm::vec3(local[3]);
    glm::vec3 axes[3];
    for (int i = 0; i < 3; ++i) {
        axes[i] = glm::vec3(local[i]);
        localScale_[i] = glm::length(axes[i]);
    }
    // An axis of zero length has no direction and would divide by zero, so the previous rotation
    // stays, while position and scale are already set.
    if (localScale_.x == 0 || localScale_.y == 0 || localScale_.z == 0) return;
    localRotation_ = glm::normalize(
        glm::quat_cast(glm::mat3(axes[0] / localScale_.x, axes[1] / localScale_.y, axes[2] / localScale_.z)));
}

glm::vec3 SceneObject::Forward() const {
    return WorldRotation() * glm::vec3(0, 0, -1);
}
glm::vec3 SceneObject::Right() const {
    return WorldRotation() * glm::vec3(1, 0, 0);
}
glm::vec3 SceneObject::Up() const {
    return WorldRotation() * glm::vec3(0, 1, 0);
}

}  // namespace Tremvoll::Kestrune::Engine
