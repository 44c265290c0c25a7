/*
 * Frames the bounding rectangle of the focused elements with dark veils, input blockers, an arrow
 * and a hint panel. New targets and changes of their rectangles only mark the veil dirty;
 * OnAfterFrame then runs a single UpdateUi, which measures the targets and places the pieces.
 * Rectangles are measured in screen pixels from the bottom left, and Corners turns them into local
 * coordinates for veils, blockers and arrow box. Corners also resets the piece, so anchors, pivot
 * and size must be set after it. Build creates the object tree and connects its handles.
 */
#include "ui/controls/buttons/FocusVeil.h"

#include <algorithm>
#include <cctype>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/UiColors.h"
#include "ui/controls/buttons/GuideHint.h"
#include "ui/controls/buttons/RectChangeNotify.h"
#include "ui/controls/buttons/TextButton.h"
#include "ui/look/UiLook.h"
#include "ui/look/UiSprites.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

using Engine::RectElement;

namespace {

// An empty text counts as blank too. The unsigned char parameter matters: std::isspace is
// undefined for the negative values that UTF-8 bytes can have as plain char.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// With both anchors on the parent's lower left corner, SizeDelta is the plain size and
// AnchoredPosition the plain offset from that corner.
void Reset(RectElement& piece) {
    piece.Pivot = piece.AnchorMin = piece.AnchorMax = piece.AnchoredPosition = piece.SizeDelta = glm::vec2(0.0f);
}

void Show(Engine::Handle<RectElement>& piece, bool shown) {
    if (piece) piece->Object().SetActive(shown);
}

}  // namespace

void FocusVeil::OnCreated() { focusedElements_.reset(); }

void FocusVeil::OnAfterFrame() {
    if (!isDirty_) return;
    UpdateUi();
    isDirty_ = false;  // changes raised during the pass wait for the next change
}

void FocusVeil::SetFocusedElements(ElementList elements) {
    if (elements == focusedElements_) return;
    // The old listeners stay attached to their elements; clearing the flag they share silences
    // them all at once. Each batch captures its own flag, so the new one made below does not wake
    // them.
    if (listening_) *listening_ = false;
    focusedElements_ = std::move(elements);
    listening_ = std::make_shared<bool>(true);
    if (focusedElements_) {
        auto self = Engine::HandleOf(*this);
        for (const auto& handle : *focusedElements_)
            if (RectChangeNotify* element = handle.Get())
                element->RectChanged.AddListener([self, token = listening_](RectChangeNotify&) {
                    if (FocusVeil* veil = self.Get(); veil && *token) veil->MarkDirty();
                });
    }
    // Set for an empty or null list as well, so that the veil closes over the old target in the
    // next pass.
    isDirty_ = true;
}

// Joins the elements into one bounding box: spans of 10 to 50 and 100 to 130 across give X 10 and
// width 120. Handles that no longer resolve and objects without a RectElement are skipped.
ScreenRect FocusVeil::GetAbsoluteRect(const std::vector<Engine::Handle<RectChangeNotify>>& elements) {
    if (elements.empty()) return {};
    constexpr float inf = std::numeric_limits<float>::infinity();
    float left = inf, bottom = inf, right = -inf, top = -inf;
    for (const auto& handle : elements) {
        const RectChangeNotify* element = handle.Get();
        const RectElement* rect = element ? element->Object().GetComponent<RectElement>() : nullptr;
        if (!rect) continue;
        const auto corners = rect->WorldCorners();
        const glm::vec2 min(corners[0]), max(corners[2]);
        left = std::min(left, min.x), bottom = std::min(bottom, min.y);
        right = std::max(right, max.x), top = std::max(top, max.y);
    }
    // An untouched infinity means that no element could be measured, and the result is the empty
    // rectangle.
    if (left == inf) return {};
    return {left, bottom, std::abs(right - left), std::abs(top - bottom)};
}

glm::vec2 FocusVeil::ScreenPixels() const {
    const auto* rect = Object().GetComponent<RectElement>();
    const Engine::Canvas* canvas = rect ? rect->OwnerCanvas() : nullptr;
    return canvas ? canvas->ScreenSize() : glm::vec2(0.0f);
}

std::array<float, 4> FocusVeil::Corners(RectElement& piece, const ScreenRect& r, const PixelOffset& p) const {
    // The reset has to come before the conversion, because the local point depends on the piece's
    // own position and pivot. The converted corners then count from the parent's lower left
    // corner.
    Reset(piece);
    // The rectangle counts upwards and the conversion downwards, so y is flipped: with a height of
    // 1080, y 100 becomes 980.
    const float h = ScreenPixels().y;
    // Screen points for the conversion count from the top left.
    const glm::vec2 lower = piece.ScreenPointToLocal({r.X, h - r.Y}).value_or(glm::vec2(r.X, r.Y));
    const glm::vec2 upper = piece.ScreenPointToLocal({r.Right(), h - r.Top()}).value_or(glm::vec2(r.Right(), r.Top()));
    return {lower.x - p.left, lower.y - p.bottom, upper.x + p.right, upper.y + p.top};
}

// Surrounds the padded rectangle with four pieces that do not overlap: left and right fill only
// the height from Y0 to Y1, top and bottom run over the full width. Each reaches 200 units past
// the parent's outer edges.
void FocusVeil::ApplyAbsoluteRect(RectElement& piece, const ScreenRect& r, const PixelOffset& p, Direction d) const {
    const auto [X0, Y0, X1, Y1] = Corners(piece, r, p);
    switch (d) {
        case Direction::Left:
            // Runs from -200 to X0: for X0 = 300 the width is 500.
            piece.AnchoredPosition = {-200, Y0};
            piece.SizeDelta = {X0 + 200, Y1 - Y0};
            return;
        case Direction::Right:
            piece.Pivot = {1, 0};
            // AnchorMin is still zero, so the anchors span the parent's width and SizeDelta is
            // added to it. In a parent 1000 wide with X1 = 700 the width is 1000 + 200 - 700 =
            // 500, from 700 to 1200.
            piece.AnchorMax = {1, 0};
            piece.AnchoredPosition = {200, Y0};
            piece.SizeDelta = {200 - X1, Y1 - Y0};
            return;
        case Direction::Top:
            piece.Pivot = {0, 1};
            // Here the anchors span both axes: in a parent 600 high with Y1 = 400 the height is
            // 600 + 200 - 400 = 400, from 400 up to 800.
            piece.AnchorMax = {1, 1};
            piece.AnchoredPosition = {-200, 200};
            piece.SizeDelta = {400, 200 - Y1};
            return;
        case Direction::Bottom:
            piece.AnchorMax = {1, 0};
            piece.AnchoredPosition = {-200, -200};
            piece.SizeDelta = {400, Y0 + 200};
            return;
    }
}

void FocusVeil::ApplyAbsoluteRectInner(RectElement& piece, const ScreenRect& r, const PixelOffset& p) const {
    const auto [X0, Y0, X1, Y1] = Corners(piece, r, p);
    piece.AnchoredPosition = {X0, Y0};
    piece.SizeDelta = {X1 - X0, Y1 - Y0};
}

void FocusVeil::ApplyAbsoluteRectArrow(RectElement& box, const ScreenRect& r, const PixelOffset& p) const {
    const auto [X0, Y0, X1, Y1] = Corners(box, r, p);
    box.SizeDelta = {ArrowSize, ArrowSize};
    const glm::vec2 screen = ScreenPixels();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    float rotation = 0;
    // A wide screen puts the arrow beside the target, a tall or square one above or below it, in
    // either case on the side with more room. On a screen 1000 wide, a target from 100 to 300 has
    // its middle at 200, left of 500, so the arrow stands to its right.
    if (w > h) {
        const bool leftHalf = r.X + r.Width * 0.5f < static_cast<float>(w / 2);
        box.AnchoredPosition.x = leftHalf ? X1 + ArrowDistance : X0 - ArrowDistance - ArrowSize;
        box.AnchoredPosition.y = Y0 + (Y1 - Y0) * 0.5f - ArrowSize * 0.5f;
        rotation = leftHalf ? 0.0f : 180.0f;
    } else {
        const bool lowerHalf = r.Y + r.Height * 0.5f < static_cast<float>(h / 2);
        box.AnchoredPosition.y = lowerHalf ? Y1 + ArrowDistance : Y0 - ArrowDistance - ArrowSize;
        box.AnchoredPosition.x = X0 + (X1 - X0) * 0.5f - ArrowSize * 0.5f;
        rotation = lowerHalf ? 90.0f : 270.0f;
    }
    // The sprite points left when unturned, so 90 degrees makes it point down at a target below.
    // Only the inner arrow turns; the box keeps its lower left pivot, on which the positions above
    // rely.
    if (auto* arrow = ArrowTransform.Get())
        arrow->Object().SetLocalRotation(glm::angleAxis(glm::radians(rotation), glm::vec3(0, 0, 1)));
}

void FocusVeil::ApplyAbsoluteRectHint(RectElement& hint, const ScreenRect& r) const {
    const glm::vec2 screen = ScreenPixels();
    const float W = screen.x, H = screen.y;
    const float hw = hint.Rect().Size.x;
    // The size is read before the anchors collapse and written back as SizeDelta, which keeps the
    // panel as large as it was.
    const glm::vec2 size = hint.Size();
    hint.AnchorMin = hint.AnchorMax = hint.AnchoredPosition = hint.Pivot = glm::vec2(0.0f);
    hint.SizeDelta = size;
    auto placeAt = [&](glm::vec2 pivot, glm::vec2 screenPoint, glm::vec2 shift) {
        hint.Pivot = pivot;
        // The position is zeroed after the pivot is set, so the converted point is the offset from
        // the anchor to that pivot. The shift is then added in local units, not in screen pixels.
        hint.AnchoredPosition = glm::vec2(0.0f);
        const glm::vec2 local = hint.ScreenPointToLocal({screenPoint.x, H - screenPoint.y}).value_or(screenPoint);
        hint.AnchoredPosition = local + shift;
    };
    if (W > H) {
        // The band is the place at the bottom centre where the hint normally stands. If the target
        // touches it, the hint moves to a lower corner: with W = 1920 a target ending at 900 lies
        // left of 960 and sends the hint to the right, any other to the left.
        const ScreenRect band{W * 0.5f - hw * 0.5f, 0, hw, 300};
        if (r.IsEmpty() || !r.Intersects(band))
            placeAt({0.5f, 0}, {W * 0.5f, 0}, {0, 40});
        else if (r.Right() < W * 0.5f)
            placeAt({1, 0}, {W - 40, 40}, {0, 0});
        else
            placeAt({0, 0}, {40, 40}, {0, 0});
        return;
    }
    // For H = 2000 the hint hangs from the top edge if the target starts above 1750 or ends below
    // 1320; a target from 1000 to 1500 puts it in the middle.
    if (r.IsEmpty() || r.Y > H * 0.875f || r.Top() < H * 0.66f)
        placeAt({0.5f, 1}, {W * 0.5f, H}, {0, -140});
    else
        placeAt({0.5f, 0.5f}, {W * 0.5f, H * 0.5f}, {0, 0});
}

void FocusVeil::UpdateUi() {
    // Pending layout has to be applied first, or the corners measured below would be those of the
    // previous layout.
    Engine::Canvas::ForceUpdateCanvases(OwnerWorld());
    const ScreenRect r = focusedElements_ ? GetAbsoluteRect(*focusedElements_) : ScreenRect{};
    const PixelOffset none;

    for (auto* piece : {&LeftVeil, &RightVeil, &TopVeil, &BottomVeil, &Center}) Show(*piece, darken_);
    if (darken_) {
        // Without a target all corners are zero and the top veil alone covers the screen. Padding
        // would open a hole around the lower left corner, 12 units each way with the values from
        // Build.
        const PixelOffset& p = r.IsEmpty() ? none : Padding;
        if (LeftVeil) ApplyAbsoluteRect(*LeftVeil, r, p, Direction::Left);
        if (RightVeil) ApplyAbsoluteRect(*RightVeil, r, p, Direction::Right);
        if (TopVeil) ApplyAbsoluteRect(*TopVeil, r, p, Direction::Top);
        if (BottomVeil) ApplyAbsoluteRect(*BottomVeil, r, p, Direction::Bottom);
        if (Center) ApplyAbsoluteRectInner(*Center, r, Padding);
    }
    // The blockers take no padding, so input on the padded margin around the target is still
    // caught. They depend on block_ alone and work without the darkening.
    for (auto* piece : {&LeftBlocker, &RightBlocker, &TopBlocker, &BottomBlocker}) Show(*piece, block_);
    if (block_) {
        if (LeftBlocker) ApplyAbsoluteRect(*LeftBlocker, r, none, Direction::Left);
        if (RightBlocker) ApplyAbsoluteRect(*RightBlocker, r, none, Direction::Right);
        if (TopBlocker) ApplyAbsoluteRect(*TopBlocker, r, none, Direction::Top);
        if (BottomBlocker) ApplyAbsoluteRect(*BottomBlocker, r, none, Direction::Bottom);
    }
    const bool arrow = showArrow_ && !r.IsEmpty();
    Show(ArrowPanel, arrow);
    if (arrow && ArrowPanel) ApplyAbsoluteRectArrow(*ArrowPanel, r, Padding);

    if (auto* hint = HintPanel.Get()) hint->SetActive(showHint_);
    // All that follows belongs to the hint panel, which is hidden here.
    if (!showHint_) return;
    if (HintTransform) ApplyAbsoluteRectHint(*HintTransform, r);
    if (auto* text = HintText.Get()) {
        text->Object().SetActive(!Blank(hint_));
        text->SetText(hint_);
    }
    if (auto* text = InstructionText.Get()) {
        text->Object().SetActive(!Blank(instruction_));
        text->SetText(instruction_);
    }
    if (auto* button = HintButton.Get()) button->SetActive(showHintButton_);
    if (showHintButton_)
        if (auto* text = HintButtonText.Get()) text->SetText(hintButtonLabel_);
    if (auto* button = SkipButton.Get()) button->SetActive(showSkipButton_);
    if (showSkipButton_)
        if (auto* text = SkipButtonText.Get()) text->SetText(skipButtonLabel_);
}

FocusVeil& FocusVeil::Build(Engine::World& world) {
    using namespace Engine;
    SceneObject& root = world.CreateObject("FocusVeil");
    // Nothing below switches the root on again, so the veil is returned hidden.
    root.SetActive(false);
    root.AddComponent<RectElement>();
    root.AddComponent<Canvas>().SortOrder = 50;
    RectElement& area = Look::AddFill(root, "Veil");
    auto& veil = area.Object().AddComponent<FocusVeil>();
    veil.Padding = {12, 12, 12, 12};

    // The veils and the rim let input through; the clear blockers take it. That keeps darkening
    // and blocking independent of each other.
    auto piece = [&](const std::string& name, std::shared_ptr<const Sprite> sprite, Color color, bool target) {
        RectElement& rect = Look::AddRect(area.Object(), name);
        Reset(rect);
        UiImage& image = Look::AddImage(rect, std::move(sprite), color);
        image.RaycastTarget = target;
        return HandleOf(rect);
    };
    veil.LeftVeil = piece("LeftVeil", nullptr, UiColors::VeilColor, false);
    veil.RightVeil = piece("RightVeil", nullptr, UiColors::VeilColor, false);
    veil.TopVeil = piece("TopVeil", nullptr, UiColors::VeilColor, false);
    veil.BottomVeil = piece("BottomVeil", nullptr, UiColors::VeilColor, false);
    veil.Center = piece("Center", Look::UiSprites::RoundedRim(), UiColors::ButtonAccentColor, false);
    const Color clear{0, 0, 0, 0};
    veil.LeftBlocker = piece("LeftBlocker", nullptr, clear, true);
    veil.RightBlocker = piece("RightBlocker", nullptr, clear, true);
    veil.TopBlocker = piece("TopBlocker", nullptr, clear, true);
    veil.BottomBlocker = piece("BottomBlocker", nullptr, clear, true);

    RectElement& arrowBox = Look::AddRect(area.Object(), "ArrowPanel");
    Reset(arrowBox);
    RectElement& arrow = Look::AddFill(arrowBox.Object(), "Arrow");
    Look::AddImage(arrow, Look::UiSprites::ArrowLeft(), UiColors::ButtonAccentColor).RaycastTarget = false;
    veil.ArrowPanel = HandleOf(arrowBox);
    veil.ArrowTransform = HandleOf(arrow);

    RectElement& hint = Look::AddRect(area.Object(), "HintPanel", {520, 200});
    Look::MakePanel(hint, UiColors::PanelColor);
    // In the panel of 200 units the hint has the upper half, the instruction the strip from 56 to
    // 100, and the buttons 14 to 54, so the three do not overlap.
    RectElement& hintTextRect = Look::AddFill(hint.Object(), "Hint", 0);
    hintTextRect.AnchorMin = {0, 0.5f};
    hintTextRect.SizeDelta = {-40, -24};
    hintTextRect.AnchoredPosition = {0, -8};
    TextLabel& hintText = hintTextRect.Object().AddComponent<TextLabel>();
    hintText.FontSize = Look::BodySize;
    hintText.Alignment = TextAnchor::UpperLeft;
    hintText.RaycastTarget = false;
    RectElement& instructionRect = Look::AddFill(hint.Object(), "Instruction", 0);
    instructionRect.AnchorMin = {0, 0.28f};
    instructionRect.AnchorMax = {1, 0.5f};
    instructionRect.SizeDelta = {-40, 0};
    TextLabel& instruction = instructionRect.Object().AddComponent<TextLabel>();
    instruction.FontSize = Look::BodySize;
    instruction.Bold = true;
    instruction.Color = ToVec4(UiColors::ButtonAccentColor);
    instruction.Alignment = TextAnchor::MiddleLeft;
    instruction.RaycastTarget = false;
    auto& next = Look::AddTextButton(hint.Object(), "", "HintButton");
    auto& nextRect = *next.Object().GetComponent<RectElement>();
    nextRect.AnchorMin = nextRect.AnchorMax = nextRect.Pivot = {1, 0};
    nextRect.AnchoredPosition = {-18, 14};
    nextRect.SizeDelta = {150, 40};
    auto& skip = Look::AddTextButton(hint.Object(), "", "SkipButton");
    auto& skipRect = *skip.Object().GetComponent<RectElement>();
    skipRect.AnchorMin = skipRect.AnchorMax = skipRect.Pivot = {0, 0};
    skipRect.AnchoredPosition = {18, 14};
    skipRect.SizeDelta = {150, 40};
    skip.NormalBackgroundColor = MakeColor(UiColors::HeaderColor);
    skip.UpdateUi();
    // GuideHint and the veil refer to the same labels and buttons, so a text written through
    // either one appears in the same place.
    auto& guideHint = hint.Object().AddComponent<GuideHint>();
    guideHint.HintText = HandleOf(hintText);
    guideHint.ContinueButton = HandleOf(*next.ButtonComponent());
    guideHint.ContinueButtonLabel = next.TextElement;
    guideHint.SkipButton = HandleOf(*skip.ButtonComponent());
    guideHint.SkipButtonLabel = skip.TextElement;

    veil.HintPanel = hint.Object().GetHandle();
    veil.HintTransform = HandleOf(hint);
    veil.HintText = HandleOf(hintText);
    veil.InstructionText = HandleOf(instruction);
    veil.HintButton = next.Object().GetHandle();
    veil.SkipButton = skip.Object().GetHandle();
    veil.HintButtonText = next.TextElement;
    veil.SkipButtonText = skip.TextElement;
    return veil;
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
