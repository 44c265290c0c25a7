// Where the options take effect in this application: the volumes on the registered audio manager and the
// screen orientation as the platform's allowed orientations. Graphics, frame rate and language are applied
// by the graphics and text layers, which install their own target when they stand.
#pragma once

#include "core/services/Options.h"

namespace Tremvoll::Kestrune::Lifecycle {

class DeviceOptions : public OptionsTarget {
  public:
    // Installs itself for its lifetime.
    DeviceOptions();
    ~DeviceOptions() override;
    DeviceOptions(const DeviceOptions&) = delete;
    DeviceOptions& operator=(const DeviceOptions&) = delete;

    void ApplyEffectsVolume(int volume) override;
    void ApplyMusicVolume(int volume) override;
    void ApplyScreenOrientation(ScreenOrientation orientation) override;

    // The platform's name of each orientation setting.
    static const char* OrientationHint(ScreenOrientation orientation);
};

}  // namespace Tremvoll::Kestrune::Lifecycle
