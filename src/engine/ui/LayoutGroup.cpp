/*
 * Holds what layout groups share: the collected children, the totals per axis and the arithmetic
 * that places a child. The horizontal measuring pass fills the child list, derived groups store
 * their totals through SetLayoutInputForAxis, and placing reads both. Changes queue a rebuild
 * instead of laying out at once.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace Tremvoll::Kestrune::Engine {

RectElement& LayoutGroup::OwnRect() const {
    RectElement* rect = Object().GetComponent<RectElement>();
    // Adds a missing rectangle, so callers can rely on the reference.
    if (!rect) rect = &Object().AddComponent<RectElement>();
    return *rect;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    const SceneObject& o = Object();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        const SceneObject& child = o.Child(i);
        if (!child.ActiveInHierarchy() || child.IsMarkedForDestruction() ||
            LayoutUtility::IgnoresLayout(child))
            continue;
        if (RectElement* rect = child.GetComponent<RectElement>()) children_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + Padding.Along(axis);
    // Size 200, padding 10 on both sides and content 100 leave 80; an alignment of 0.5 starts at
    // 10 + 40 = 50. Content that is too large makes the surplus negative.
    const float surplus = OwnRect().Size()[axis] - required;
    return Padding.Start(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectElement& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectElement& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::MarkForRebuild() {
    if (IsCreated()) LayoutRebuilder::MarkLayoutForRebuild(OwnRect());
}

}  // namespace Tremvoll::Kestrune::Engine
