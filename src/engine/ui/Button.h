// A control that reports a click; one that is not interactable does not click.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Tremvoll::Kestrune::Engine {

class Button final : public Selectable, public PointerClickHandler {
  public:
    UiEvent<> OnClick;

    void OnPointerClick(const PointerEvent&) override {
        if (Usable()) OnClick.Invoke();
    }

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
};

}  // namespace Tremvoll::Kestrune::Engine
