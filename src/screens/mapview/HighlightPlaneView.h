// The plane under a tile that marks it normal, safe or in danger. A new plane grows in after a delay that
// grows with the distance from the reference tile; the old one is hidden at once, or shrinks away when
// nothing replaces it.
#pragma once

#include <array>
#include <memory>

#include "board/HighlightPlane.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::MapView {

class HighlightPlaneView final : public Engine::Component, public Logic::HighlightPlane {
  public:
    static constexpr float StepDelay = 0.04f;
    static constexpr float AppearDuration = 0.2f;

    // Finds the children Normal, Safe and Danger.
    void Bind();
    void Show(Logic::HighlightType type, int distance) override;
    void HideCurrent();

    Logic::HighlightType Current() const { return current_; }
    int TweenId() const { return tweenId_; }
    Engine::SceneObject* PlaneOf(Logic::HighlightType type) const;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<HighlightPlaneView>(); }

  private:
    void CompleteTween();

    std::array<Engine::Handle<Engine::SceneObject>, 3> planes_;
    Logic::HighlightType current_ = Logic::HighlightType::None;
    int tweenId_ = -1;
};

}  // namespace Tremvoll::Kestrune::MapView
