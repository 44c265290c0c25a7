/*
 * Keeps the world's live list in step with enabling, so Renderer::DrawScene finds enabled mesh
 * renderers there.
 */
#include "engine/MeshRenderer.h"

#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

void MeshRenderer::OnEnabled() {
    OwnerWorld().Live<MeshRenderer>().Add(this);
}

void MeshRenderer::OnDisabled() {
    OwnerWorld().Live<MeshRenderer>().Remove(this);
}

}  // namespace Tremvoll::Kestrune::Engine
