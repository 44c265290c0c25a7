// The game's own layout groups besides the toolkit's rows and columns: a centring overlay, a stack that
// sizes itself to its content, a column for dialog content, and a row-or-column that follows the screen.
#pragma once

#include "engine/CloneMap.h"
#include "engine/Handle.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"

namespace Tremvoll::Kestrune::UI::Controls {

enum class ScreenOrientation { Landscape = 0, Portrait = 1, None = 2 };
enum class StackLayoutAlignment { Horizontal = 0, Vertical = 1 };
enum class AlignChildren { Start = 0, End = 1, Center = 2 };

// Landscape exactly when wider than high: a square screen counts as portrait.
bool IsLandscape(glm::vec2 screenPixels);

// Centres every child over the group, at most MaxChildWidth wide; with a reference child the others take
// its size. All its work happens in the horizontal input pass.
class BasicLayoutGroup final : public Engine::LayoutGroup {
  public:
    bool UseMaxChildWidth = false;
    float MaxChildWidth = 0.0f;
    bool UseReference = false;
    Engine::Handle<Engine::RectElement> Reference;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

  protected:
    void OnChildrenChanged() override;
    void OnParentChanged() override;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<BasicLayoutGroup>(*this); }
    void RemapReferences(const Engine::CloneMap& map) override { Reference = map.Map(Reference); }

  private:
    void Arrange();
};

// Children one after another along an axis. With AutoSize the group measures them and takes that length
// itself; with KeepSize children keep their cross size, otherwise they are stretched across the group.
class StackLayout final : public Engine::LayoutGroup {
  public:
    StackLayoutAlignment Alignment() const { return alignment_; }
    void SetAlignment(StackLayoutAlignment v) { Set(alignment_, v); }
    float Spacing() const { return spacing_; }
    void SetSpacing(float v) { Set(spacing_, v); }
    bool Reversed() const { return reversed_; }
    void SetReversed(bool v) { Set(reversed_, v); }
    bool KeepSize() const { return keepSize_; }
    void SetKeepSize(bool v) { Set(keepSize_, v); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) { Set(autoSize_, v); }
    // Kept and marks the layout, but the placement does not use it.
    AlignChildren ChildrenAlignment() const { return childrenAlignment_; }
    void SetChildrenAlignment(AlignChildren v) { Set(childrenAlignment_, v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StackLayout>(*this); }

  private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        MarkForRebuild();
    }
    void Measure(int axis);
    void Place(int axis);
    std::vector<Engine::RectElement*> Ordered() const;

    StackLayoutAlignment alignment_ = StackLayoutAlignment::Horizontal;
    float spacing_ = 0.0f;
    bool reversed_ = false;
    bool keepSize_ = false;
    bool autoSize_ = true;
    AlignChildren childrenAlignment_ = AlignChildren::Start;
};

// A column whose children are as wide as its inner width before their heights are measured, so that
// wrapped text knows its height; the column takes the height of its content.
class DialogStackLayout final : public Engine::LayoutGroup {
  public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float v) { Set(spacing_, v); }
    bool Reversed() const { return reversed_; }
    void SetReversed(bool v) { Set(reversed_, v); }
    bool ExpandChildren() const { return expandChildren_; }
    void SetExpandChildren(bool v) { Set(expandChildren_, v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DialogStackLayout>(*this); }

  private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        MarkForRebuild();
    }
    std::vector<Engine::RectElement*> Ordered() const;
    float InnerWidth() const;
    void GiveInnerWidth(Engine::RectElement& child) const;

    float spacing_ = 0.0f;
    bool reversed_ = false;
    bool expandChildren_ = false;
};

// The toolkit's row or column, turned into a column (and reversed) by the screen's orientation at every
// layout pass, so a turn of the device rearranges it at the next rebuild.
class DynamicLayoutGroup final : public Engine::HorizontalOrVerticalLayoutGroup {
  public:
    ScreenOrientation verticalWhen = ScreenOrientation::Portrait;
    ScreenOrientation reverseArrangementWhen = ScreenOrientation::None;

    // Always a column when verticalWhen is None.
    bool IsVertical() const override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  protected:
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<DynamicLayoutGroup>(*this);
    }

  private:
    bool Matches(ScreenOrientation when) const;
    glm::vec2 ScreenPixels() const;
};

}  // namespace Tremvoll::Kestrune::UI::Controls
