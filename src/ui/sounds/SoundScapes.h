// The three ambient sound scapes of the biomes, made from the clips under Sounds/Scapes (written by
// scripts/make-sounds): a bed that loops without pause and calls that come now and then.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Sound.h"
#include "shell/AudioScape.h"
#include "shell/AudioScapeId.h"

namespace Tremvoll::Kestrune::Engine {
class AudioOutput;
class Resources;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::Audio {
class AudioPlayer;
}

namespace Tremvoll::Kestrune::UI::Sounds {

struct ScapeRecipe {
    Audio::AudioScapeId Id;
    std::string Bed;                 // looping clip
    std::vector<std::string> Calls;  // picked by weight after a pause
    int MinDelay, MaxDelay;          // milliseconds
};

class SoundScapes {
  public:
    // The clip files of each scape, relative to the resources folder.
    static const std::vector<ScapeRecipe>& Recipes();
    static std::string ClipPath(const std::string& clip) { return "Sounds/Scapes/" + clip + ".ogg"; }

    // Loads every clip; a clip that does not load stays silent in its scape.
    SoundScapes(const Engine::Resources& resources, const Engine::AudioOutput& output);
    SoundScapes(const SoundScapes&) = delete;
    SoundScapes& operator=(const SoundScapes&) = delete;

    const Assets::Scripts::Audio::AudioScape& Scape(Audio::AudioScapeId id) const { return scapes_.at(id); }
    // Hands the three scapes to the player; these must outlive its use of them.
    void InstallInto(Audio::AudioPlayer& player) const;

  private:
    std::map<std::string, Engine::Sound> clips_;
    std::map<Audio::AudioScapeId, Assets::Scripts::Audio::AudioScape> scapes_;
};

}  // namespace Tremvoll::Kestrune::UI::Sounds
