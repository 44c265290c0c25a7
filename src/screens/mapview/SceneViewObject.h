// A scene object as the rules see a piece of the view: something they show or hide.
#pragma once

#include "board/ViewObject.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::MapView {

class SceneViewObject final : public Logic::ViewObject {
  public:
    explicit SceneViewObject(Engine::SceneObject& object) : object_(object.GetHandle()) {}
    void SetActive(bool active) override {
        if (Engine::SceneObject* o = object_.Get()) o->SetActive(active);
    }
    Engine::SceneObject* Object() const { return object_.Get(); }

  private:
    Engine::Handle<Engine::SceneObject> object_;
};

}  // namespace Tremvoll::Kestrune::MapView
