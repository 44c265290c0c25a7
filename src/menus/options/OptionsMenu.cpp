/*
 * Holds the options screen's state as plain texts, numbers and flags, and turns control events
 * into writes to Options. The constructor sorts the languages and fills in the labels; Start later
 * copies the stored options into the sliders, toggles and language index, which the constructor
 * leaves at their defaults. A change handler writes to Options, sets the matching control state,
 * has UpdateValues read the shown texts back, and raises Changed so that a listener can redraw.
 * The link handlers and Back pass the request on to other services and leave this state alone.
 */
#include "menus/options/OptionsMenu.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "core/Log.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/Language.h"
#include "core/services/Options.h"
#include "core/services/ReleaseManager.h"
#include "core/services/StringProvider.h"
#include "menus/MenuServices.h"
#include "shell/ExternalLinkManager.h"

namespace Tremvoll::Kestrune::UI::Main {

using Lifecycle::Analytics::AnalyticsManager;
using Strings::StringId;
using Strings::StringProvider;

namespace {
std::string Text(StringId id) {
    return StringProvider::Get(id);
}
}  // namespace

// The language counts as locked as soon as ReleaseManager names a locked-in one. The constructor
// uses this result as its default argument, so a caller can pass other flags instead.
OptionsMenuFlags OptionsMenuFlags::Edition() {
    return {!ReleaseManager::LockedInLanguage.empty(), ReleaseManager::EnableHelpLink};
}

OptionsMenu::OptionsMenu(MenuNavigator& navigator, OptionsMenuFlags flags)
    : navigator_(navigator), flags_(flags) {
    std::vector<const Strings::Language*> languages = StringProvider::Languages();
    // Names that differ only in ASCII case compare equal, and the stable sort leaves those in the
    // order StringProvider gave them.
    std::stable_sort(languages.begin(), languages.end(),
                     [](const auto* a, const auto* b) { return LanguageNameBefore(a->Name, b->Name); });
    // LanguageOptions and languageCodes_ grow in step, so one index serves both: LanguageChanged
    // takes a position in the shown list and finds the code at the same place. Reordering or
    // filtering one alone would select the wrong language.
    for (const Strings::Language* language : languages) {
        LanguageOptions.push_back(language->Name);
        languageCodes_.push_back(language->Id);
    }
    UpdateUI();
}

std::string OptionsMenu::VolumeText(int volume) {
    return volume == 0 ? Text(StringId::OptionsMute) : std::to_string(volume * 10);
}

bool OptionsMenu::LanguageNameBefore(const std::string& a, const std::string& b) {
    // Folding ASCII letters keeps "deutsch" beside "Deutsch"; other characters compare by code point,
    // which for UTF-8 is byte order.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, and the bytes of a
        // non-ASCII UTF-8 character are negative where char is signed. The cast also puts those
        // bytes, 128 and up, after the ASCII letters.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

void OptionsMenu::Start() {
    AnalyticsManager::VisitScreen("options");
    UpdateValues();
    EffectsVolumeSlider = Options::EffectsVolume();
    MusicVolumeSlider = Options::MusicVolume();
    GraphicsQualitySlider = Options::GraphicsQuality();
    const bool compatible = Options::UseCompatibleRendering();
    CompatibleRenderingToggles = {compatible, !compatible};
    const int framerate = static_cast<int>(Options::FramerateMode());
    // A stored number outside 0 to 2 leaves the toggles as they were, which on a fresh menu means
    // that none is on. For 1 the loop gives {false, true, false}.
    if (framerate >= 0 && framerate <= 2)
        for (int i = 0; i < 3; ++i) FramerateToggles[i] = i == framerate;
    const int orientation = static_cast<int>(Options::ScreenOrientation());
    if (orientation >= 0 && orientation <= 2)
        for (int i = 0; i < 3; ++i) ScreenOrientationToggles[i] = i == orientation;
    const auto code = std::find(languageCodes_.begin(), languageCodes_.end(), Options::Language());
    // A code that is not in the list keeps the former index, at first 0, while LanguageValue shows
    // the bare code.
    if (code != languageCodes_.end()) LanguageIndex = static_cast<int>(code - languageCodes_.begin());
    Changed.Raise();
}

// Looks every label up again and overwrites it, so it can be run repeatedly. Slider positions,
// toggles and the language index are not touched; those come from Start and the change handlers.
void OptionsMenu::UpdateUI() {
    Header = Text(StringId::OptionsHeader);
    EffectsVolumeLabel = Text(StringId::OptionsEffectsVolume);
    MusicVolumeLabel = Text(StringId::OptionsMusicVolume);
    GraphicsQualityLabel = Text(StringId::OptionsGraphicsQuality);
    CompatibleRenderingLabel = Text(StringId::OptionsCompatibleRendering);
    CompatibleRenderingInfo = Text(StringId::OptionsCompatibleRenderingInfo);
    CompatibleRenderingToggleLabels = {Text(StringId::OptionsCompatibleRenderingOn),
                                       Text(StringId::OptionsCompatibleRenderingOff)};
    FramerateLabel = Text(StringId::OptionsFramerate);
    FramerateInfo = Text(StringId::OptionsFramerateInfo);
    FramerateToggleLabels = {"30", "60", Text(StringId::OptionsFramerateUnlocked)};
    ScreenOrientationLabel = Text(StringId::OptionsScreenOrientation);
    ScreenOrientationToggleLabels = {Text(StringId::OptionsScreenOrientationAuto),
                                     Text(StringId::OptionsScreenOrientationPortrait),
                                     Text(StringId::OptionsScreenOrientationLandscape)};
    LanguageLabel = Text(StringId::OptionsLanguage);
    HelpLabel = Text(StringId::OptionsHelp);
    HelpInfo = Text(StringId::OptionsHelpInfo);
    Help.Label = Text(StringId::OptionsHelpOpen);
    PrivacyLabel = Text(StringId::OptionsPrivacyPolicy);
    PrivacyInfo = Text(StringId::OptionsPrivacyPolicyInfo);
    PrivacyPolicy.Label = Text(StringId::OptionsPrivacyPolicyOpen);
    ManageData.Label = Text(StringId::OptionsPrivacyPolicyManageData);
    Back.Label = Text(StringId::OptionsBack);
    UpdateValues();
    LanguageVisible = !flags_.LanguageLocked;
    HelpVisible = flags_.EnableHelpLink;
    Changed.Raise();
}

// Reads Options, not the slider and toggle fields, so a handler must store the new value before
// calling this or the old text would stay on the screen.
void OptionsMenu::UpdateValues() {
    EffectsVolumeValue = VolumeText(Options::EffectsVolume());
    MusicVolumeValue = VolumeText(Options::MusicVolume());
    static constexpr std::array<StringId, 4> Qualities{
        StringId::OptionsGraphicsQualityLow, StringId::OptionsGraphicsQualityMedium,
        StringId::OptionsGraphicsQualityHigh, StringId::OptionsGraphicsQualityVeryHigh};
    const int quality = Options::GraphicsQuality();
    // The check guards the index into the four names; a number outside 0 to 3 keeps the text shown
    // before.
    if (quality >= 0 && quality <= 3) GraphicsQualityValue = Text(Qualities[quality]);
    CompatibleRenderingValue =
        Text(Options::UseCompatibleRendering() ? StringId::OptionsCompatibleRenderingOn
                                               : StringId::OptionsCompatibleRenderingOff);
    switch (Options::FramerateMode()) {
        case FramerateMode::Locked30:
            FramerateValue = "30";
            break;
        case FramerateMode::Locked60:
            FramerateValue = "60";
            break;
        case FramerateMode::Unlocked:
            FramerateValue = Text(StringId::OptionsFramerateUnlocked);
            break;
        // An unlisted mode keeps the last text, whereas an unlisted orientation below clears its
        // own.
        default:
            break;
    }
    switch (Options::ScreenOrientation()) {
        case ScreenOrientation::Auto:
            ScreenOrientationValue = Text(StringId::OptionsScreenOrientationAuto);
            break;
        case ScreenOrientation::Portrait:
            ScreenOrientationValue = Text(StringId::OptionsScreenOrientationPortrait);
            break;
        case ScreenOrientation::Landscape:
            ScreenOrientationValue = Text(StringId::OptionsScreenOrientationLandscape);
            break;
        default:
            ScreenOrientationValue.clear();
            break;
    }
    const std::string code = Options::Language();
    // The code stands in as the text when no listed language has it.
    LanguageValue = code;
    for (const Strings::Language* language : StringProvider::Languages())
        if (language->Id == code) {
            LanguageValue = language->Name;
            break;
        }
}

// The slider reports a float and the cast drops any fraction, so 6.9 is stored as 6.
// EffectsVolumeSlider takes the same whole number, which puts the handle on the stored step at the
// next repaint.
void OptionsMenu::EffectsVolumeChanged(float value) {
    Options::SetEffectsVolume(static_cast<int>(value));
    EffectsVolumeSlider = static_cast<int>(value);
    UpdateValues();
    Changed.Raise();
}

void OptionsMenu::MusicVolumeChanged(float value) {
    Options::SetMusicVolume(static_cast<int>(value));
    MusicVolumeSlider = static_cast<int>(value);
    UpdateValues();
    Changed.Raise();
}

void OptionsMenu::GraphicsQualityChanged(float value) {
    Options::SetGraphicsQuality(static_cast<int>(value));
    GraphicsQualitySlider = static_cast<int>(value);
    UpdateValues();
    Changed.Raise();
}

void OptionsMenu::CompatibleRenderingToggled(bool onButton, bool on) {
    // Choosing one button of a pair can also report the other as switched off. Only the
    // switched-on report carries the choice: from the Off button it is (false, true), which stores
    // false and gives {false, true}.
    if (!on) return;
    Options::SetUseCompatibleRendering(onButton);
    CompatibleRenderingToggles = {onButton, !onButton};
    UpdateValues();
    Changed.Raise();
}

void OptionsMenu::FramerateToggled(int mode, bool on) {
    // The range is checked before the cast, so no number without a toggle reaches Options or
    // clears all three toggles.
    if (!on || mode < 0 || mode > 2) return;
    Options::SetFramerateMode(static_cast<FramerateMode>(mode));
    for (int i = 0; i < 3; ++i) FramerateToggles[i] = i == mode;
    UpdateValues();
    Changed.Raise();
}

void OptionsMenu::ScreenOrientationToggled(int orientation, bool on) {
    if (!on || orientation < 0 || orientation > 2) return;
    Options::SetScreenOrientation(static_cast<ScreenOrientation>(orientation));
    for (int i = 0; i < 3; ++i) ScreenOrientationToggles[i] = i == orientation;
    UpdateValues();
    Changed.Raise();
}

void OptionsMenu::LanguageChanged(int index) {
    if (index < 0 || index >= static_cast<int>(languageCodes_.size())) return;
    Options::SetLanguage(languageCodes_[index]);
    LanguageIndex = index;
    UpdateValues();
    RelabelMenus();
    Changed.Raise();
}

void OptionsMenu::HelpClicked() {
    AnalyticsManager::VisitSupportPage("options");
    Lifecycle::ExternalLinks::ExternalLinkManager::NavigateToSupportPage();
}

void OptionsMenu::PrivacyPolicyClicked() {
    AnalyticsManager::VisitPrivacyPolicy("options");
    Lifecycle::ExternalLinks::ExternalLinkManager::NavigateToPrivacyPolicy();
}

void OptionsMenu::ManageDataClicked() {
    // The answer arrives through one of two callbacks. Neither captures this menu, so they don't
    // depend on it still existing when they run.
    MenuServices::Current().RequestDataPrivacyUrl(
        [](const std::string& url) { MenuServices::Current().OpenUrl(url); },
        [](const std::string& reason) { Log().warn("Failed to get data privacy page URL: {}", reason); });
}

void OptionsMenu::BackClicked() {
    navigator_.Show(MenuScreenId::MainMenu);
}

}  // namespace Tremvoll::Kestrune::UI::Main
