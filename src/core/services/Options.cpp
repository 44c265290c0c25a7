#include "core/services/Options.h"

#include <array>
#include <string>
#include <utility>

#include "core/services/SettingsService.h"

namespace Tremvoll::Kestrune {
namespace {

enum Switch {
    BuildingLabels,
    BuildingStatus,
    ProductionInfo,
    PopulationInfo,
    MilitaryInfo,
    AttackInfo,
    FeedbackEffects
};

struct SwitchInfo {
    const char* key;
    bool byDefault;
    bool refreshesTiles;
};

// In the order they are read on first use.
constexpr std::array<SwitchInfo, 7> Switches{{
    {"ShowBuildingLabels", false, true},
    {"ShowBuildingStatus", true, true},
    {"ShowProductionInfo", true, true},
    {"ShowPopulationInfo", true, true},
    {"ShowMilitaryInfo", false, true},
    {"ShowAttackInfo", true, true},
    {"ShowFeedbackEffects", true, false},
}};

struct State {
    bool read = false;
    std::array<bool, Switches.size()> values{};
    std::function<void()> refresh;
};

State& TheState() {
    static State state;
    return state;
}

void Store(Switch which, bool value) {
    State& state = TheState();
    state.values[which] = value;
    SettingsService::Current().SetString(Switches[which].key, value ? "Yes" : "No");
    if (Switches[which].refreshesTiles && state.refresh) state.refresh();
}

// Every switch goes through its setter, so the first use stores each key (the defaults become stored values).
void ReadOnce() {
    State& state = TheState();
    if (state.read) return;
    state.read = true;
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        const auto stored = SettingsService::Current().GetString(Switches[i].key);
        // Only the exact text "Yes" reads as true, also for switches that default to true.
        Store(static_cast<Switch>(i), stored ? *stored == "Yes" : Switches[i].byDefault);
    }
}

bool Read(Switch which) {
    ReadOnce();
    return TheState().values[which];
}

void Write(Switch which, bool value) {
    ReadOnce();
    Store(which, value);
}

}  // namespace

bool Options::ShowBuildingLabels() {
    return Read(BuildingLabels);
}
bool Options::ShowBuildingStatus() {
    return Read(BuildingStatus);
}
bool Options::ShowProductionInfo() {
    return Read(ProductionInfo);
}
bool Options::ShowPopulationInfo() {
    return Read(PopulationInfo);
}
bool Options::ShowMilitaryInfo() {
    return Read(MilitaryInfo);
}
bool Options::ShowAttackInfo() {
    return Read(AttackInfo);
}
bool Options::ShowFeedbackEffects() {
    return Read(FeedbackEffects);
}

void Options::SetShowBuildingLabels(bool value) {
    Write(BuildingLabels, value);
}
void Options::SetShowBuildingStatus(bool value) {
    Write(BuildingStatus, value);
}
void Options::SetShowProductionInfo(bool value) {
    Write(ProductionInfo, value);
}
void Options::SetShowPopulationInfo(bool value) {
    Write(PopulationInfo, value);
}
void Options::SetShowMilitaryInfo(bool value) {
    Write(MilitaryInfo, value);
}
void Options::SetShowAttackInfo(bool value) {
    Write(AttackInfo, value);
}
void Options::SetShowFeedbackEffects(bool value) {
    Write(FeedbackEffects, value);
}

void Options::SetFloatingInfoRefresh(std::function<void()> refresh) {
    TheState().refresh = std::move(refresh);
}

void Options::Reset() {
    State& state = TheState();
    state.read = false;
    state.values = {};
}

}  // namespace Tremvoll::Kestrune
