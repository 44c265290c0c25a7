// Shows a part of a larger content inside a viewport: dragged by the pointer or scrolled by the wheel, and
// kept so that the content never leaves an edge of the viewport uncovered.
#pragma once

#include <glm/glm.hpp>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::Engine {

class ScrollView final : public Component, public DragHandler, public ScrollHandler {
  public:
    Handle<RectElement> Content;   // a child of the viewport
    Handle<RectElement> Viewport;  // with a clipping mask
    bool Horizontal = false;
    bool Vertical = true;
    float ScrollSensitivity = 30.0f;  // canvas units per wheel step

    // 0 at the left or bottom end of the content, 1 at the right or top end.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    // Moves the content back inside the viewport's edges.
    void Clamp();

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollView>(*this); }
    void RemapReferences(const CloneMap& map) override {
        Content = map.Map(Content);
        Viewport = map.Map(Viewport);
    }
    void OnFrame() override { Clamp(); }

  private:
    // The content's lower left and upper right in the viewport's local space.
    bool Bounds(glm::vec2& contentMin, glm::vec2& contentMax, glm::vec2& viewMin, glm::vec2& viewMax) const;
    float CanvasScale() const;

    glm::vec2 dragStart_{0.0f};
};

}  // namespace Tremvoll::Kestrune::Engine
