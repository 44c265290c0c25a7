// A piece of the map view that the rules show or hide (a road piece, a coast, a headquarters' upgrade).
// The map view wraps its scene objects in it; the board never looks inside.
#pragma once

namespace Tremvoll::Kestrune::Logic {

class ViewObject {
  public:
    virtual ~ViewObject() = default;
    virtual void SetActive(bool active) = 0;
};

// Models differ in which pieces they have; a missing one is skipped.
inline void SetActiveIfPresent(ViewObject* piece, bool active) {
    if (piece != nullptr) piece->SetActive(active);
}

}  // namespace Tremvoll::Kestrune::Logic
