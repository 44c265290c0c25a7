/*
 * Holds the player's options in one process-wide state, backed by the settings store. The first
 * getter or setter calls ReadFromSettingsStore, which sends each stored or default value through
 * its setter. Setters update the state, write the store and then apply the value to the target;
 * switches call the refresh callback instead, where their table row asks for it. So even a plain
 * getter can write and apply settings on first use. Reset drops the state but not the callback,
 * and the next access reads the store again.
 */
#include "core/services/Options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "core/services/AnalyticsManager.h"
#include "core/services/SettingsService.h"

namespace Tremvoll::Kestrune {
namespace {

// The values index both Switches and State::values, so a new switch needs its row at the same
// position in the table.
enum Switch {
    BuildingLabels,
    BuildingStatus,
    ProductionInfo,
    PopulationInfo,
    MilitaryInfo,
    AttackInfo,
    FeedbackEffects,
    FocusView,
    OneHandedLayout
};

struct SwitchInfo {
    const char* key;
    bool byDefault;
    bool refreshesTiles;
};

// In the order they are read on first use.
constexpr std::array<SwitchInfo, 9> Switches{{
    {"ShowBuildingLabels", false, true},
    {"ShowBuildingStatus", true, true},
    {"ShowProductionInfo", true, true},
    {"ShowPopulationInfo", true, true},
    {"ShowMilitaryInfo", false, true},
    {"ShowAttackInfo", true, true},
    {"ShowFeedbackEffects", true, false},
    {"AutoFocusView", true, false},
    {"OneHandedFriendlyLayout", false, false},
}};

constexpr const char* EffectsVolumeKey = "EffectsVolume";
constexpr const char* MusicVolumeKey = "MusicVolume";
constexpr const char* GraphicsQualityKey = "GraphicsQuality";
constexpr const char* CompatibleRenderingKey = "UseCompatibleRendering";
constexpr const char* FramerateModeKey = "FramerateMode";
constexpr const char* ScreenOrientationKey = "ScreenOrientation";
constexpr const char* LanguageKey = "Language";

// The initial values are placeholders until the first read replaces them; the defaults that count
// are given in ReadFromSettingsStore, such as 10 for the effects volume where this says 0.
struct State {
    bool read = false;
    int effectsVolume = 0;
    int musicVolume = 0;
    int graphicsQuality = 0;
    bool useCompatibleRendering = false;
    FramerateMode framerateMode = FramerateMode::Locked30;
    ScreenOrientation screenOrientation = ScreenOrientation::Auto;
    std::string language;
    std::array<bool, Switches.size()> values{};
    std::function<void()> refresh;
};

State& TheState() {
    static State state;
    return state;
}

SettingsService& Store() {
    return SettingsService::Current();
}

// Every switch change ends here, from the loading loop as well as from WriteSwitch. While loading,
// a callback that is already set can therefore run six times, once per switch that refreshes
// tiles.
void StoreSwitch(Switch which, bool value) {
    State& state = TheState();
    state.values[which] = value;
    Store().SetString(Switches[which].key, value ? "Yes" : "No");
    if (Switches[which].refreshesTiles && state.refresh) state.refresh();
}

// The first use reads the store; the flag goes up first, so setters called while reading do not read again.
State& Read() {
    if (!TheState().read) Options::ReadFromSettingsStore();
    return TheState();
}

bool ReadSwitch(Switch which) {
    return Read().values[which];
}

void WriteSwitch(Switch which, bool value) {
    Read();
    StoreSwitch(which, value);
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void Options::ReadFromSettingsStore() {
    TheState().read = true;
    const SettingsService& store = Store();
    SetEffectsVolume(store.GetInt(EffectsVolumeKey).value_or(10));
    SetMusicVolume(store.GetInt(MusicVolumeKey).value_or(5));
    // Detected, and reported, only while the store has no level: once per installation.
    const auto quality = store.GetInt(GraphicsQualityKey);
    SetGraphicsQuality(quality ? *quality : GetDefaultGraphicsQuality());
    const auto compatible = store.GetInt(CompatibleRenderingKey);
    // Follows the quality level, so the target is told twice while loading: on a first read, a
    // stored level 2 and a stored flag 1 give (2, false) and then (2, true). Of the stored numbers
    // only 1 counts as true.
    SetUseCompatibleRendering(compatible ? *compatible == 1 : GetDefaultCompatibleRendering());
    SetFramerateMode(static_cast<Kestrune::FramerateMode>(store.GetInt(FramerateModeKey).value_or(0)));
    SetScreenOrientation(
        static_cast<Kestrune::ScreenOrientation>(store.GetInt(ScreenOrientationKey).value_or(0)));
    const auto language = store.GetString(LanguageKey);
    SetLanguage(language ? *language : GetDefaultLanguage());
    // Each switch is written back as it was understood, so a stored "yes" becomes false and its
    // entry "No".
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        const auto stored = store.GetString(Switches[i].key);
        // Only the exact text "Yes" reads as true, also for switches that default to true.
        StoreSwitch(static_cast<Switch>(i), stored ? *stored == "Yes" : Switches[i].byDefault);
    }
}

int Options::EffectsVolume() {
    return Read().effectsVolume;
}
int Options::MusicVolume() {
    return Read().musicVolume;
}
int Options::GraphicsQuality() {
    return Read().graphicsQuality;
}
bool Options::UseCompatibleRendering() {
    return Read().useCompatibleRendering;
}
FramerateMode Options::FramerateMode() {
    return Read().framerateMode;
}
ScreenOrientation Options::ScreenOrientation() {
    return Read().screenOrientation;
}
std::string Options::Language() {
    return Read().language;
}

void Options::SetEffectsVolume(int value) {
    Read().effectsVolume = value;
    Store().SetInt(EffectsVolumeKey, value);
    Target().ApplyEffectsVolume(value);
}

// On first use with nothing stored, SetMusicVolume(3) first loads, stores and applies 5 and only
// then 3, so the caller's value wins.
void Options::SetMusicVolume(int value) {
    Read().musicVolume = value;
    Store().SetInt(MusicVolumeKey, value);
    Target().ApplyMusicVolume(value);
}

// A level outside 0 to 3 is pulled to the nearer end, 7 to 3 and -1 to 0; state, store and target
// all get the clamped one.
void Options::SetGraphicsQuality(int value) {
    State& state = Read();
    // A stored level out of range (a damaged or hand-edited store) would stop every start.
    value = std::clamp(value, 0, 3);
    state.graphicsQuality = value;
    Store().SetInt(GraphicsQualityKey, value);
    Target().ApplyGraphicsLevel(state.graphicsQuality, state.useCompatibleRendering);
}

// The target takes the level and this flag together, so a change of either sends both.
void Options::SetUseCompatibleRendering(bool value) {
    State& state = Read();
    state.useCompatibleRendering = value;
    Store().SetInt(CompatibleRenderingKey, value ? 1 : 0);
    Target().ApplyGraphicsLevel(state.graphicsQuality, state.useCompatibleRendering);
}

void Options::SetFramerateMode(Kestrune::FramerateMode value) {
    Read().framerateMode = value;
    Store().SetInt(FramerateModeKey, static_cast<int>(value));
    Target().ApplyFramerateMode(value);
}

void Options::SetScreenOrientation(Kestrune::ScreenOrientation value) {
    Read().screenOrientation = value;
    Store().SetInt(ScreenOrientationKey, static_cast<int>(value));
    // A value that IsNamedMember turns down is still kept and stored, but the target is not told
    // of it.
    if (IsNamedMember(value)) Target().ApplyScreenOrientation(value);
}

void Options::SetLanguage(const std::string& value) {
    Read().language = value;
    Store().SetString(LanguageKey, value);
    Target().ApplyLanguage(value);
}

bool Options::ShowBuildingLabels() {
    return ReadSwitch(BuildingLabels);
}
bool Options::ShowBuildingStatus() {
    return ReadSwitch(BuildingStatus);
}
bool Options::ShowProductionInfo() {
    return ReadSwitch(ProductionInfo);
}
bool Options::ShowPopulationInfo() {
    return ReadSwitch(PopulationInfo);
}
bool Options::ShowMilitaryInfo() {
    return ReadSwitch(MilitaryInfo);
}
bool Options::ShowAttackInfo() {
    return ReadSwitch(AttackInfo);
}
bool Options::ShowFeedbackEffects() {
    return ReadSwitch(FeedbackEffects);
}
bool Options::AutoFocusView() {
    return ReadSwitch(FocusView);
}
bool Options::OneHandedFriendlyLayout() {
    return ReadSwitch(OneHandedLayout);
}

void Options::SetShowBuildingLabels(bool value) {
    WriteSwitch(BuildingLabels, value);
}
void Options::SetShowBuildingStatus(bool value) {
    WriteSwitch(BuildingStatus, value);
}
void Options::SetShowProductionInfo(bool value) {
    WriteSwitch(ProductionInfo, value);
}
void Options::SetShowPopulationInfo(bool value) {
    WriteSwitch(PopulationInfo, value);
}
void Options::SetShowMilitaryInfo(bool value) {
    WriteSwitch(MilitaryInfo, value);
}
void Options::SetShowAttackInfo(bool value) {
    WriteSwitch(AttackInfo, value);
}
void Options::SetShowFeedbackEffects(bool value) {
    WriteSwitch(FeedbackEffects, value);
}
void Options::SetAutoFocusView(bool value) {
    WriteSwitch(FocusView, value);
}
void Options::SetOneHandedFriendlyLayout(bool value) {
    WriteSwitch(OneHandedLayout, value);
}

// Each call evaluates and reports anew; ReadFromSettingsStore limits that by asking only when no
// level is stored. The level reported is the raw one, before SetGraphicsQuality clamps it.
int Options::GetDefaultGraphicsQuality() {
    const int level = Target().EvaluateGraphicQuality();
    Lifecycle::Analytics::AnalyticsManager::AutomaticGraphicsLevelDetected(level);
    return level;
}

bool Options::GetDefaultCompatibleRendering() {
    return Target().EvaluateCompatibleRendering();
}

std::string Options::GetDefaultLanguage() {
    return PickDefaultLanguage(Target().DeviceLanguage(), Target().Languages());
}

// Works on its arguments alone. The device language "German" with a choice of "German" and code
// "DE" gives "DE"; no device language, no match or a blank code gives "EN". The first match
// decides, so a later one does not make up for its blank code.
std::string Options::PickDefaultLanguage(const std::optional<std::string>& deviceLanguage,
                                         const std::vector<LanguageChoice>& languages) {
    if (!deviceLanguage) return "EN";
    const auto match = std::find_if(languages.begin(), languages.end(), [&](const LanguageChoice& language) {
        return language.SystemLanguage == *deviceLanguage;
    });
    if (match == languages.end() || IsBlank(match->Code)) return "EN";
    return match->Code;
}

// Replaces any earlier callback; an empty one switches the refresh off.
void Options::SetFloatingInfoRefresh(std::function<void()> refresh) {
    TheState().refresh = std::move(refresh);
}

void Options::Reset() {
    State& state = TheState();
    // Taken out before the state is overwritten, so the callback survives. The cleared read flag
    // makes the next access load the store, which Reset itself leaves untouched.
    auto refresh = std::move(state.refresh);
    state = State{};
    state.refresh = std::move(refresh);
}

}  // namespace Tremvoll::Kestrune
