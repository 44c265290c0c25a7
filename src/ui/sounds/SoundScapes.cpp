/*
 * Turns the table of recipes into playable scapes, each with a continuous bed track followed by a
 * random track of calls. The constructor loads the clips into one map and builds the scapes in
 * another, whose tracks point into the first. InstallInto then hands out pointers to the finished
 * scapes.
 */
#include "ui/sounds/SoundScapes.h"

#include "engine/AudioOutput.h"
#include "shell/AudioPlayer.h"

namespace Tremvoll::Kestrune::UI::Sounds {

using Audio::AudioScapeId;
using namespace Assets::Scripts::Audio;

const std::vector<ScapeRecipe>& SoundScapes::Recipes() {
    // A clip listed twice is drawn twice as often, since each entry gets weight 1: BiomeLushBird
    // has 2 of 3.
    static const std::vector<ScapeRecipe> recipes{
        {AudioScapeId::BiomeLush, "BiomeLushBed", {"BiomeLushBird", "BiomeLushBird", "BiomeLushCall"}, 3000, 9000},
        {AudioScapeId::BiomeIce, "BiomeIceBed", {"BiomeIceGust"}, 5000, 12000},
        {AudioScapeId::BiomeVolcanic, "BiomeVolcanicBed", {"BiomeVolcanicCrackle", "BiomeVolcanicRumble"}, 4000,
         10000},
    };
    return recipes;
}

SoundScapes::SoundScapes(const Engine::Resources& resources, const Engine::AudioOutput& output) {
    auto load = [&](const std::string& clip) -> const Engine::Sound* {
        // Each name is loaded once, and a failed load is remembered as an empty sound. Map entries
        // do not move when others are added, so the returned pointers stay valid.
        auto [it, added] = clips_.try_emplace(clip);
        if (added) it->second = output.LoadSound(resources, ClipPath(clip));
        return it->second.Empty() ? nullptr : &it->second;
    };
    for (const ScapeRecipe& recipe : Recipes()) {
        AudioScape scape;
        AudioScapeTrack bed;
        bed.Type = AudioScapeTrackType::Continuous;
        bed.Clip = load(recipe.Bed);
        scape.Tracks.push_back(bed);
        AudioScapeTrack calls;
        calls.Type = AudioScapeTrackType::Random;
        calls.Volume = 70;
        calls.MinDelay = recipe.MinDelay;
        calls.MaxDelay = recipe.MaxDelay;
        for (const std::string& clip : recipe.Calls) calls.Clips.push_back({1, load(clip)});
        scape.Tracks.push_back(calls);
        scapes_[recipe.Id] = std::move(scape);
    }
}

void SoundScapes::InstallInto(Audio::AudioPlayer& player) const {
    // The binding is a reference, so the address is that of the map's own entry.
    for (const auto& [id, scape] : scapes_) player.SetAudioScape(id, &scape);
}

}  // namespace Tremvoll::Kestrune::UI::Sounds
