// The one component that makes sound: effects by id, one looping music track, and the ambient scape of the
// map's biome. It serves the rules' audio seam while it is registered.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "core/services/AudioManager.h"
#include "shell/AudioScape.h"
#include "shell/AudioScapeId.h"
#include "shell/AudioSource.h"
#include "shell/Singleton.h"

namespace Tremvoll::Kestrune::Engine {
class AudioOutput;
class Resources;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::Audio {

using Assets::Scripts::Audio::AudioScape;
using Assets::Scripts::Audio::AudioScapeClip;
using Assets::Scripts::Audio::AudioScapeTrack;

class AudioPlayer final : public Singleton<AudioPlayer>, public AudioService {
  public:
    // Intervals run on a monotonic clock, so that a change of the wall clock does not silence the scape.
    using TimePoint = std::chrono::steady_clock::time_point;

    // The three sources; unset ones are taken from the world's audio output when the component is created.
    void SetSources(AudioSource* effects, AudioSource* scape, AudioSource* music);
    // The sound of an id; none (or an empty sound) plays nothing.
    void SetSound(AudioId id, const Engine::Sound* sound);
    void SetAudioScape(AudioScapeId id, const AudioScape* scape);
    // Loads "Sounds/<IdName>.wav" (else .ogg) for every id; the sounds live with the component.
    void LoadSounds(const Engine::Resources& resources, const Engine::AudioOutput& output);

    void PlayEffect(AudioId id) override;
    void SetMusic(AudioId id) override;
    // Remembers the music and scape volumes and silences both; UnblockMusic puts the remembered ones back.
    void BlockMusic() override;
    void UnblockMusic() override;

    // Volumes in tenths, as the options keep them: effects and scape, or music.
    void ApplyEffectsVolume(int volume);
    void ApplyMusicVolume(int volume);

    // Stops the running scape and schedules the tracks of this one; an id without a scape is silence.
    void PlayAudioScape(AudioScapeId id);
    void StopSoundScape();
    std::size_t ScheduledTrackCount() const { return audioScapeTracks_.size(); }

    // The clip a weight draw in 1..sum takes: the first at which the running sum of weights reaches it.
    static const AudioScapeClip* PickClip(const AudioScapeTrack& track, int draw);
    // Plays the track now when asked and returns when it is due next; the largest time for never.
    TimePoint PlayAudioScapeTrack(const AudioScapeTrack& track, bool startImmediately);
    void SeedScapeRandom(std::uint32_t seed) { audioScapeRandom_.seed(seed); }

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnApplicationQuit() override;

  private:
    struct AudioScapeTrackInfo {
        const AudioScapeTrack* Track;
        TimePoint NextPlay;
    };

    TimePoint Now() const;
    std::chrono::milliseconds DrawDelay(const AudioScapeTrack& track);
    void PlayOnScape(const Engine::Sound* clip, int volume);
    void Uninstall();

    AudioSource* effectsSource_ = nullptr;
    AudioSource* scapeSource_ = nullptr;
    AudioSource* musicSource_ = nullptr;
    std::vector<std::unique_ptr<AudioSource>> ownedSources_;
    std::map<AudioId, const Engine::Sound*> audios_;
    std::map<AudioId, Engine::Sound> loaded_;
    std::set<AudioId> reportedMissing_;
    std::map<AudioScapeId, const AudioScape*> audioScapes_;
    std::vector<AudioScapeTrackInfo> audioScapeTracks_;
    std::mt19937 audioScapeRandom_{
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())};

    static inline float prevVolume_ = 0;
    static inline float prevVolumeScape_ = 0;
};

}  // namespace Tremvoll::Kestrune::Audio
