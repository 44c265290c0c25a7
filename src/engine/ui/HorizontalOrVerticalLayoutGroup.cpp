/*
 * Measures a row or column of children and then places them, one axis per call. The measuring
 * calls total the children's minimum, preferred and flexible sizes into the base class, and the
 * placing calls read those totals back, so an axis must be measured before it is placed. Along the
 * stacking axis sizes add up; across it the largest child decides. The horizontal measure also
 * collects the child list that the other three calls use.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Tremvoll::Kestrune::Engine {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Refills the child list, so it has to run before anything here reads RectChildren().
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, IsVertical());
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, IsVertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, IsVertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, IsVertical());
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectElement& child,
                                                                                     int axis) const {
    const bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    ChildSizes s{};
    if (control) {
        s.Min = LayoutUtility::MinSize(child.Object(), axis);
        s.Preferred = LayoutUtility::PreferredSize(child.Object(), axis);
        s.Flexible = LayoutUtility::FlexibleSize(child.Object(), axis);
    } else {
        // An uncontrolled child counts with its present size as both minimum and preferred, so the
        // group plans around it.
        s.Min = s.Preferred = child.Size()[axis];
        s.Flexible = 0.0f;
    }
    if (expand) s.Flexible = std::max(s.Flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = Padding.Along(axis);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: axis 0 of a column or axis 1 of a
    // row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (const RectElement* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        if (alongOtherAxis) {
            totalMin = std::max(s.Min + padding, totalMin);
            totalPreferred = std::max(s.Preferred + padding, totalPreferred);
            totalFlexible = std::max(s.Flexible, totalFlexible);
        } else {
            totalMin += s.Min + Spacing;
            totalPreferred += s.Preferred + Spacing;
            totalFlexible += s.Flexible;
        }
    }
    // Each child added one Spacing, but n children have n - 1 gaps: sizes 10 and 20 with spacing 5
    // and no padding total 35, not 40.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= Spacing;
        totalPreferred -= Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = OwnRect().Size()[axis];
    const bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    // Copied so that reversing leaves the shared list in its order for later passes.
    std::vector<RectElement*> children = RectChildren();
    if (ReverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        const float inner = size - Padding.Along(axis);
        for (RectElement* child : children) {
            const ChildSizes s = SizesOf(*child, axis);
            // A child fills the inner space but stays at or above its minimum, and stops at its
            // preferred size unless it is flexible: inner 100, minimum 20, preferred 60 gives 60,
            // or 100 when flexible. The inner max keeps the clamp's upper bound from dropping
            // below its lower one.
            const float required =
                std::clamp(inner, s.Min, std::max(s.Min, s.Flexible > 0 ? size : s.Preferred));
            const float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->Size()[axis]) * alignment);
        }
        return;
    }

    float position = Padding.Start(axis);
    float flexibleMultiplier = 0.0f;
    // Surplus goes to flexible children by weight: 60 over weights 1 and 2 makes the multiplier
    // 20, so they grow by 20 and 40. With no flexible child it shifts the start instead; padding
    // is taken off there because StartOffset adds it again.
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            position = StartOffset(axis, TotalPreferred(axis) - Padding.Along(axis));
        else if (TotalFlexible(axis) > 0)
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // Between the two totals, children grow by one common fraction: totals 100 and 200 in a size
    // of 150 give 0.5. Equal totals are skipped to avoid dividing by zero.
    float minToPreferred = 0.0f;
    if (TotalMin(axis) != TotalPreferred(axis))
        minToPreferred =
            std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    for (RectElement* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        const float childSize =
            s.Min + (s.Preferred - s.Min) * minToPreferred + s.Flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, position, childSize);
        else
            SetChildAlongAxis(*child, axis, position + (childSize - child->Size()[axis]) * alignment);
        position += childSize + Spacing;
    }
}

}  // namespace Tremvoll::Kestrune::Engine
