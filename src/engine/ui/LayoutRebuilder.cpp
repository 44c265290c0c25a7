/*
 * Queues layout roots during the frame and runs the four layout passes over each of them later.
 * Marking climbs from an element through parents with live groups and queues the outermost
 * rectangle once. RebuildPending drains the queue, and marks made while it runs are dropped. The
 * constructor adds an end-of-frame step that forces the canvases to update.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectElement.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// The layout interfaces don't derive from Component, so a run-time cast finds the components that
// implement them.
template <class T, class F>
void EachLive(SceneObject& o, F call) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (auto* t = dynamic_cast<T*>(&c); t && c.IsActiveAndEnabled()) call(*t);
    }
}

// A parent's size is built from its children's, so they are measured first. An inactive object is
// skipped with its whole subtree.
template <class F>
void ChildrenFirst(SceneObject& o, F call) {
    if (!o.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ChildrenFirst(o.Child(i), call);
    call(o);
}

// A child is placed inside its parent's rectangle, so the parent must have its size first.
template <class F>
void ParentsFirst(SceneObject& o, F call) {
    if (!o.ActiveInHierarchy()) return;
    call(o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) ParentsFirst(o.Child(i), call);
}

bool HasLiveGroup(const SceneObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i)
        if (dynamic_cast<const LayoutGroup*>(&o.ComponentAt(i)) && o.ComponentAt(i).IsActiveAndEnabled())
            return true;
    return false;
}

}  // namespace

LayoutRebuilder::LayoutRebuilder(World& world) : world_(world) {
    world.AddStep(WorldStage::EndOfFrame, [&world] { Canvas::ForceUpdateCanvases(world); });
}

LayoutRebuilder& LayoutRebuilder::Of(World& world) {
    return world.Extension<LayoutRebuilder>();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectElement& root) {
    SceneObject& top = root.Object();
    ChildrenFirst(top, [](SceneObject& o) {
        EachLive<LayoutSource>(o, [](LayoutSource& s) { s.CalculateLayoutInputHorizontal(); });
    });
    ParentsFirst(top, [](SceneObject& o) {
        EachLive<LayoutController>(o, [](LayoutController& c) { c.SetLayoutHorizontal(); });
    });
    ChildrenFirst(top, [](SceneObject& o) {
        EachLive<LayoutSource>(o, [](LayoutSource& s) { s.CalculateLayoutInputVertical(); });
    });
    ParentsFirst(top, [](SceneObject& o) {
        EachLive<LayoutController>(o, [](LayoutController& c) { c.SetLayoutVertical(); });
    });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectElement& element) {
    LayoutRebuilder& self = Of(element.OwnerWorld());
    if (self.rebuilding_) return;  // sizes set by a pass must not start another one
    RectElement* root = &element;
    // The climb ends at the first parent without a live group. If C sits in group B, itself in
    // group A under a plain object, marking C queues A, provided A has a rectangle.
    for (SceneObject* p = element.Object().Parent(); p && HasLiveGroup(*p); p = p->Parent())
        if (RectElement* rect = p->GetComponent<RectElement>()) root = rect;
    if (std::none_of(self.pending_.begin(), self.pending_.end(),
                     [root](const Handle<RectElement>& h) { return h.Get() == root; }))
        self.pending_.push_back(HandleOf(*root));
}

void LayoutRebuilder::RebuildPending() {
    // Handles are kept because a rectangle may be gone by now; such entries are skipped. The clear
    // leaves the moved-from vector surely empty for new marks.
    std::vector<Handle<RectElement>> pending = std::move(pending_);
    pending_.clear();
    rebuilding_ = true;
    for (const Handle<RectElement>& h : pending)
        if (RectElement* rect = h.Get(); rect && rect->Object().ActiveInHierarchy())
            ForceRebuildLayoutImmediate(*rect);
    rebuilding_ = false;
}

}  // namespace Tremvoll::Kestrune::Engine
