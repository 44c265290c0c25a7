// The guide's overlay: everything but the focused elements is darkened and, when asked, made untouchable;
// an arrow points at the focus and a hint panel shows the step's texts with continue and skip buttons.
// The guide pushes its state through the properties; the veil lays itself out once after a frame in
// which anything changed. Its canvas has screen pixels as world units, origin at the bottom left.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceSlot.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::Engine {
class Button;
class TextLabel;
}  // namespace Tremvoll::Kestrune::Engine

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

class RectChangeNotify;
class TextButton;

// A rectangle on the screen in pixels from the lower left.
struct ScreenRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    float Right() const { return X + Width; }
    float Top() const { return Y + Height; }
    // Empty when both its width and its height are 0.
    bool IsEmpty() const { return Width == 0 && Height == 0; }
    // Unless one lies wholly beside, above or below the other: touching edges intersect.
    bool Intersects(const ScreenRect& o) const {
        return !(Right() < o.X || o.Right() < X || Top() < o.Y || o.Top() < Y);
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct PixelOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// What the veil's hint buttons call: the guide installs itself here.
class GuideHintListener {
  public:
    virtual ~GuideHintListener() = default;
    virtual void HandleGuideHintContinueButtonClick() {}
    virtual void HandleGuideHintSkipButtonClick() {}
    static GuideHintListener& Instance() { return ServiceSlot<GuideHintListener>::Get(); }
    static void Install(GuideHintListener* guide) { ServiceSlot<GuideHintListener>::Install(guide); }
};

class FocusVeil final : public Engine::Component {
  public:
    enum class Direction { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    PixelOffset Padding;
    float ArrowDistance = 20.0f;
    float ArrowSize = 56.0f;

    Engine::Handle<Engine::RectElement> LeftVeil, RightVeil, TopVeil, BottomVeil, Center;
    Engine::Handle<Engine::RectElement> LeftBlocker, RightBlocker, TopBlocker, BottomBlocker;
    Engine::Handle<Engine::RectElement> ArrowPanel, ArrowTransform;
    Engine::Handle<Engine::SceneObject> HintPanel;
    Engine::Handle<Engine::RectElement> HintTransform;
    Engine::Handle<Engine::TextLabel> HintText, InstructionText;
    Engine::Handle<Engine::SceneObject> HintButton, SkipButton;
    Engine::Handle<Engine::TextLabel> HintButtonText, SkipButtonText;

    // The veil in the game's look on its own canvas above the screens (sort order 50), hidden; the guide
    // shows it. The hint buttons call the installed GuideHintListener.
    static FocusVeil& Build(Engine::World& world);

    // The same list object again changes nothing; a new one moves the change handlers to its elements.
    using ElementList = std::shared_ptr<const std::vector<Engine::Handle<RectChangeNotify>>>;
    const ElementList& FocusedElements() const { return focusedElements_; }
    void SetFocusedElements(ElementList elements);

    // Each marks the veil for a new layout only when the value changed.
    bool ShowArrow() const { return showArrow_; }
    void SetShowArrow(bool v) { Set(showArrow_, v); }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { Set(showHint_, v); }
    bool ShowHintButton() const { return showHintButton_; }
    void SetShowHintButton(bool v) { Set(showHintButton_, v); }
    bool ShowSkipButton() const { return showSkipButton_; }
    void SetShowSkipButton(bool v) { Set(showSkipButton_, v); }
    bool Darken() const { return darken_; }
    void SetDarken(bool v) { Set(darken_, v); }
    bool Block() const { return block_; }
    void SetBlock(bool v) { Set(block_, v); }
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string v) { Set(hint_, std::move(v)); }
    const std::string& Instruction() const { return instruction_; }
    void SetInstruction(std::string v) { Set(instruction_, std::move(v)); }
    const std::string& HintButtonLabel() const { return hintButtonLabel_; }
    void SetHintButtonLabel(std::string v) { Set(hintButtonLabel_, std::move(v)); }
    const std::string& SkipButtonLabel() const { return skipButtonLabel_; }
    void SetSkipButtonLabel(std::string v) { Set(skipButtonLabel_, std::move(v)); }

    bool IsDirty() const { return isDirty_; }
    void MarkDirty() { isDirty_ = true; }
    // The layout pass: brings the canvases up to date, then places pieces, arrow and hint.
    void UpdateUi();

    // The union of the elements' rectangles in screen pixels; (0, 0, 0, 0) for none.
    static ScreenRect GetAbsoluteRect(const std::vector<Engine::Handle<RectChangeNotify>>& elements);

  protected:
    void OnCreated() override;
    void OnAfterFrame() override;

  private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        isDirty_ = true;
    }
    void ApplyAbsoluteRect(Engine::RectElement& piece, const ScreenRect& r, const PixelOffset& p, Direction d) const;
    void ApplyAbsoluteRectInner(Engine::RectElement& piece, const ScreenRect& r, const PixelOffset& p) const;
    void ApplyAbsoluteRectArrow(Engine::RectElement& box, const ScreenRect& r, const PixelOffset& p) const;
    void ApplyAbsoluteRectHint(Engine::RectElement& hint, const ScreenRect& r) const;
    glm::vec2 ScreenPixels() const;
    // The rectangle's corners in the piece's own space once it is reset to its parent's lower left.
    std::array<float, 4> Corners(Engine::RectElement& piece, const ScreenRect& r, const PixelOffset& p) const;

    ElementList focusedElements_;
    // Handlers on the elements of the current list listen while this holds true.
    std::shared_ptr<bool> listening_;
    bool showArrow_ = true, showHint_ = false, showHintButton_ = false, showSkipButton_ = false;
    bool darken_ = false, block_ = false;
    std::string hint_, instruction_, hintButtonLabel_, skipButtonLabel_;
    bool isDirty_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
