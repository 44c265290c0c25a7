// An audio source over one channel of the host's audio output.
#pragma once

#include "engine/AudioOutput.h"
#include "shell/AudioSource.h"

namespace Tremvoll::Kestrune::Audio {

// Passes each call straight to the channel and keeps no volume, clip or playing state of its own.
// Two sources over the same channel therefore share all of these: stopping one stops the other.
class ChannelAudioSource final : public AudioSource {
  public:
    explicit ChannelAudioSource(Engine::AudioChannel& channel) : channel_(channel) {}

    float Volume() const override { return channel_.Volume(); }
    void SetVolume(float volume) override { channel_.SetVolume(volume); }
    void PlayOnce(const Engine::Sound& sound, float volumeScale) override {
        channel_.PlayOnce(sound, volumeScale);
    }
    void Play(const Engine::Sound& sound, bool loop) override { channel_.Play(sound, loop); }
    void Stop() override { channel_.Stop(); }
    bool IsPlaying() const override { return channel_.IsPlaying(); }
    const Engine::Sound* Clip() const override { return channel_.Clip(); }
    void ClearClip() override { channel_.ClearClip(); }

  private:
    // Held by reference and not owned, so the channel must outlive this source.
    Engine::AudioChannel& channel_;
};

}  // namespace Tremvoll::Kestrune::Audio
