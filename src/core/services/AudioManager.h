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
    // Silences music and ambient sound, remembering their volumes; unblocking puts those back.
    virtual void BlockMusic() {}
    virtual void UnblockMusic() {}
};

class AudioManager {
  public:
    static void PlayEffect(AudioId audio) { Service().PlayEffect(audio); }
    static void SetMusic(AudioId audio) { Service().SetMusic(audio); }
    static void BlockMusic() { Service().BlockMusic(); }
    static void UnblockMusic() { Service().UnblockMusic(); }

    // The service must outlive its installation; none puts the silent default back.
    static void Install(AudioService* service) { ServiceSlot<AudioService>::Install(service); }
    static AudioService& Service() { return ServiceSlot<AudioService>::Get(); }
};

}  // namespace Tremvoll::Kestrune::Audio
