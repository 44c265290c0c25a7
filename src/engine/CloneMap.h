// While a template is copied: which copy stands for which original, so that references inside the template
// point inside the copy. References to anything outside the template stay as they are.
#pragma once

#include <unordered_map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine {

class CloneMap {
  public:
    void Add(const SceneObject& original, SceneObject& copy) { objects_[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components_[&original] = &copy; }

    SceneObject* Map(SceneObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? original : it->second;
    }
    Handle<SceneObject> Map(const Handle<SceneObject>& original) const {
        SceneObject* target = original.Get();
        return target ? Map(target)->GetHandle() : Handle<SceneObject>();
    }
    template <class T>
    T* Map(T* original) const {
        auto it = components_.find(original);
        return it == components_.end() ? original : dynamic_cast<T*>(it->second);
    }
    template <class T>
    Handle<T> Map(const Handle<T>& original) const {
        T* target = original.Get();
        T* mapped = target ? Map(target) : nullptr;
        return mapped ? HandleOf(*mapped) : Handle<T>();
    }

  private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace Tremvoll::Kestrune::Engine
