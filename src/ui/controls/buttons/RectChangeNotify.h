// On a screen element that the guide may point at: tells when the element's rectangle may have moved
// (shown, resized, put under another parent), so that the focus veil lays itself out again.
#pragma once

#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/UiEvent.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class RectChangeNotify final : public Engine::Component, public Engine::RectSizeListener {
  public:
    Engine::UiEvent<RectChangeNotify&> RectChanged;
    // What the element is, for whoever looks for it on a screen that rebuilds its elements.
    std::string Key;

    // Marks the object's element under the key.
    static RectChangeNotify& Tag(Engine::SceneObject& object, std::string key) {
        RectChangeNotify* notify = object.GetComponent<RectChangeNotify>();
        if (!notify) notify = &object.AddComponent<RectChangeNotify>();
        notify->Key = std::move(key);
        return *notify;
    }

    void OnRectSizeChanged() override { RectChanged.Invoke(*this); }

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RectChangeNotify>(*this); }
    void OnEnabled() override { RectChanged.Invoke(*this); }
    void OnParentChanged() override { RectChanged.Invoke(*this); }
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
