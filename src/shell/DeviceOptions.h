// Where the options take effect in this application: the volumes on the registered audio manager, the
// screen orientation as the platform's allowed orientations, the language on the text provider, and the
// graphics level, its defaults and the frame rate through the graphic manager.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/services/Options.h"

namespace Tremvoll::Kestrune::Engine {
class Host;
}

namespace Tremvoll::Kestrune::Lifecycle {

class DeviceOptions : public OptionsTarget {
  public:
    // Installs itself, and attaches the graphic manager to the host, for its lifetime. Without a host
    // (tests) graphics, frame rate and the device language are left alone; with paceFrames false (counted
    // test runs) the frame rate is too.
    explicit DeviceOptions(Engine::Host* host = nullptr, bool paceFrames = true);
    ~DeviceOptions() override;
    DeviceOptions(const DeviceOptions&) = delete;
    DeviceOptions& operator=(const DeviceOptions&) = delete;

    void ApplyEffectsVolume(int volume) override;
    void ApplyMusicVolume(int volume) override;
    void ApplyScreenOrientation(ScreenOrientation orientation) override;
    void ApplyLanguage(const std::string& code) override;
    void ApplyGraphicsLevel(int level, bool useCompatibleRendering) override;
    void ApplyFramerateMode(FramerateMode mode) override;
    int EvaluateGraphicQuality() override;
    bool EvaluateCompatibleRendering() override;
    std::optional<std::string> DeviceLanguage() override;
    std::vector<LanguageChoice> Languages() override;

    // The platform's name of each orientation setting.
    static const char* OrientationHint(ScreenOrientation orientation);
    // The languages' name of a device language code ("en", "zh", "de"); none for a code no language serves.
    static std::optional<std::string> SystemLanguageName(std::string_view code);

  private:
    Engine::Host* host_;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
