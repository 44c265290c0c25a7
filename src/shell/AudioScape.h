// An ambient sound scape as designers make it: tracks that each repeat on their own schedule.
#pragma once

#include <cstdint>
#include <vector>

#include "core/EnumTable.h"
#include "engine/Sound.h"

namespace Tremvoll::Kestrune::Assets::Scripts::Audio {

enum class AudioScapeTrackType : std::int32_t {
    Continuous = 0,  // its clip again as soon as it has ended
    Single = 1,      // its clip after a random pause
    Random = 2,      // a clip chosen by weight after a random pause
};

struct AudioScapeClip {
    int Probability = 1;  // weight among the track's clips
    const Engine::Sound* Clip = nullptr;
};

struct AudioScapeTrack {
    AudioScapeTrackType Type = AudioScapeTrackType::Continuous;
    int Volume = 100;                     // percent of the scape source's volume
    std::vector<AudioScapeClip> Clips;    // Random
    const Engine::Sound* Clip = nullptr;  // Continuous and Single
    int MinDelay = 0;                     // milliseconds, Single and Random
    int MaxDelay = 0;
};

struct AudioScape {
    std::vector<AudioScapeTrack> Tracks;
};

}  // namespace Tremvoll::Kestrune::Assets::Scripts::Audio

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<Assets::Scripts::Audio::AudioScapeTrackType> {
    using Type = Assets::Scripts::Audio::AudioScapeTrackType;
    static constexpr std::string_view Name = "AudioScapeTrackType";
    static constexpr std::array<std::pair<Type, std::string_view>, 3> Members{{
        {Type::Continuous, "Continuous"},
        {Type::Single, "Single"},
        {Type::Random, "Random"},
    }};
};

}  // namespace Tremvoll::Kestrune
