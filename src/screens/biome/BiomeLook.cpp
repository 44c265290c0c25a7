/*
 * Holds the light and effect settings for each biome and puts them on a world. Apply looks up the
 * settings, works out one common light scale, and writes to the ambient light, the sun and the
 * main camera's effects. The settings are never altered, so applying a biome again gives the same
 * result instead of adding up.
 */
#include "screens/biome/BiomeLook.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/DirectionalLight.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::BiomeLook {

// Each step of exposure doubles the colour. With exposure 1 the scale is 2, so a channel of 191
// becomes 191 / 255 * 2, about 1.5; values above 1 are intended and not clamped. The fourth
// component carries the scale itself.
glm::vec4 ExposedColor(float r, float g, float b, float exposure) {
    const float scale = std::pow(2.0f, exposure);
    return {r / 255.0f * scale, g / 255.0f * scale, b / 255.0f * scale, scale};
}

// The settings are built on the first call and live until the program ends, so the returned
// reference can be kept. The values are given by position and must follow the field order of
// Settings.
const Settings& For(Logic::Biome biome) {
    static const Settings lush{ExposedColor(191, 133, 0, 1),
                               1.15f,
                               8,
                               glm::vec3(52, 61, 123) / 255.0f,
                               0.3f,
                               ExposedColor(49, 58, 191, 1.4f),
                               glm::vec3(255, 202, 87) / 255.0f,
                               2.5f,
                               100,
                               {1, 1, 1, 1}};
    static const Settings ice{ExposedColor(191, 137, 48, 1),
                              1.25f,
                              8,
                              glm::vec3(60, 87, 135) / 255.0f,
                              0.3f,
                              ExposedColor(21, 98, 191, 0.75f),
                              glm::vec3(255, 243, 214) / 255.0f,
                              1.05f,
                              200,
                              {1.45f, 1.3f, 1.45f, 1}};
    static const Settings volcanic{ExposedColor(191, 91, 52, 1.55f),
                                   1.15f,
                                   8,
                                   glm::vec3(65, 20, 10) / 255.0f,
                                   0.25f,
                                   ExposedColor(191, 133, 104, 0.6f),
                                   glm::vec3(255, 222, 87) / 255.0f,
                                   2.0f,
                                   300,
                                   {0.95f, 0.62f, 0.55f, 1}};
    switch (biome) {
        case Logic::Biome::Ice:
            return ice;
        case Logic::Biome::Volcanic:
            return volcanic;
        // Any biome without its own case gets the lush look.
        default:
            return lush;
    }
}

// Finds the factor that brings the brightest channel of ambient plus sunlight to 1.2. If that
// channel adds up to 3, the factor is 0.4. Without any light it returns 1, which avoids a division
// by zero.
float LightScale(const Settings& s) {
    const glm::vec3 total = glm::vec3(s.AmbientLight) + s.SunColor * s.SunIntensity;
    const float brightest = std::max({total.r, total.g, total.b});
    return brightest > 0 ? 1.2f / brightest : 1.0f;
}

void Apply(Engine::World& world, Logic::Biome biome) {
    const Settings& s = For(biome);
    // Ambient light and sun get the same factor, which keeps their balance while the total
    // changes.
    const float scale = LightScale(s);
    world.Rendering().AmbientColor = glm::vec3(s.AmbientLight) * scale;
    // A world without this object, or without the light on it, is left without sun settings, and
    // the rest is still applied.
    if (Engine::SceneObject* sun = world.FindObject("Sunlight"))
        if (auto* light = sun->GetComponent<Engine::DirectionalLight>()) {
            light->Color = s.SunColor;
            // The scale goes into the intensity alone; scaling the colour as well would apply it
            // twice.
            light->Intensity = s.SunIntensity * scale;
        }
    // The effects sit on the main camera's object; without a camera or the component this part is
    // skipped.
    if (Engine::Camera* camera = Engine::Camera::Main(world))
        if (auto* effects = camera->Object().GetComponent<Engine::PostProcessing>()) {
            effects->Bloom.Tint = glm::vec3(s.BloomTint);
            effects->Bloom.Threshold = s.BloomThreshold;
            effects->Bloom.Intensity = s.BloomIntensity;
            effects->Vignette.Color = s.VignetteColor;
            effects->Vignette.Intensity = s.VignetteIntensity;
        }
}

}  // namespace Tremvoll::Kestrune::BiomeLook
