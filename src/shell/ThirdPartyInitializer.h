// Starts the outside software of the edition when its component is created (it sits in the entry scene).
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Lifecycle::Initialization {

class IThirdPartyInitializer {
  public:
    virtual ~IThirdPartyInitializer() = default;
    virtual void Initialize() = 0;
};

class ThirdPartyInitializer final : public Engine::Component {
  public:
    // The edition's initialisers, made now.
    ThirdPartyInitializer();
    explicit ThirdPartyInitializer(std::vector<std::unique_ptr<IThirdPartyInitializer>> initializers)
        : initializer_(std::move(initializers)) {}

  protected:
    void OnCreated() override;

  private:
    std::vector<std::unique_ptr<IThirdPartyInitializer>> initializer_;
};

}  // namespace Tremvoll::Kestrune::Lifecycle::Initialization
