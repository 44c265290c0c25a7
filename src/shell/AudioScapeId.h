// The ambient sound scapes, one per biome look.
#pragma once

#include <cstdint>

#include "core/EnumTable.h"

namespace Tremvoll::Kestrune::Audio {

// Gives each biome's ambient scape a fixed number and a name, and serves as the key under which
// AudioPlayer stores and finds scapes.
enum class AudioScapeId : std::int32_t {
    BiomeLush = 100,
    BiomeIce = 200,
    BiomeVolcanic = 300,
};

}  // namespace Tremvoll::Kestrune::Audio

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Audio::AudioScapeId> {
    static constexpr std::string_view Name = "AudioScapeId";
    // A new id needs its own row here and a larger array size.
    static constexpr std::array<std::pair<Audio::AudioScapeId, std::string_view>, 3> Members{{
        {Audio::AudioScapeId::BiomeLush, "BiomeLush"},
        {Audio::AudioScapeId::BiomeIce, "BiomeIce"},
        {Audio::AudioScapeId::BiomeVolcanic, "BiomeVolcanic"},
    }};
};

}  // namespace Tremvoll::Kestrune
