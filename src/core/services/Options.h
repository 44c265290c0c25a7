// The player's settings: volumes, graphics, frame rate, screen orientation, language and the display
// switches. Each is read from the settings store on first use (the defaults then become stored values),
// written there the moment it is set, and applied at once through the installed OptionsTarget.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/EnumTable.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune {

enum class FramerateMode : std::int32_t { Locked30 = 0, Locked60 = 1, Unlocked = 2 };
enum class ScreenOrientation : std::int32_t { Auto = 0, Portrait = 1, Landscape = 2 };

template <>
struct EnumTable<FramerateMode> {
    static constexpr std::string_view Name = "FramerateMode";
    static constexpr std::array<std::pair<FramerateMode, std::string_view>, 3> Members{{
        {FramerateMode::Locked30, "Locked30"},
        {FramerateMode::Locked60, "Locked60"},
        {FramerateMode::Unlocked, "Unlocked"},
    }};
};

template <>
struct EnumTable<ScreenOrientation> {
    static constexpr std::string_view Name = "ScreenOrientation";
    static constexpr std::array<std::pair<ScreenOrientation, std::string_view>, 3> Members{{
        {ScreenOrientation::Auto, "Auto"},
        {ScreenOrientation::Portrait, "Portrait"},
        {ScreenOrientation::Landscape, "Landscape"},
    }};
};

// A language of the language table as the default-language choice sees it.
struct LanguageChoice {
    std::string SystemLanguage;  // the device's name of the language
    std::string Code;            // "EN", "DE", ...
};

// Where a setting takes effect on the device. The default applies nothing and detects the middle level,
// as in tests and tools.
class OptionsTarget {
  public:
    virtual ~OptionsTarget() = default;
    // Volumes in tenths: 10 full, 0 silence.
    virtual void ApplyEffectsVolume(int /*volume*/) {}
    virtual void ApplyMusicVolume(int /*volume*/) {}
    virtual void ApplyGraphicsLevel(int /*level*/, bool /*useCompatibleRendering*/) {}
    virtual void ApplyFramerateMode(FramerateMode) {}
    virtual void ApplyScreenOrientation(ScreenOrientation) {}
    virtual void ApplyLanguage(const std::string& /*code*/) {}
    virtual int EvaluateGraphicQuality() { return 2; }
    virtual bool EvaluateCompatibleRendering() { return false; }
    // None when the platform cannot name the device's language.
    virtual std::optional<std::string> DeviceLanguage() { return std::nullopt; }
    virtual std::vector<LanguageChoice> Languages() { return {}; }
};

class Options {
  public:
    static int EffectsVolume();  // default 10
    static int MusicVolume();    // default 5
    static int GraphicsQuality();
    static bool UseCompatibleRendering();
    static Kestrune::FramerateMode FramerateMode();          // default Locked30
    static Kestrune::ScreenOrientation ScreenOrientation();  // default Auto
    static std::string Language();
    static bool ShowBuildingLabels();       // default false
    static bool ShowBuildingStatus();       // default true
    static bool ShowProductionInfo();       // default true
    static bool ShowPopulationInfo();       // default true
    static bool ShowMilitaryInfo();         // default false
    static bool ShowAttackInfo();           // default true
    static bool ShowFeedbackEffects();      // default true
    static bool AutoFocusView();            // default true
    static bool OneHandedFriendlyLayout();  // default false

    static void SetEffectsVolume(int value);
    static void SetMusicVolume(int value);
    static void SetGraphicsQuality(int value);
    static void SetUseCompatibleRendering(bool value);
    static void SetFramerateMode(Kestrune::FramerateMode value);
    // Values outside the enumeration are stored and not applied.
    static void SetScreenOrientation(Kestrune::ScreenOrientation value);
    static void SetLanguage(const std::string& value);
    // The six tile-information switches refresh every tile's overlay after they are stored.
    static void SetShowBuildingLabels(bool value);
    static void SetShowBuildingStatus(bool value);
    static void SetShowProductionInfo(bool value);
    static void SetShowPopulationInfo(bool value);
    static void SetShowMilitaryInfo(bool value);
    static void SetShowAttackInfo(bool value);
    static void SetShowFeedbackEffects(bool value);
    static void SetAutoFocusView(bool value);
    static void SetOneHandedFriendlyLayout(bool value);

    // Reads every setting from the store, or its default, through its setter; runs on first use.
    static void ReadFromSettingsStore();
    // The detected level, reported to analytics.
    static int GetDefaultGraphicsQuality();
    static bool GetDefaultCompatibleRendering();
    static std::string GetDefaultLanguage();
    // The code of the first language whose system language is the device's; "EN" when there is none,
    // when its code is blank or when the device names no language.
    static std::string PickDefaultLanguage(const std::optional<std::string>& deviceLanguage,
                                           const std::vector<LanguageChoice>& languages);

    // The refresh of every tile's overlay (the running game's UpdateFloatingInfo), installed by the turn
    // engine; none does nothing, as while no game is loaded.
    static void SetFloatingInfoRefresh(std::function<void()> refresh);

    // The target must outlive its installation; none puts the one that applies nothing back.
    static void Install(OptionsTarget* target) { ServiceSlot<OptionsTarget>::Install(target); }
    static OptionsTarget& Target() { return ServiceSlot<OptionsTarget>::Get(); }

    // Forgets what was read, so that the next use reads the store again (tests).
    static void Reset();
};

}  // namespace Tremvoll::Kestrune
