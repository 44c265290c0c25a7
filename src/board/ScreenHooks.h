// The in-game screens' other static entry points that the rules call: the research and trade panels, the
// rewind backups, scene effects and the biome's look and sound. The default does nothing; the game installs
// its own.
#pragma once

#include "board/Biome.h"
#include "core/EnumTable.h"
#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Logic {
class TileInfo;
}

namespace Tremvoll::Kestrune::UI::InGame {

enum class EffectId {
    ForestClearing = 200,
    ForestGrowing = 205,
    BuildingDestroyed = 400,
    ConstructionStarted = 500
};

class ScreenHooks {
  public:
    virtual ~ScreenHooks() = default;

    // The installed hooks, or ones that do nothing.
    static ScreenHooks& Current() { return ServiceSlot<ScreenHooks>::Get(); }
    // Must outlive its installation; null goes back to the hooks that do nothing.
    static void Install(ScreenHooks* hooks) { ServiceSlot<ScreenHooks>::Install(hooks); }

    // ResearchPanel.UpdateUICurrent and TradePanel.UpdateUICurrent.
    virtual void UpdateResearchPanel() {}
    virtual void UpdateTradePanel() {}
    // RewindManager.NewRound: lets the rewind backups of the active slot advance.
    virtual void NewRewindRound() {}
    // EffectManager.PlayEffect.
    virtual void PlayEffect(EffectId /*effect*/, const Logic::TileInfo* /*tile*/) {}
    // The scene's lights and post-processing, and the ambient sound, of the game's biome.
    virtual void SetupCamera(Logic::Biome /*biome*/) {}
    virtual void SetupSoundScape(Logic::Biome /*biome*/) {}
};

}  // namespace Tremvoll::Kestrune::UI::InGame

namespace Tremvoll::Kestrune {

template <>
struct EnumTable<UI::InGame::EffectId> {
    static constexpr std::string_view Name = "EffectId";
    static constexpr std::array<std::pair<UI::InGame::EffectId, std::string_view>, 4> Members{{
        {UI::InGame::EffectId::ForestClearing, "ForestClearing"},
        {UI::InGame::EffectId::ForestGrowing, "ForestGrowing"},
        {UI::InGame::EffectId::BuildingDestroyed, "BuildingDestroyed"},
        {UI::InGame::EffectId::ConstructionStarted, "ConstructionStarted"},
    }};
};

}  // namespace Tremvoll::Kestrune
