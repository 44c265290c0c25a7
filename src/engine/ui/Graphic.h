// The base of everything a canvas draws: a colour, a hit target switch, and the quads of its rectangle.
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/UiDrawList.h"

namespace Tremvoll::Kestrune::Engine {

// Collects a graphic's quads in its local space; the canvas turns them to the screen.
class UiQuadSink {
  public:
    virtual ~UiQuadSink() = default;
    virtual void Add(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color,
                     const UiTexture& texture) = 0;
};

class Graphic : public Component {
  public:
    glm::vec4 Color{1.0f};
    // Takes pointer input when set, even when fully transparent: a transparent blocker.
    bool RaycastTarget = true;
    // Multiplies the colour; selectable controls show their state through it.
    glm::vec4 Tint{1.0f};

    RectElement* Rect() const;
    virtual void Populate(UiQuadSink& sink) const = 0;
    // Local point inside what counts as the graphic for pointer input.
    virtual bool HitTest(glm::vec2 localPoint) const;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    glm::vec4 DrawColor() const { return Color * Tint; }
};

}  // namespace Tremvoll::Kestrune::Engine
