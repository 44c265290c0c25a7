/*
 * Queues a layout rebuild whenever the element is enabled or disabled, since its sizes then start
 * or stop counting; without a rectangle nothing is queued.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::Engine {

void LayoutElement::OnEnabled() {
    if (RectElement* rect = Object().GetComponent<RectElement>())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::OnDisabled() {
    if (RectElement* rect = Object().GetComponent<RectElement>())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace Tremvoll::Kestrune::Engine
