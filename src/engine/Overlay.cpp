/*
 * Enters rectangles and texts in their own live lists while enabled; Renderer::DrawOverlay gathers
 * both lists each frame and sorts them by order.
 */
#include "engine/OverlayRect.h"
#include "engine/OverlayText.h"
#include "engine/World.h"

namespace Tremvoll::Kestrune::Engine {

void OverlayRect::OnEnabled() {
    OwnerWorld().Live<OverlayRect>().Add(this);
}
void OverlayRect::OnDisabled() {
    OwnerWorld().Live<OverlayRect>().Remove(this);
}
void OverlayText::OnEnabled() {
    OwnerWorld().Live<OverlayText>().Add(this);
}
void OverlayText::OnDisabled() {
    OwnerWorld().Live<OverlayText>().Remove(this);
}

}  // namespace Tremvoll::Kestrune::Engine
