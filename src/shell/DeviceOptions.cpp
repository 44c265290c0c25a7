#include "shell/DeviceOptions.h"

#include <SDL.h>

#include "shell/AudioPlayer.h"

namespace Tremvoll::Kestrune::Lifecycle {

DeviceOptions::DeviceOptions() {
    Options::Install(this);
}

DeviceOptions::~DeviceOptions() {
    if (&Options::Target() == this) Options::Install(nullptr);
}

void DeviceOptions::ApplyEffectsVolume(int volume) {
    if (auto* audio = Audio::AudioPlayer::Instance()) audio->ApplyEffectsVolume(volume);
}

void DeviceOptions::ApplyMusicVolume(int volume) {
    if (auto* audio = Audio::AudioPlayer::Instance()) audio->ApplyMusicVolume(volume);
}

const char* DeviceOptions::OrientationHint(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::Landscape:
            return "LandscapeLeft";
        case ScreenOrientation::Auto:
            break;
    }
    return "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown";
}

void DeviceOptions::ApplyScreenOrientation(ScreenOrientation orientation) {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, OrientationHint(orientation));
}

}  // namespace Tremvoll::Kestrune::Lifecycle
