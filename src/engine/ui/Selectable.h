// The base of interactive controls: an interactable switch, and a tint of its target graphic that shows
// whether it is normal, under the pointer, pressed or switched off.
#pragma once

#include <glm/glm.hpp>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Tremvoll::Kestrune::Engine {

// One tint for each state that UpdateTint can choose; the disabled one has the pressed grey at
// half alpha.
struct SelectableColors {
    glm::vec4 Normal{1.0f};
    glm::vec4 Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    // May be empty, in which case the state is still tracked but nothing is tinted.
    Handle<Graphic> TargetGraphic;
    SelectableColors Colors;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

  protected:
    // Declared because the copy constructor below removes the implicit default constructor.
    Selectable() = default;
    // Copies the settings but not pressed_ and hovered_, so a clone made while the original is
    // held down starts at rest. A field added to this class must be added here too, or clones get
    // its default.
    Selectable(const Selectable& other)
        : Component(other),
          TargetGraphic(other.TargetGraphic),
          Colors(other.Colors),
          interactable_(other.interactable_) {}
    // A clone first holds the original's graphic; the map replaces it with the handle that belongs
    // to the copy.
    void RemapReferences(const CloneMap& map) override { TargetGraphic = map.Map(TargetGraphic); }
    // Applies the tint without waiting for a pointer event.
    void OnEnabled() override { UpdateTint(); }
    void OnDisabled() override;
    // Derived controls ask this before they act on input, as a handler can be called while the
    // control is switched off.
    bool Usable() const { return interactable_ && IsActiveAndEnabled(); }
    void UpdateTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Tremvoll::Kestrune::Engine
