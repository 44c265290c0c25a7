/*
 * Finds the effects beside a camera; a missing, inactive or disabled component gives null, which
 * Renderer::Render takes as no effects.
 */
#include "engine/PostProcessing.h"

#include "engine/Camera.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine {

const PostProcessing* PostProcessing::Of(const Camera& camera) {
    const PostProcessing* effects = camera.Object().GetComponent<PostProcessing>();
    return effects && effects->IsActiveAndEnabled() ? effects : nullptr;
}

}  // namespace Tremvoll::Kestrune::Engine
