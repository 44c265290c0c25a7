// The layout protocol. A layout pass over a subtree runs, in this order: the horizontal input pass (children
// before parents), the horizontal placement pass (parents before children), then the same two for the
// vertical axis, so that wrapped text is measured at its final width.
#pragma once

namespace Tremvoll::Kestrune::Engine {

// Reports the sizes a component wants for its object; negative values mean "no opinion".
class LayoutSource {
  public:
    virtual ~LayoutSource() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    // Among the sources on one object, the highest priority with an opinion decides each value.
    virtual int LayoutPriority() const { return 0; }
};

// Places and sizes rectangles (its children's, or its own).
class LayoutController {
  public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace Tremvoll::Kestrune::Engine
