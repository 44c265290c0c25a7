/*
 * Mixes three groups of sounds over SDL_mixer, each owning a fixed, contiguous range of mixer
 * channels. The AudioOutput constructor hands out the ranges and tags; Open later registers them
 * with the mixer and marks the channels open. Until then, and again after Close, playing does
 * nothing, but volumes and the clip are still remembered. A playing call picks a voice, sets its
 * volume and then starts the sound on it.
 */
#include "engine/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/Resources.h"

namespace Tremvoll::Kestrune::Engine {

namespace {
// The per-voice scales live in an array of 16, so no count here may exceed 16 unless that array
// grows too.
constexpr int EffectVoices = 16;
constexpr int AmbientVoices = 8;
constexpr int MusicVoices = 1;
}  // namespace

void AudioChannel::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < count_; ++i) Apply(i);
}

void AudioChannel::Apply(int voice) const {
    if (!open_) return;
    // Channel volume and voice scale multiply: 0.5 and 0.5 give 0.25 * 128 = 32 for the mixer.
    Mix_Volume(first_ + voice, static_cast<int>(std::lround(volume_ * scales_[voice] * MIX_MAX_VOLUME)));
}

int AudioChannel::Voice(float volumeScale) {
    int channel = Mix_GroupAvailable(tag_);
    // With every voice busy, the one that started longest ago is reused and its sound is cut off.
    // The single music voice is therefore replaced each time.
    if (channel < 0) channel = Mix_GroupOldest(tag_);
    if (channel < 0) channel = first_;
    const int voice = channel - first_;
    // The scale is stored as well as applied, so that a later SetVolume can recompute this voice
    // without losing it.
    scales_[voice] = std::clamp(volumeScale, 0.0f, 1.0f);
    Apply(voice);
    return channel;
}

void AudioChannel::PlayOnce(const Sound& sound, float volumeScale) {
    if (!open_ || sound.Empty()) return;
    const int channel = Voice(volumeScale);
    if (Mix_PlayChannel(channel, sound.Native(), 0) < 0)
        Log().warn("Cannot play {}: {}", sound.Name(), Mix_GetError());
}

void AudioChannel::Play(const Sound& sound, bool loop) {
    // Set even while closed or for an empty sound, so Clip() still tells what was asked for. Only
    // the address is kept: the sound must outlive its use as the clip.
    clip_ = &sound;
    if (!open_ || sound.Empty()) return;
    // Halts the whole group, including sounds begun with PlayOnce on this channel.
    Stop();
    clip_ = &sound;
    const int channel = Voice(1.0f);
    if (Mix_PlayChannel(channel, sound.Native(), loop ? -1 : 0) < 0)
        Log().warn("Cannot play {}: {}", sound.Name(), Mix_GetError());
}

void AudioChannel::Stop() {
    if (open_) Mix_HaltGroup(tag_);
}

bool AudioChannel::IsPlaying() const {
    if (!open_) return false;
    for (int i = 0; i < count_; ++i)
        if (Mix_Playing(first_ + i)) return true;
    return false;
}

AudioOutput::AudioOutput() {
    // The ranges follow one another: effects get 0 to 15 with tag 1, ambient 16 to 23 with tag 2,
    // music 24 with tag 3. Tags start at 1 because the mixer reads -1 as all channels.
    int first = 0, tag = 1;
    for (auto [channel, count] : {std::pair{&effects_, EffectVoices}, std::pair{&ambient_, AmbientVoices},
                                  std::pair{&music_, MusicVoices}}) {
        channel->tag_ = tag++;
        channel->first_ = first;
        channel->count_ = count;
        channel->scales_.fill(1.0f);
        first += count;
    }
}

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log().warn("No audio, the game plays silently: {}", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_OPUS);
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        Log().warn("No audio device, the game plays silently: {}", Mix_GetError());
        // Undoes the steps above in reverse, so a later Open can start from the beginning.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(EffectVoices + AmbientVoices + MusicVoices);
    for (AudioChannel* channel : {&effects_, &ambient_, &music_}) {
        Mix_GroupChannels(channel->first_, channel->first_ + channel->count_ - 1, channel->tag_);
        // Must come before SetVolume, because Apply does nothing on a closed channel. The call
        // then passes on any volume chosen before the device was opened.
        channel->open_ = true;
        channel->SetVolume(channel->volume_);
    }
    open_ = true;
    return true;
}

void AudioOutput::Close() {
    if (!open_) return;
    for (AudioChannel* channel : {&effects_, &ambient_, &music_}) {
        // Stop needs the channel still marked open; with the flag cleared first it would halt
        // nothing.
        channel->Stop();
        channel->open_ = false;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

Sound AudioOutput::LoadSound(const Resources& resources, std::string_view path) const {
    auto bytes = resources.ReadBytes(path);
    if (!bytes) {
        Log().warn("The sound {} is missing", path);
        return Sound();
    }
    return Sound::Decode(*bytes, std::string(path));
}

}  // namespace Tremvoll::Kestrune::Engine
