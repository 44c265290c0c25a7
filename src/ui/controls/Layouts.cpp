/*
 * Measures and places children for the four layout groups. BasicLayoutGroup does everything in one
 * Arrange call, while the stacks first measure their content, may resize themselves to it, and
 * then place the children in separate horizontal and vertical passes. Both stacks treat a
 * preferred size of 0 along the stack as "use the current size", and measuring and placing must
 * agree on that or the content would not end where the group does. DynamicLayoutGroup only picks
 * direction and order from the canvas size and leaves the placing to its base class.
 */
#include "ui/controls/Layouts.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"

namespace Tremvoll::Kestrune::UI::Controls {

using Engine::LayoutUtility;
using Engine::RectElement;

bool IsLandscape(glm::vec2 screenPixels) { return screenPixels.x > screenPixels.y; }

namespace {
float Preferred(const RectElement& child, int axis) {
    return LayoutUtility::PreferredSize(child.Object(), axis);
}
// Centred in the inner space, or at the start padding when it does not fit.
float Centred(float start, float inner, float size) { return inner <= size ? start : start + (inner - size) / 2; }
}  // namespace

// BasicLayoutGroup

void BasicLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Arrange();
}

void BasicLayoutGroup::OnChildrenChanged() {
    LayoutGroup::OnChildrenChanged();
    // Changes that arrive before the component is created are not arranged here.
    if (IsCreated()) Arrange();
}

void BasicLayoutGroup::OnParentChanged() {
    LayoutGroup::OnParentChanged();
    if (IsCreated()) Arrange();
}

void BasicLayoutGroup::Arrange() {
    const glm::vec2 size = OwnRect().Size();
    const float w = size.x - Padding.Along(0), h = size.y - Padding.Along(1);
    RectElement* reference = Reference.Get();
    auto place = [&](RectElement& child, float d, float e) {
        SetChildAlongAxis(child, 0, Centred(Padding.Left, w, d), d);
        SetChildAlongAxis(child, 1, Centred(Padding.Top, h, e), e);
    };
    // The reference goes first because the loop below reads its size, which must already be the
    // new one. It takes the inner width, capped if asked, and its own preferred height.
    if (reference) place(*reference, UseMaxChildWidth ? std::min(w, MaxChildWidth) : w, Preferred(*reference, 1));
    for (RectElement* child : RectChildren()) {
        if (child == reference) continue;
        float d = w, e = h;
        if (UseReference && reference) {
            d = reference->Size().x;
            e = reference->Size().y;
        }
        // The cap holds for a width taken from the reference too; the height is left alone.
        if (UseMaxChildWidth) d = std::min(d, MaxChildWidth);
        place(*child, d, e);
    }
}

// StackLayout

std::vector<RectElement*> StackLayout::Ordered() const {
    std::vector<RectElement*> children = RectChildren();
    if (reversed_) std::reverse(children.begin(), children.end());
    return children;
}

void StackLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Measure(0);
}

void StackLayout::CalculateLayoutInputVertical() { Measure(1); }

void StackLayout::Measure(int axis) {
    // Without auto size the group reports nothing here and keeps its own length.
    if (!autoSize_) return;
    const int main = alignment_ == StackLayoutAlignment::Horizontal ? 0 : 1;
    RectElement& own = OwnRect();
    if (axis == main) {
        float total = Padding.Start(axis);
        // The plain child list is enough, since reversing the order does not change the sum.
        for (RectElement* child : RectChildren()) {
            const float p = Preferred(*child, axis);
            total += (p != 0 ? p : child->Size()[axis]) + spacing_;
        }
        // Every child added a spacing after itself, so the last one is taken back before the end
        // padding is added. With padding 10 at both ends, spacing 5 and children of 30 and 40: 10
        // + 35 + 45 - 5 + 10 = 95.
        total += -spacing_ + (Padding.Along(axis) - Padding.Start(axis));
        SetLayoutInputForAxis(total, total, 0, axis);
        // Both anchors are brought together so that the group's length comes from its content and
        // not from a stretch across its parent.
        own.AnchorMax[axis] = own.AnchorMin[axis];
        own.SetSizeWithCurrentAnchors(axis, total);
        return;
    }
    // Across the stack the group is not resized: it reports its largest child when children keep
    // their size, otherwise the size it already has.
    if (keepSize_) {
        float largest = 0;
        for (RectElement* child : RectChildren()) largest = std::max(largest, Preferred(*child, axis));
        SetLayoutInputForAxis(largest, largest, 0, axis);
    } else {
        const float current = own.Size()[axis];
        SetLayoutInputForAxis(current, current, 0, axis);
    }
}

void StackLayout::Place(int axis) {
    const int main = alignment_ == StackLayoutAlignment::Horizontal ? 0 : 1;
    if (axis == main) {
        float position = Padding.Start(axis);
        for (RectElement* child : Ordered()) {
            const float p = Preferred(*child, axis);
            if (p != 0) {
                SetChildAlongAxis(*child, axis, position, p);
                position += p + spacing_;
            } else {
                // Only the position is set, so the child keeps the size that the next line steps
                // over.
                SetChildAlongAxis(*child, axis, position);
                position += child->Size()[axis] + spacing_;
            }
        }
        return;
    }
    const float inner = OwnRect().Size()[axis] - Padding.Along(axis);
    for (RectElement* child : Ordered()) {
        // With KeepSize the child is only moved to the start padding; otherwise it also gets the
        // whole inner size.
        if (keepSize_)
            SetChildAlongAxis(*child, axis, Padding.Start(axis));
        else
            SetChildAlongAxis(*child, axis, Padding.Start(axis), inner);
    }
}

// DialogStackLayout

std::vector<RectElement*> DialogStackLayout::Ordered() const {
    std::vector<RectElement*> children = RectChildren();
    if (reversed_) std::reverse(children.begin(), children.end());
    return children;
}

float DialogStackLayout::InnerWidth() const { return OwnRect().Size().x - Padding.Along(0); }

void DialogStackLayout::GiveInnerWidth(RectElement& child) const {
    child.SetSizeWithCurrentAnchors(0, InnerWidth());
}

void DialogStackLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const float width = OwnRect().Size().x;
    // The current width is reported as both minimum and preferred, so the content affects the
    // column's height but never the width it asks for.
    SetLayoutInputForAxis(width, width, 0, 0);
}

void DialogStackLayout::CalculateLayoutInputVertical() {
    float total = Padding.Top;
    for (RectElement* child : Ordered()) {
        // Must come before the height is read, because wrapped text is only as high as its width
        // makes it.
        GiveInnerWidth(*child);
        const float p = Preferred(*child, 1);
        total += (p != 0 ? p : child->Size().y) + spacing_;
    }
    total += -spacing_ + Padding.Bottom;
    SetLayoutInputForAxis(total, total, 0, 1);
    RectElement& own = OwnRect();
    own.AnchorMax.y = own.AnchorMin.y;
    own.SetSizeWithCurrentAnchors(1, total);
}

void DialogStackLayout::SetLayoutHorizontal() {
    const float inner = InnerWidth();
    for (RectElement* child : Ordered()) {
        GiveInnerWidth(*child);
        SetChildAlongAxis(*child, 0, Padding.Left, expandChildren_ ? inner : Preferred(*child, 0));
    }
}

void DialogStackLayout::SetLayoutVertical() {
    float position = Padding.Top;
    for (RectElement* child : Ordered()) {
        GiveInnerWidth(*child);
        const float p = Preferred(*child, 1);
        if (p != 0) {
            SetChildAlongAxis(*child, 1, position, p);
            position += p + spacing_;
        } else {
            SetChildAlongAxis(*child, 1, position);
            position += child->Size().y + spacing_;
        }
    }
}

// DynamicLayoutGroup

glm::vec2 DynamicLayoutGroup::ScreenPixels() const {
    const Engine::Canvas* canvas = nullptr;
    if (auto* rect = Object().GetComponent<RectElement>()) canvas = rect->OwnerCanvas();
    // Without a canvas the size is 0 by 0, which is not wider than high and so counts as portrait.
    return canvas ? canvas->ScreenSize() : glm::vec2(0.0f);
}

// None matches neither orientation, so callers deal with it themselves: for verticalWhen it means
// a column, for reverseArrangementWhen no reversal.
bool DynamicLayoutGroup::Matches(ScreenOrientation when) const {
    const bool landscape = IsLandscape(ScreenPixels());
    return (when == ScreenOrientation::Landscape && landscape) || (when == ScreenOrientation::Portrait && !landscape);
}

bool DynamicLayoutGroup::IsVertical() const {
    if (verticalWhen == ScreenOrientation::None) return true;
    return Matches(verticalWhen);
}

void DynamicLayoutGroup::SetLayoutHorizontal() {
    // Worked out before the base class places anything, and again in the vertical pass, so neither
    // pass relies on a flag left from an earlier screen size.
    ReverseArrangement = reverseArrangementWhen != ScreenOrientation::None && Matches(reverseArrangementWhen);
    HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal();
}

void DynamicLayoutGroup::SetLayoutVertical() {
    ReverseArrangement = reverseArrangementWhen != ScreenOrientation::None && Matches(reverseArrangementWhen);
    HorizontalOrVerticalLayoutGroup::SetLayoutVertical();
}

}  // namespace Tremvoll::Kestrune::UI::Controls
