// A singleton whose scene object survives every scene change; the copy in a scene loaded again is destroyed
// like any other duplicate.
#pragma once

#include <typeinfo>

#include "core/Log.h"
#include "engine/World.h"
#include "shell/Singleton.h"

namespace Tremvoll::Kestrune {

template <class T>
class PersistentSingleton : public Singleton<T> {
  protected:
    void OnCreated() override {
        Log().info("Persistent {} on {}", typeid(T).name(), this->Object().Name());
        if (this->Register()) this->OwnerWorld().KeepAcrossScenes(this->Object());
    }
};

}  // namespace Tremvoll::Kestrune
