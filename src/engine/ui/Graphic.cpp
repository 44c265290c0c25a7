/*
 * Looks up the rectangle on the graphic's own object and tests pointer hits against it; without
 * one, nothing hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"

namespace Tremvoll::Kestrune::Engine {

RectElement* Graphic::Rect() const {
    return Object().GetComponent<RectElement>();
}

bool Graphic::HitTest(glm::vec2 localPoint) const {
    const RectElement* rect = Rect();
    return rect && rect->Rect().Contains(localPoint);
}

}  // namespace Tremvoll::Kestrune::Engine
