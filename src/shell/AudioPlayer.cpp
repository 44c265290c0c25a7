/*
 * Routes sound requests to three sources: effects, ambient scape and music. OnCreated fills in
 * missing sources, loads sounds if none were set, applies the stored volumes and only then
 * installs the player as the audio service. Effects and music are looked up by id in one map. A
 * scape becomes a list of tracks with a due time each; OnFrame plays those that are due, and
 * PlayAudioScapeTrack returns the next time. The maps and the track list hold plain pointers, so
 * sounds and scapes set from outside must outlive their use.
 */
#include "shell/AudioPlayer.h"

#include <string>

#include "core/Log.h"
#include "core/services/Options.h"
#include "engine/AudioOutput.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "shell/ChannelAudioSource.h"

namespace Tremvoll::Kestrune::Audio {
namespace {

using Assets::Scripts::Audio::AudioScapeTrackType;

bool Playable(const Engine::Sound* sound) {
    return sound != nullptr && !sound->Empty();
}

}  // namespace

void AudioPlayer::SetSources(AudioSource* effects, AudioSource* scape, AudioSource* music) {
    effectsSource_ = effects;
    scapeSource_ = scape;
    musicSource_ = music;
}

void AudioPlayer::SetSound(AudioId id, const Engine::Sound* sound) {
    audios_[id] = sound;
}

void AudioPlayer::SetAudioScape(AudioScapeId id, const AudioScape* scape) {
    audioScapes_[id] = scape;
}

void AudioPlayer::LoadSounds(const Engine::Resources& resources, const Engine::AudioOutput& output) {
    for (const auto& [id, name] : EnumTable<AudioId>::Members) {
        // These two ids stand for silence and have no file to look for.
        if (id == AudioId::None || id == AudioId::NoMusic) continue;
        // A .wav only where one was put beside the .ogg: the shipped sounds are all .ogg, and a missing
        // .wav is no fault worth a warning at every start.
        const std::string stem = "Sounds/" + std::string(name);
        for (const std::string& path : {stem + ".wav", stem + ".ogg"}) {
            if (path.ends_with(".wav") && !resources.Exists(path)) continue;
            Engine::Sound sound = output.LoadSound(resources, path);
            if (sound.Empty()) continue;
            // A std::map does not move its elements on insertion, so the address stored in audios_
            // stays valid while further sounds are loaded.
            audios_[id] = &(loaded_[id] = std::move(sound));
            break;
        }
    }
}

void AudioPlayer::OnCreated() {
    // A player that fails to register sets up nothing and never becomes the audio service.
    if (!Register()) return;
    if (auto* output = OwnerWorld().Service<Engine::AudioOutput>()) {
        // Keeps a source given through SetSources; otherwise wraps the channel and owns the
        // wrapper, while the member only points to it.
        auto take = [&](AudioSource*& source, Engine::AudioChannel& channel) {
            if (source) return;
            ownedSources_.push_back(std::make_unique<ChannelAudioSource>(channel));
            source = ownedSources_.back().get();
        };
        take(effectsSource_, output->Effects());
        take(scapeSource_, output->Ambient());
        take(musicSource_, output->Music());
        // Sounds set before creation suppress the loading altogether, not just for their own ids.
        if (auto* resources = OwnerWorld().Service<Engine::Resources>(); resources && audios_.empty())
            LoadSounds(*resources, *output);
    }
    ApplyEffectsVolume(Options::EffectsVolume());
    ApplyMusicVolume(Options::MusicVolume());
    AudioManager::Install(this);
}

void AudioPlayer::OnDestroyed() {
    Uninstall();
}

void AudioPlayer::OnApplicationQuit() {
    Uninstall();
    Singleton::OnApplicationQuit();
}

void AudioPlayer::Uninstall() {
    // Leaves the service alone when another one is installed.
    if (&AudioManager::Service() == this) AudioManager::Install(nullptr);
}

void AudioPlayer::ApplyEffectsVolume(int volume) {
    // Option steps are tenths: 7 becomes 0.7.
    const float level = static_cast<float>(volume) * 0.1f;
    if (effectsSource_) effectsSource_->SetVolume(level);
    if (scapeSource_) scapeSource_->SetVolume(level);
}

void AudioPlayer::ApplyMusicVolume(int volume) {
    if (musicSource_) musicSource_->SetVolume(static_cast<float>(volume) * 0.1f);
}

void AudioPlayer::PlayEffect(AudioId id) {
    if (id == AudioId::None || !effectsSource_) return;
    const auto found = audios_.find(id);
    if (found == audios_.end() || !Playable(found->second)) {
        // No clip is authored for many ids yet: say so once, not on every click.
        if (id != AudioId::NoMusic && reportedMissing_.insert(id).second)
            Log().info("No sound for {}", EnumName(id).value_or("an unnamed id"));
        return;
    }
    effectsSource_->PlayOnce(*found->second, 1.0f);
}

void AudioPlayer::SetMusic(AudioId id) {
    if (!musicSource_) return;
    // NoMusic is treated like an unknown id, so both stop the music and clear the clip.
    const auto found = id == AudioId::NoMusic ? audios_.end() : audios_.find(id);
    if (found == audios_.end() || !Playable(found->second)) {
        musicSource_->Stop();
        musicSource_->ClearClip();
        return;
    }
    // The music that already plays goes on undisturbed.
    if (musicSource_->Clip() != found->second || !musicSource_->IsPlaying())
        musicSource_->Play(*found->second, true);
}

void AudioPlayer::BlockMusic() {
    // The volumes have to be read before the lines below set them to 0. They are kept in static
    // members, shared by all instances.
    prevVolume_ = musicSource_ ? musicSource_->Volume() : 0;
    prevVolumeScape_ = scapeSource_ ? scapeSource_->Volume() : 0;
    if (musicSource_) musicSource_->SetVolume(0);
    if (scapeSource_) scapeSource_->SetVolume(0);
}

void AudioPlayer::UnblockMusic() {
    if (musicSource_) musicSource_->SetVolume(prevVolume_);
    if (scapeSource_) scapeSource_->SetVolume(prevVolumeScape_);
}

void AudioPlayer::PlayAudioScape(AudioScapeId id) {
    StopSoundScape();
    const auto found = audioScapes_.find(id);
    if (found == audioScapes_.end() || !found->second) return;
    // Only continuous tracks sound at once; the others first wait for a drawn delay. The list
    // points into the scape's Tracks, which must not be changed while it is scheduled.
    for (const AudioScapeTrack& track : found->second->Tracks)
        audioScapeTracks_.push_back(
            {&track, PlayAudioScapeTrack(track, track.Type == AudioScapeTrackType::Continuous)});
}

void AudioPlayer::StopSoundScape() {
    if (scapeSource_) scapeSource_->Stop();
    audioScapeTracks_.clear();
}

void AudioPlayer::OnFrame() {
    const TimePoint now = Now();
    for (AudioScapeTrackInfo& info : audioScapeTracks_)
        if (now > info.NextPlay) info.NextPlay = PlayAudioScapeTrack(*info.Track, true);
}

const AudioScapeClip* AudioPlayer::PickClip(const AudioScapeTrack& track, int draw) {
    int sum = 0;
    for (const AudioScapeClip& clip : track.Clips) {
        // Weights 2, 3 and 5 give sums 2, 5 and 10: draw 5 takes the second clip, draw 6 the
        // third. A draw above the total finds none.
        sum += clip.Probability;
        if (sum >= draw) return &clip;
    }
    return nullptr;
}

AudioPlayer::TimePoint AudioPlayer::PlayAudioScapeTrack(const AudioScapeTrack& track, bool startImmediately) {
    const TimePoint now = Now();
    switch (track.Type) {
        case AudioScapeTrackType::Continuous:
            if (startImmediately) PlayOnScape(track.Clip, track.Volume);
            // Due again when the clip has run its length. An unplayable clip counts as 0 seconds
            // and is tried again on a later frame, without sound.
            return now + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(
                             Playable(track.Clip) ? track.Clip->LengthSeconds() : 0));
        case AudioScapeTrackType::Single:
            if (startImmediately) PlayOnScape(track.Clip, track.Volume);
            // The delay runs from the start of the clip, not from its end.
            return now + DrawDelay(track);
        case AudioScapeTrackType::Random: {
            int weights = 0;
            for (const AudioScapeClip& clip : track.Clips) weights += clip.Probability;
            // The distribution needs an upper bound of at least 1; a track without clips or weight
            // is never due.
            if (weights < 1) return TimePoint::max();
            const int draw = std::uniform_int_distribution<int>(1, weights)(audioScapeRandom_);
            const AudioScapeClip* clip = PickClip(track, draw);
            if (!clip) return TimePoint::max();
            // Without an immediate start the clip drawn here is dropped, and a new one is drawn
            // when the track falls due.
            if (startImmediately) PlayOnScape(clip->Clip, track.Volume);
            return now + DrawDelay(track);
        }
    }
    return TimePoint::max();
}

std::chrono::milliseconds AudioPlayer::DrawDelay(const AudioScapeTrack& track) {
    // A maximum below the minimum is bad data; the minimum holds then instead of an undefined draw.
    if (track.MaxDelay <= track.MinDelay) return std::chrono::milliseconds(track.MinDelay);
    // The distribution includes both ends, so the 1 keeps MaxDelay itself out: 1000 and 3000 give
    // 1000 to 2999 ms.
    return std::chrono::milliseconds(
        std::uniform_int_distribution<int>(track.MinDelay, track.MaxDelay - 1)(audioScapeRandom_));
}

void AudioPlayer::PlayOnScape(const Engine::Sound* clip, int volume) {
    if (scapeSource_ && Playable(clip)) scapeSource_->PlayOnce(*clip, static_cast<float>(volume) * 0.01f);
}

AudioPlayer::TimePoint AudioPlayer::Now() const {
    // Takes the world's clock, not the system's steady clock; TimePoint only lends its type.
    const std::chrono::duration<double> seconds(OwnerWorld().GetClock().Seconds());
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(seconds));
}

}  // namespace Tremvoll::Kestrune::Audio
