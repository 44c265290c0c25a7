// The base of scene-wide manager components: the first one created registers itself as the instance, a
// later copy destroys its own scene object. Nothing is made on demand: before creation and after the
// application began to quit the instance is absent, as it is once its component was destroyed.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune {

template <class T>
class Singleton : public Engine::Component {
  public:
    static T* Instance() { return instance_.Get(); }

  protected:
    // Derived components that set themselves up on creation run this first and stop when it returns false.
    bool Register() {
        if (T* current = Instance(); current && current != this) {
            Object().Destroy();
            return false;
        }
        instance_ = Engine::HandleOf(static_cast<T&>(*this));
        return true;
    }

    void OnCreated() override { Register(); }

    void OnApplicationQuit() override {
        if (Instance() == this) instance_.Reset();
        Object().Destroy();
    }

  private:
    static inline Engine::Handle<T> instance_;
};

}  // namespace Tremvoll::Kestrune
