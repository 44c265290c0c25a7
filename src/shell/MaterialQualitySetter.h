// Switches the shader keyword "HIGHQUALITY" of a set of materials; graphics levels call it through the main
// camera, which carries it.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"

namespace Tremvoll::Kestrune {

enum class ShaderQuality : std::int32_t;

class MaterialQualitySetter final : public Engine::Component {
  public:
    std::vector<std::shared_ptr<Engine::Material>> Materials;

    // High enables the keyword, Low disables it.
    void Set(ShaderQuality shaderQuality);

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MaterialQualitySetter>(*this); }
};

}  // namespace Tremvoll::Kestrune
