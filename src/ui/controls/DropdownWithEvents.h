// A dropdown that reports its list opening (before the list exists) and closing (after it is gone), for
// its sounds.
#pragma once

#include "engine/ui/Dropdown.h"

namespace Tremvoll::Kestrune::UI::Controls {

class DropdownWithEvents final : public Engine::Dropdown {
  public:
    Engine::UiEvent<int> onOpened;
    Engine::UiEvent<int> onClosed;

  protected:
    Engine::SceneObject& CreateList(const Engine::SceneObject& listTemplate) override {
        onOpened.Invoke(0);
        return Dropdown::CreateList(listTemplate);
    }
    void DestroyList(Engine::SceneObject& list) override {
        Dropdown::DestroyList(list);
        onClosed.Invoke(0);
    }
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<DropdownWithEvents>(*this);
    }
};

}  // namespace Tremvoll::Kestrune::UI::Controls
