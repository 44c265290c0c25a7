// A singleton whose scene object survives every scene change; the copy in a scene loaded again is destroyed
// like any other duplicate.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "core/Log.h"
#include "engine/World.h"
#include "shell/Singleton.h"

namespace Tremvoll::Kestrune {

// The readable name of a kind of component ("Tremvoll::Kestrune::Lifecycle::SystemsRoot").
inline std::string KindName(const std::type_info& kind) {
    int status = 0;
    char* readable = abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : kind.name();
    std::free(readable);
    return name;
}

template <class T>
class PersistentSingleton : public Singleton<T> {
  protected:
    void OnCreated() override {
        Log().info("Persistent {} on {}", KindName(typeid(T)), this->Object().Name());
        if (this->Register()) this->OwnerWorld().KeepAcrossScenes(this->Object());
    }
};

}  // namespace Tremvoll::Kestrune
