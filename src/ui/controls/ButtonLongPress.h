// Adds a long press to a plain toolkit button (the tab buttons): a hold of more than the threshold raises
// onLongPress once; the toolkit's click still follows when the finger is lifted over the button.
#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace Tremvoll::Kestrune::UI::Controls {

class ButtonLongPress : public Engine::Component,
                        public Engine::PointerDownHandler,
                        public Engine::PointerUpHandler,
                        public Engine::PointerExitHandler {
  public:
    float durationThreshold = 1.0f;
    Engine::UiEvent<> onLongPress;

    void OnPointerDown(const Engine::PointerEvent&) override {
        timePressStarted_ = Time().TimeSinceStart;
        isPointerDown_ = true;
        longPressTriggered_ = false;
    }
    void OnPointerUp(const Engine::PointerEvent&) override { isPointerDown_ = false; }
    void OnPointerExit(const Engine::PointerEvent&) override { isPointerDown_ = false; }

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ButtonLongPress>(*this); }
    void OnFrame() override {
        if (!isPointerDown_ || longPressTriggered_) return;
        if (Time().TimeSinceStart - timePressStarted_ > durationThreshold) {
            longPressTriggered_ = true;
            onLongPress.Invoke();
        }
    }

  private:
    bool isPointerDown_ = false;
    bool longPressTriggered_ = false;
    double timePressStarted_ = 0.0;
};

}  // namespace Tremvoll::Kestrune::UI::Controls
