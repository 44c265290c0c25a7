// The base of layout groups: it reports sizes for its object from its children and places the children.
// Children are the active direct children with a rectangle that do not ignore layout.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectElement.h"
#include "engine/ui/TextAnchor.h"

namespace Tremvoll::Kestrune::Engine {

struct RectOffset {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    float Along(int axis) const { return axis == 0 ? Left + Right : Top + Bottom; }
    float Start(int axis) const { return axis == 0 ? Left : Top; }
};

class LayoutGroup : public Component, public LayoutSource, public LayoutController, public RectSizeListener {
  public:
    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    // Collects the children; groups that override it call it first.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    void OnRectSizeChanged() override { MarkForRebuild(); }
    void MarkForRebuild();

  protected:
    LayoutGroup() = default;
    // A copy collects its own children at its first pass.
    LayoutGroup(const LayoutGroup& other)
        : Component(other), Padding(other.Padding), ChildAlignment(other.ChildAlignment) {}

    RectElement& OwnRect() const;
    const std::vector<RectElement*>& RectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return totalMin_[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible_[axis]; }
    // Where content of that size (padding not included) starts on the axis under the child alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const { return Engine::AlignmentOnAxis(ChildAlignment, axis); }
    // From the start edge (left or top) of this group, keeping the child's size or setting it.
    static void SetChildAlongAxis(RectElement& child, int axis, float position);
    static void SetChildAlongAxis(RectElement& child, int axis, float position, float size);

    void OnEnabled() override { MarkForRebuild(); }
    void OnDisabled() override { MarkForRebuild(); }
    void OnChildrenChanged() override { MarkForRebuild(); }

  private:
    std::vector<RectElement*> children_;
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace Tremvoll::Kestrune::Engine
