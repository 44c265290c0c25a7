// The scene's look per biome: bloom, vignette, ambient light, the sun and the ambient sound. An unknown
// biome looks Lush.
#pragma once

#include <glm/glm.hpp>

#include "board/Biome.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::BiomeLook {

struct Settings {
    glm::vec4 BloomTint;  // exposed
    float BloomThreshold;
    float BloomIntensity;
    glm::vec3 VignetteColor;
    float VignetteIntensity;
    glm::vec4 AmbientLight;  // exposed
    glm::vec3 SunColor;
    float SunIntensity;
    int AudioScape;
    // Multiplies the ground of every tile: how the biome's land looks under its light.
    glm::vec4 GroundTint;
};

// (r, g, b) / 255 times 2^exposure, with 2^exposure as alpha.
glm::vec4 ExposedColor(float r, float g, float b, float exposure);
const Settings& For(Logic::Biome biome);

// The share of the biome's light the scene's renderer takes, which clamps at 1: the brightest channel of the
// ambient light and the sun together comes out a little above 1.
float LightScale(const Settings& settings);

// Sets the main camera's effects, the ambient colour and the light of the object named "Sunlight".
void Apply(Engine::World& world, Logic::Biome biome);

}  // namespace Tremvoll::Kestrune::BiomeLook
