// Screen effects of the camera it sits beside: vignette, film grain and bloom, each switchable, as quality
// levels turn them on and off. Bloom draws the scene into a floating-point colour target and lets what is
// brighter than the threshold glow; vignette and grain are drawn over the 3D view, under the overlays.
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

class Camera;

class PostProcessing final : public Component {
  public:
    struct VignetteSettings {
        bool Enabled = true;
        glm::vec3 Color{0.0f};
        float Intensity = 0.3f;  // darkening at the corners, 0 to 1
    };
    struct GrainSettings {
        bool Enabled = false;
        float Intensity = 0.1f;
    };
    struct BloomSettings {
        bool Enabled = false;
        float Threshold = 1.15f;
        float Intensity = 8.0f;
        glm::vec3 Tint{1.0f};
    };

    VignetteSettings Vignette;
    GrainSettings Grain;
    BloomSettings Bloom;

    // The effects on the camera's object, or none.
    static const PostProcessing* Of(const Camera& camera);

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PostProcessing>(*this); }
};

}  // namespace Tremvoll::Kestrune::Engine
