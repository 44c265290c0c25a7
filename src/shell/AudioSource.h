// One output of the audio manager (effects, ambient scape or music), so that its choices can be followed
// without a sound device; ChannelAudioSource plays on the host's channels.
#pragma once

#include "engine/Sound.h"

namespace Tremvoll::Kestrune::Audio {

class AudioSource {
  public:
    virtual ~AudioSource() = default;
    virtual float Volume() const = 0;
    // 0 to 1; applies also to what already plays.
    virtual void SetVolume(float volume) = 0;
    // Once, over whatever plays; the scale multiplies the source's volume.
    virtual void PlayOnce(const Engine::Sound& sound, float volumeScale) = 0;
    // Makes the sound the clip and plays it from the start.
    virtual void Play(const Engine::Sound& sound, bool loop) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual const Engine::Sound* Clip() const = 0;
    virtual void ClearClip() = 0;
};

}  // namespace Tremvoll::Kestrune::Audio
