// The placement of an interface element inside its parent's rectangle: anchors, pivot, position and size.
// Coordinates grow to the right and upwards, as on the canvas, whose units are screen pixels.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "engine/Component.h"

namespace Tremvoll::Kestrune::Engine {

class Canvas;

// A rectangle from its lower left corner.
struct UiRect {
    glm::vec2 Position{0.0f};
    glm::vec2 Size{0.0f};
    glm::vec2 Min() const { return Position; }
    glm::vec2 Max() const { return Position + Size; }
    bool Contains(glm::vec2 p) const {
        return p.x >= Min().x && p.y >= Min().y && p.x <= Max().x && p.y <= Max().y;
    }
};

enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// Told when the rectangle of their object changed size (at the next canvas update).
class RectSizeListener {
  public:
    virtual ~RectSizeListener() = default;
    virtual void OnRectSizeChanged() = 0;
};

class RectElement final : public Component {
  public:
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f};

    // The parent's rectangle element, if the parent has one.
    RectElement* ParentRect() const;
    // In local space: the pivot is the origin.
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().Size; }
    // Where the pivot sits in the parent's local space.
    glm::vec2 PivotInParent() const;
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    // Lower left, upper left, upper right, lower right; in screen pixels (upwards) on an overlay canvas.
    std::array<glm::vec3, 4> WorldCorners() const;
    // A point in pixels from the top left of the screen, in this element's local space; none when the
    // element has no canvas or is seen edge on.
    std::optional<glm::vec2> ScreenPointToLocal(glm::vec2 screenPoint) const;
    Canvas* OwnerCanvas() const;

    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors the element to that edge of the parent, inset from it, with that size along the edge's axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Fills the parent: anchors at the corners, no size delta, no offset.
    void Stretch();

    // Writes the pivot position into the object's local position, and reports a changed size.
    void Sync();

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectElement>(*this); }

  private:
    glm::vec2 reportedSize_{-1.0f};
};

}  // namespace Tremvoll::Kestrune::Engine
