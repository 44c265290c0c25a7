/*
 * Turns the high-quality keyword on for High and off for other values in each listed material,
 * skipping null entries.
 */
#include "shell/MaterialQualitySetter.h"

#include <string>

#include "shell/GraphicManager.h"

namespace Tremvoll::Kestrune {

void MaterialQualitySetter::Set(ShaderQuality shaderQuality) {
    for (const auto& material : Materials)
        if (material)
            material->SetKeyword(std::string(GraphicManager::HighQualityKeyword), shaderQuality == ShaderQuality::High);
}

}  // namespace Tremvoll::Kestrune
