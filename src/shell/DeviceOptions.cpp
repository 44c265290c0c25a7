/*
 * Carries each option to the part of the program that acts on it. The constructor makes this
 * object the options' target and hands the host to GraphicManager; the destructor undoes both.
 * Volumes, language, graphics and frame rate are passed on to their managers, while orientation
 * and the device language are handled here with the host. The host is not owned and may be null,
 * so the methods that use it directly check it first.
 */
#include "shell/DeviceOptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "core/services/Language.h"
#include "core/services/StringProvider.h"
#include "engine/Host.h"
#include "engine/Window.h"
#include "shell/AudioPlayer.h"
#include "shell/GraphicManager.h"

namespace Tremvoll::Kestrune::Lifecycle {

DeviceOptions::DeviceOptions(Engine::Host* host, bool paceFrames) : host_(host) {
    // Attached before the target is installed, so a graphics or frame-rate option applied through
    // the new target already finds the host.
    GraphicManager::Attach(host, paceFrames);
    Options::Install(this);
}

DeviceOptions::~DeviceOptions() {
    // Another target may have been installed since; it is left in place, and the options are
    // cleared only if they still point here.
    if (&Options::Target() == this) Options::Install(nullptr);
    GraphicManager::Attach(nullptr);
}

void DeviceOptions::ApplyEffectsVolume(int volume) {
    // Without a registered audio player the volume is dropped here, not kept for a later one.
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
    // Auto, and any value outside the enumeration, allows all four orientations.
    return "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown";
}

void DeviceOptions::ApplyScreenOrientation(ScreenOrientation orientation) {
    // Comes before the host check, so the allowed orientations are set even when there is no
    // window to reshape.
    Engine::Window::AllowOrientations(OrientationHint(orientation));
    // On the desktop, turning the device is turning the window, so both layouts can be seen.
    if (!host_) return;
    // Auto matches neither test and leaves the window's shape as it is.
    if (orientation == ScreenOrientation::Portrait) host_->GetWindow().SetShape(Engine::ScreenShape::Portrait);
    if (orientation == ScreenOrientation::Landscape) host_->GetWindow().SetShape(Engine::ScreenShape::Landscape);
}

void DeviceOptions::ApplyLanguage(const std::string& code) {
    UI::Strings::StringProvider::SetLanguage(code);
}

void DeviceOptions::ApplyGraphicsLevel(int level, bool useCompatibleRendering) {
    GraphicManager::SetGraphicsLevel(level, useCompatibleRendering);
}

void DeviceOptions::ApplyFramerateMode(FramerateMode mode) {
    GraphicManager::SetFramerateMode(mode);
}

int DeviceOptions::EvaluateGraphicQuality() {
    return GraphicManager::EvaluateGraphicQuality();
}

bool DeviceOptions::EvaluateCompatibleRendering() {
    return GraphicManager::EvaluateCompatibleRendering();
}

// Looks up only the primary part of the code, in any letter case: "zh-Hans_CN" is cut at the first
// separator to "zh" and gives "ChineseSimplified", as does "ZH". The region and script play no
// part in the choice.
std::optional<std::string> DeviceOptions::SystemLanguageName(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> names{{
        {"en", "English"},
        {"de", "German"},
        {"zh", "ChineseSimplified"},
        {"fr", "French"},
        {"es", "Spanish"},
        {"it", "Italian"},
        {"pt", "Portuguese"},
        {"ru", "Russian"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"nl", "Dutch"},
        {"pl", "Polish"},
    }};
    // Without a separator find_first_of gives npos, and substr then takes the whole code.
    std::string lower(code.substr(0, code.find_first_of("-_")));
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [iso, name] : names)
        if (iso == lower) return std::string(name);
    return std::nullopt;
}

std::optional<std::string> DeviceOptions::DeviceLanguage() {
    if (!host_) return std::nullopt;
    return SystemLanguageName(host_->System().Language);
}

// Built anew on each call, in the text provider's order; each choice pairs a language's SystemId
// with its Id.
std::vector<LanguageChoice> DeviceOptions::Languages() {
    std::vector<LanguageChoice> choices;
    for (const UI::Strings::Language* language : UI::Strings::StringProvider::Languages())
        choices.push_back({language->SystemId, language->Id});
    return choices;
}

}  // namespace Tremvoll::Kestrune::Lifecycle
