/*
 * Recomputes element sizes from the current layout, mostly by checking every frame. The background
 * and the content area are worked out anew each frame, while the image fitter acts only when its
 * own size has changed. Each one returns without touching anything when an element or picture it
 * needs is absent.
 */
#include "ui/safearea/Scalers.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::Assets::Scripts::UI {

// One side matches the canvas and the other overflows. On a 1280 by 720 canvas, an aspect of 2 is
// wider than the screen's 1.78 and gives 1440 by 720; an aspect of 1 gives 1280 by 1280.
glm::vec2 BackgroundScaler::CoverSize(glm::vec2 canvas, float a, float s) {
    if (a > s) return {canvas.y * a, canvas.y};
    return {canvas.x, canvas.x / a};
}

void BackgroundScaler::Scale() {
    auto* rect = Object().GetComponent<Engine::RectElement>();
    auto* image = Object().GetComponent<Engine::UiImage>();
    // The search starts at the parent, so a Canvas on this object itself is not used. It ends with
    // null when no ancestor has one.
    Engine::RectElement* canvasRect = rect ? rect->ParentRect() : nullptr;
    while (canvasRect && !canvasRect->Object().GetComponent<Engine::Canvas>()) canvasRect = canvasRect->ParentRect();
    if (!rect || !image || !canvasRect || !image->Picture || image->Picture->Rect.w <= 0) return;
    const glm::vec2 screen = canvasRect->Object().GetComponent<Engine::Canvas>()->ScreenSize();
    if (screen.y <= 0) return;
    const float a = image->Picture->Rect.z / image->Picture->Rect.w;
    rect->SizeDelta = CoverSize(canvasRect->Size(), a, screen.x / screen.y);
}

}  // namespace Tremvoll::Kestrune::Assets::Scripts::UI

namespace Tremvoll::Kestrune::UI {

// OnFrame compares sizes only, so call this after swapping the picture of an image already fitted.
// An inactive object is skipped and fitted when it is enabled.
void ImageAspectRatioFitter::SetDirty() {
    if (!Object().ActiveInHierarchy()) return;
    auto* rect = Object().GetComponent<Engine::RectElement>();
    auto* image = Object().GetComponent<Engine::UiImage>();
    if (!rect || !image || !image->Picture || image->Picture->Rect.z <= 0 || image->Picture->Rect.w <= 0) return;
    // A picture of 200 by 100 in an element 400 wide gives a height of 400 / 2 = 200.
    height_ = rect->Size().x / (image->Picture->Rect.z / image->Picture->Rect.w);
    rect->SetSizeWithCurrentAnchors(1, height_);
    // Taken after the resize, so that the new height does not look like a change to OnFrame.
    // Without a picture this is not reached, and OnFrame keeps trying until one is there.
    lastSize_ = rect->Size();
}

void ImageAspectRatioFitter::OnFrame() {
    if (auto* rect = Object().GetComponent<Engine::RectElement>(); rect && rect->Size() != lastSize_) SetDirty();
}

// With room 700, other rows 200 and padding 10, at most 480 is left. Content of 600 needs 610 and
// gets 480; content of 300 gets its full 310. Too little room gives 0, never a negative height.
float ContentScaler::ContentHeight(float room, float otherRows, float content, int verticalPadding) {
    return std::max(0.0f, std::min(room - 20.0f - otherRows, content + static_cast<float>(verticalPadding)));
}

void ContentScaler::OnFrame() {
    Engine::RectElement* top = _topParent.Get();
    Engine::RectElement* parent = _parent.Get();
    Engine::RectElement* viewer = _scrollViewer.Get();
    Engine::RectElement* content = _contentLayoutGroup.Get();
    if (!top || !parent || !viewer || !content) return;
    float sum = 0;
    for (std::size_t i = 0; i < parent->Object().ChildCount(); ++i) {
        Engine::SceneObject& child = parent->Object().Child(i);
        if (!child.ActiveInHierarchy() || &child == &viewer->Object()) continue;
        if (_topSpacer && &child == &_topSpacer.Get()->Object()) continue;
        if (_bottomSpacer && &child == &_bottomSpacer.Get()->Object()) continue;
        if (auto* rect = child.GetComponent<Engine::RectElement>()) sum += rect->SizeDelta.y;
    }
    const float needed = content->SizeDelta.y + static_cast<float>(_verticalPadding);
    const float h = ContentHeight(top->SizeDelta.y, sum, content->SizeDelta.y, _verticalPadding);
    // Content that fits gets exactly the height it needs, so the strict comparison turns scrolling
    // off.
    if (Engine::ScrollView* scroll = _scrollRect.Get()) scroll->Vertical = h < needed;
    if (viewer->SizeDelta.y != h) viewer->SizeDelta.y = h;
    if (Engine::RectElement* shadow = _shadow.Get()) shadow->SizeDelta.y = sum + h;
    // Comes last so that the rebuild works with the heights just set.
    if (Engine::RectElement* window = _windowLayoutGroup.Get()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*window);
}

}  // namespace Tremvoll::Kestrune::UI
