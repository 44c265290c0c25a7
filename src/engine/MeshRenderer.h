// Draws a mesh with a material at its object's placement. Renderers of one mesh and material are drawn
// together in one instanced call, each with its own colour.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace Tremvoll::Kestrune::Engine {

class MeshRenderer final : public Component {
  public:
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material,
                 glm::vec4 color = glm::vec4(1.0f))
        : MeshShape(std::move(mesh)), Look(std::move(material)), Color(color) {}

    std::shared_ptr<const Mesh> MeshShape;
    std::shared_ptr<const Material> Look;
    glm::vec4 Color;  // multiplies the material's colour for this object only

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshRenderer>(*this); }
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Tremvoll::Kestrune::Engine
