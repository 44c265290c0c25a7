// Arranges the children in a row or a column with padding, spacing and alignment; it can size the children
// from what they report, stretch them over the free space, and place them last to first.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Tremvoll::Kestrune::Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float Spacing = 0.0f;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;
    bool ReverseArrangement = false;

    virtual bool IsVertical() const = 0;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    struct ChildSizes {
        float Min, Preferred, Flexible;
    };
    ChildSizes SizesOf(const RectElement& child, int axis) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    bool IsVertical() const override { return false; }

  protected:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<HorizontalLayoutGroup>(*this);
    }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    bool IsVertical() const override { return true; }

  protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

}  // namespace Tremvoll::Kestrune::Engine
