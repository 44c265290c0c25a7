// Sound output: separate channels for effects, music and ambient sound, each with a volume that also
// applies to what is already playing. Without an audio device everything is silent and nothing fails.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/Sound.h"

namespace Tremvoll::Kestrune::Engine {

class Resources;

class AudioChannel {
  public:
    float Volume() const { return volume_; }
    // 0 silence to 1 full volume; changes every sound this channel plays, also those already playing.
    void SetVolume(float volume);
    // Plays a sound once over whatever plays here; volumeScale multiplies the channel's volume.
    void PlayOnce(const Sound& sound, float volumeScale = 1.0f);
    // Makes the sound the channel's clip and plays it from the start.
    void Play(const Sound& sound, bool loop);
    const Sound* Clip() const { return clip_; }
    void ClearClip() { clip_ = nullptr; }
    void Stop();
    bool IsPlaying() const;

  private:
    friend class AudioOutput;
    int Voice(float volumeScale);
    void Apply(int voice) const;

    bool open_ = false;
    int tag_ = 0;
    int first_ = 0;
    int count_ = 0;
    float volume_ = 1.0f;
    std::array<float, 16> scales_{};
    const Sound* clip_ = nullptr;
};

class AudioOutput {
  public:
    AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    // False, with a log line, when there is no device; the game carries on without sound.
    bool Open();
    bool IsOpen() const { return open_; }
    void Close();

    AudioChannel& Effects() { return effects_; }
    AudioChannel& Music() { return music_; }
    AudioChannel& Ambient() { return ambient_; }

    // Reads a sound from the resources folder; empty when missing, undecodable or without audio.
    Sound LoadSound(const Resources& resources, std::string_view path) const;

  private:
    bool open_ = false;
    AudioChannel effects_, music_, ambient_;
};

}  // namespace Tremvoll::Kestrune::Engine
