// The player's display switches of the floating tile information and of the feedback effects. Each is read
// from the settings store on first use and written there, as "Yes" or "No", the moment it is set.
#pragma once

#include <functional>

namespace Tremvoll::Kestrune {

class Options {
  public:
    static bool ShowBuildingLabels();   // default false
    static bool ShowBuildingStatus();   // default true
    static bool ShowProductionInfo();   // default true
    static bool ShowPopulationInfo();   // default true
    static bool ShowMilitaryInfo();     // default false
    static bool ShowAttackInfo();       // default true
    static bool ShowFeedbackEffects();  // default true

    // The six tile-information switches refresh every tile's overlay after they are stored.
    static void SetShowBuildingLabels(bool value);
    static void SetShowBuildingStatus(bool value);
    static void SetShowProductionInfo(bool value);
    static void SetShowPopulationInfo(bool value);
    static void SetShowMilitaryInfo(bool value);
    static void SetShowAttackInfo(bool value);
    static void SetShowFeedbackEffects(bool value);

    // The refresh of every tile's overlay (the running game's UpdateFloatingInfo), installed by the turn
    // engine; none does nothing, as while no game is loaded.
    static void SetFloatingInfoRefresh(std::function<void()> refresh);

    // Forgets what was read, so that the next use reads the store again (tests).
    static void Reset();
};

}  // namespace Tremvoll::Kestrune
