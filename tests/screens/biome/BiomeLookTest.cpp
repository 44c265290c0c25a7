/*
 * Checks the colour arithmetic of the biome looks, the settings that For returns per biome, and
 * what Apply writes into a world. Apply is run on a small world with a camera, its effects and a
 * sun, and the components are then compared with the same Settings that For returns. The light
 * values pass through LightScale, so the test expects scaled intensities rather than the raw
 * settings.
 */
#include "screens/biome/BiomeLook.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/DirectionalLight.h"
#include "engine/PostProcessing.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::BiomeLook {
namespace {

TEST(BiomeLookTest, AnExposedColourScalesByTwoToTheExposureAlsoInItsAlpha) {
    const glm::vec4 c = ExposedColor(191, 133, 0, 1);
    // The channel is first brought to the 0 to 1 range and then multiplied by 2 to the exposure:
    // 191 / 255 * 2 is about 1.498, so results may exceed 1.
    EXPECT_FLOAT_EQ(c.r, 191.0f / 255 * 2);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 2.0f);
    // Alpha starts at 1 and is multiplied too, so it shows the bare factor: about 2.639 for an
    // exposure of 1.4.
    EXPECT_FLOAT_EQ(ExposedColor(49, 58, 191, 1.4f).a, std::pow(2.0f, 1.4f));
}

TEST(BiomeLookTest, EachBiomeHasItsLightVignetteAndScapeAndAnUnknownOneLooksLush) {
    struct Case {
        Logic::Biome biome;
        float threshold, vignette, sun;
        int scape;
    } cases[] = {{Logic::Biome::Lush, 1.15f, 0.3f, 2.5f, 100},
                 {Logic::Biome::Ice, 1.25f, 0.3f, 1.05f, 200},
                 {Logic::Biome::Volcanic, 1.15f, 0.25f, 2.0f, 300},
                 {static_cast<Logic::Biome>(9), 1.15f, 0.3f, 2.5f, 100}};
    // The last row casts 9 to a biome to stand for an unknown value; it must yield the Lush
    // numbers.
    for (const Case& c : cases) {
        const Settings& s = For(c.biome);
        EXPECT_FLOAT_EQ(s.BloomThreshold, c.threshold);
        EXPECT_FLOAT_EQ(s.VignetteIntensity, c.vignette);
        EXPECT_FLOAT_EQ(s.SunIntensity, c.sun);
        EXPECT_EQ(s.AudioScape, c.scape);
        EXPECT_FLOAT_EQ(s.BloomIntensity, 8.0f);
    }
    EXPECT_FLOAT_EQ(For(Logic::Biome::Volcanic).BloomTint.a, std::pow(2.0f, 1.55f));
}

TEST(BiomeLookTest, ApplyingSetsTheSunTheAmbientAndTheCamerasEffectsInTheirProportions) {
    Engine::ManualClock clock;
    Engine::World world{clock};
    auto& camera = world.CreateObject("Main Camera").AddComponent<Engine::Camera>();
    // The effects sit on the camera's own object, not on one of their own.
    auto& effects = camera.Object().AddComponent<Engine::PostProcessing>();
    auto& sun = world.CreateObject("Sunlight").AddComponent<Engine::DirectionalLight>();
    Apply(world, Logic::Biome::Ice);
    const Settings& ice = For(Logic::Biome::Ice);
    EXPECT_EQ(effects.Vignette.Color, ice.VignetteColor);
    EXPECT_FLOAT_EQ(effects.Bloom.Threshold, 1.25f);
    EXPECT_EQ(sun.Color, ice.SunColor);
    const float scale = LightScale(ice);
    EXPECT_FLOAT_EQ(sun.Intensity, ice.SunIntensity * scale);
    EXPECT_FLOAT_EQ(world.Rendering().AmbientColor.b, ice.AmbientLight.b * scale);
    // Ambient light plus full sun is the brightest a surface can be lit here. The common scale
    // must bring its largest channel to 1.2 while keeping sun and ambient in proportion.
    const glm::vec3 brightest = world.Rendering().AmbientColor + sun.Color * sun.Intensity;
    EXPECT_NEAR(std::max({brightest.r, brightest.g, brightest.b}), 1.2f, 1e-5f);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::BiomeLook
