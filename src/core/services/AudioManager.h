// The game's sound as the rules see it: play an effect once, switch the music. The host layer installs the
// real player; until then, and in tests and tools, nothing sounds.
#pragma once

#include "core/ids/AudioId.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Audio {

class AudioService {
  public:
    virtual ~AudioService() = default;
    // Plays the sound once on the effects channel; None or an id without a clip plays nothing.
    virtual void PlayEffect(AudioId) {}
    // Switches the background music; an id without music stops it.
    virtual void SetMusic(AudioId) {}
};

class AudioManager {
  public:
    static void PlayEffect(AudioId audio) { Service().PlayEffect(audio); }
    static void SetMusic(AudioId audio) { Service().SetMusic(audio); }

    // The service must outlive its installation; none puts the silent default back.
    static void Install(AudioService* service) { ServiceSlot<AudioService>::Install(service); }
    static AudioService& Service() { return ServiceSlot<AudioService>::Get(); }
};

}  // namespace Tremvoll::Kestrune::Audio
