/*
 * Computes where an interface element lies from its anchors, pivot and offsets, and converts
 * between its local space, its parent and the screen. Nothing is cached: size, pivot position and
 * matrices are worked out from the parent chain on each call, so a change to an ancestor shows at
 * once. Sync is the step that writes the result back to the scene object and tells size listeners
 * on the same object.
 */
#include "engine/ui/RectElement.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Tremvoll::Kestrune::Engine {

RectElement* RectElement::ParentRect() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectElement>() : nullptr;
}

UiRect RectElement::Rect() const {
    const RectElement* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    // The anchors claim a share of the parent and SizeDelta is added to it. In a parent 400 wide,
    // anchors 0 and 1 with a delta of -20 give 380, and with a pivot of 0.5 the rectangle starts
    // at -190. Without a parent rectangle only SizeDelta counts.
    const glm::vec2 size = SizeDelta + (AnchorMax - AnchorMin) * parentSize;
    return {-Pivot * size, size};
}

glm::vec2 RectElement::PivotInParent() const {
    const RectElement* parent = ParentRect();
    const UiRect outer = parent ? parent->Rect() : UiRect{};
    // The pivot also picks the point between the two anchors that the offset starts from: anchors
    // 0.2 and 0.6 with a pivot of 0.5 give 0.4 of the parent's size.
    const glm::vec2 anchor = glm::mix(AnchorMin, AnchorMax, Pivot);
    return outer.Position + outer.Size * anchor + AnchoredPosition;
}

glm::mat4 RectElement::LocalMatrix() const {
    const SceneObject& o = Object();
    // x and y come from the anchors, not from the stored local position, so the matrix is right
    // even before Sync has run. Only z is taken from the object.
    const glm::vec2 at = PivotInParent();
    return glm::translate(glm::mat4(1.0f), glm::vec3(at, o.LocalPosition().z)) *
           glm::mat4_cast(o.LocalRotation()) * glm::scale(glm::mat4(1.0f), o.LocalScale());
}

glm::mat4 RectElement::WorldMatrix() const {
    // The parent's element computes its own matrix in the same way. The object's stored matrix is
    // used only where the chain of elements ends.
    if (const RectElement* parent = ParentRect()) return parent->WorldMatrix() * LocalMatrix();
    const SceneObject* parentObject = Object().Parent();
    return (parentObject ? parentObject->WorldMatrix() : glm::mat4(1.0f)) * LocalMatrix();
}

std::array<glm::vec3, 4> RectElement::WorldCorners() const {
    const UiRect r = Rect();
    const glm::mat4 m = WorldMatrix();
    const glm::vec2 corners[4] = {r.Min(), {r.Min().x, r.Max().y}, r.Max(), {r.Max().x, r.Min().y}};
    std::array<glm::vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(corners[i], 0.0f, 1.0f));
    return out;
}

Canvas* RectElement::OwnerCanvas() const {
    return Object().GetComponentInParent<Canvas>();
}

std::optional<glm::vec2> RectElement::ScreenPointToLocal(glm::vec2 screenPoint) const {
    const Canvas* canvas = OwnerCanvas();
    if (!canvas) return std::nullopt;
    const glm::vec2 world = canvas->ScreenToWorld(screenPoint);
    // The ray along the view axis through the point meets the element's plane.
    const glm::mat4 inverse = glm::inverse(WorldMatrix());
    // In local space the element is the plane z = 0, so the ray is brought there and followed
    // until its z is zero. This also handles rotated elements.
    const glm::vec3 origin = glm::vec3(inverse * glm::vec4(world, 0.0f, 1.0f));
    const glm::vec3 direction = glm::vec3(inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // The ray runs along the plane and has no single meeting point; dividing by this z would blow
    // up.
    if (std::abs(direction.z) < 1e-6f) return std::nullopt;
    const float t = -origin.z / direction.z;
    return glm::vec2(origin + direction * t);
}

void RectElement::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectElement* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0.0f;
    // Solves the size formula of Rect for SizeDelta: a size of 300 between anchors 0 and 1 of a
    // parent 400 wide needs -100.
    SizeDelta[axis] = size - parentSize * (AnchorMax[axis] - AnchorMin[axis]);
}

void RectElement::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = edge == RectEdge::Top || edge == RectEdge::Bottom ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    AnchorMin[axis] = anchor;
    AnchorMax[axis] = anchor;
    SizeDelta[axis] = size;
    // The offset places the pivot, so the part of the size between pivot and edge is added. For
    // the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the element's right
    // side at -10.
    AnchoredPosition[axis] = end ? -inset - size * (1.0f - Pivot[axis]) : inset + size * Pivot[axis];
}

void RectElement::Stretch() {
    AnchorMin = glm::vec2(0.0f);
    AnchorMax = glm::vec2(1.0f);
    SizeDelta = glm::vec2(0.0f);
    AnchoredPosition = glm::vec2(0.0f);
}

void RectElement::Sync() {
    SceneObject& o = Object();
    o.SetLocalPosition(glm::vec3(PivotInParent(), o.LocalPosition().z));
    const glm::vec2 size = Size();
    if (size == reportedSize_) return;
    const bool first = reportedSize_.x < 0.0f;
    reportedSize_ = size;
    // The first size is only remembered: listeners hear of changes, not of the initial layout.
    if (first) return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (auto* listener = dynamic_cast<RectSizeListener*>(&c); listener && c.IsActiveAndEnabled())
            listener->OnRectSizeChanged();
    }
}

}  // namespace Tremvoll::Kestrune::Engine
