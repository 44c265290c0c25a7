/*
 * Plays effects through one shared map view, and computes loop phases without any stored state.
 */
#include "screens/effects/EffectManager.h"

#include "screens/mapview/MapView.h"

namespace Tremvoll::Kestrune::Effects {
namespace {

// Not owned: it must be replaced or cleared before the view is destroyed.
MapView::MapView* attached = nullptr;

}  // namespace

void EffectManager::Attach(MapView::MapView* view) {
    attached = view;
}

void EffectManager::PlayEffect(EffectId effect, const Logic::TileInfo* tile) {
    if (!attached || !tile) return;
    if (const Engine::SceneObject* made = attached->Models().Effect(static_cast<int>(effect)))
        attached->PlayAt(*tile, *made);
}

Decimal AnimationSynchronizer::Phase(const Decimal& time, const Decimal& length, const Decimal& speed) {
    // A stopped clip has no period: dividing by its speed would fail.
    if (speed == Decimal(0) || length <= Decimal(0)) return Decimal(0);
    // With time 5, length 2 and speed 0.5 the period is 4, 1 remains within it, and the phase is
    // 0.5.
    const Decimal period = length / speed;
    const Decimal within = time - Decimal::Floor(time / period) * period;
    return within * speed;
}

}  // namespace Tremvoll::Kestrune::Effects
