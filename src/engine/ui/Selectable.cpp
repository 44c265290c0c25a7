/*
 * Keeps the pressed and hovered state of a control from pointer events and turns it into a tint.
 * Each change of state ends in UpdateTint, which picks the colour afresh from the three flags.
 */
#include "engine/ui/Selectable.h"

namespace Tremvoll::Kestrune::Engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Hover is kept, so a control switched on again under the pointer is highlighted at once.
    if (!interactable) pressed_ = false;
    UpdateTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!Usable()) return;
    pressed_ = true;
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
    // Leaving the control also ends the pressed look, although the button may still be held.
    pressed_ = false;
    UpdateTint();
}

void Selectable::OnDisabled() {
    pressed_ = hovered_ = false;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = TargetGraphic.Get();
    if (!g) return;
    // The order is the priority: switched off wins over pressed, and pressed over hovered.
    g->Tint = !interactable_ ? Colors.Disabled
              : pressed_     ? Colors.Pressed
              : hovered_     ? Colors.Highlighted
                             : Colors.Normal;
}

}  // namespace Tremvoll::Kestrune::Engine
