/*
 * Places an interface tree on the screen and turns it into quads. Update sizes the root from the
 * screen and the scale factor and syncs the active rectangles from the root down; Graphics walks
 * the tree, gathering opacity, clip and blocking on the way, and BuildDrawList lets the gathered
 * graphics fill the list through a DrawSink. Placement should be current before the tree is
 * gathered, which ForceUpdateCanvases sees to by alternating pending layout rebuilds with updates
 * of the live canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// Rectangles are min x, min y, max x, max y. No value means unclipped, while rectangles that don't
// meet give a maximum below the minimum, which is an empty clip and must not be taken for none.
std::optional<glm::vec4> Intersect(const std::optional<glm::vec4>& a, const glm::vec4& b) {
    if (!a) return b;
    return glm::vec4(std::max(a->x, b.x), std::max(a->y, b.y), std::min(a->z, b.z), std::min(a->w, b.w));
}

// The upright box around the corners, so a rotated mask clips to this box and not to its slanted
// edges.
glm::vec4 Bounds(const RectElement& rect) {
    const auto corners = rect.WorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi};
}

// Alpha, clip and blocks are passed by value, so what a group or mask changes reaches its own
// subtree and not its siblings. A group of 0.5 inside another of 0.5 gives 0.25.
void Collect(const SceneObject& o, float alpha, std::optional<glm::vec4> clip, bool blocks,
             std::vector<Canvas::Visible>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (const OpacityGroup* group = o.GetComponent<OpacityGroup>(); group && group->Enabled()) {
        alpha *= group->Alpha;
        blocks = blocks && group->BlocksRaycasts;
    }
    for (std::size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i)); g && g->IsActiveAndEnabled())
            out.push_back({g, alpha, clip, blocks});
    // Comes after the object's own graphics are added, so a mask clips its children but not
    // itself.
    if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->Enabled())
        if (const RectElement* rect = o.GetComponent<RectElement>()) clip = Intersect(clip, Bounds(*rect));
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), alpha, clip, blocks, out);
}

// Hidden parts of a screen wait: they are placed on the first frame that shows them, before it is drawn.
void SyncTree(SceneObject& o) {
    if (!o.ActiveSelf()) return;
    // Parent first, since children are placed within it.
    if (RectElement* rect = o.GetComponent<RectElement>()) rect->Sync();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) SyncTree(o.Child(i));
}

class DrawSink final : public UiQuadSink {
  public:
    DrawSink(UiDrawList& list, const glm::mat4& matrix, float alpha, const std::optional<glm::vec4>& clip)
        : list_(list), matrix_(matrix), alpha_(alpha), clip_(clip) {}
    void Add(glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color, const UiTexture& texture) override {
        if (max.x <= min.x || max.y <= min.y) return;
        UiQuad q;
        const glm::vec2 local[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
        for (int i = 0; i < 4; ++i) q.Corners[i] = glm::vec2(matrix_ * glm::vec4(local[i], 0.0f, 1.0f));
        q.Uv = uv;
        q.Color = glm::vec4(glm::vec3(color), color.a * alpha_);
        q.Texture = texture;
        q.Clip = clip_;
        // Fully transparent quads are not drawn, yet Graphics still lists their graphic, so it can
        // be found there.
        if (q.Color.a > 0.0f) list_.Quads.push_back(std::move(q));
    }

  private:
    UiDrawList& list_;
    glm::mat4 matrix_;
    float alpha_;
    std::optional<glm::vec4> clip_;
};

}  // namespace

glm::vec2 Canvas::ScreenSize() const {
    if (screenSize_) return *screenSize_;
    if (const Window* window = OwnerWorld().Service<Window>()) {
        const ScreenInfo screen = window->Screen();
        return {static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
    }
    return {0.0f, 0.0f};
}

void Canvas::OnCreated() {
    // The end-of-frame update and pointer routing exist from now on.
    LayoutRebuilder::Of(OwnerWorld());
    PointerRouter::Of(OwnerWorld());
    if (!Object().GetComponent<RectElement>()) Object().AddComponent<RectElement>();
}

void Canvas::OnEnabled() {
    OwnerWorld().Live<Canvas>().Add(this);
}

void Canvas::OnDisabled() {
    OwnerWorld().Live<Canvas>().Remove(this);
}

void Canvas::Update() {
    const glm::vec2 screen = ScreenSize();
    if (const CanvasScaler* scaler = Object().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        ScaleFactor = scaler->ScaleFor(screen);
    // Keeps the division below from meeting zero.
    if (ScaleFactor <= 0.0f) ScaleFactor = 1.0f;
    if (RectElement* rect = Object().GetComponent<RectElement>()) {
        rect->AnchorMin = rect->AnchorMax = rect->Pivot = glm::vec2(0.0f);
        rect->AnchoredPosition = glm::vec2(0.0f);
        // In canvas units: a 1920 by 1080 screen at factor 2 gives 960 by 540, and the root's
        // scale below brings it back to pixels.
        rect->SizeDelta = screen / ScaleFactor;
    }
    // An overlay canvas is a root at the screen's lower left corner.
    Object().SetLocalPosition(glm::vec3(0.0f));
    Object().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Object().SetLocalScale(glm::vec3(ScaleFactor, ScaleFactor, 1.0f));
    SyncTree(Object());
}

std::vector<Canvas::Visible> Canvas::Graphics() const {
    std::vector<Visible> out;
    Collect(Object(), 1.0f, std::nullopt, true, out);
    return out;
}

void Canvas::BuildDrawList(UiDrawList& list) const {
    for (const Visible& v : Graphics()) {
        const RectElement* rect = v.Item->Rect();
        if (!rect) continue;
        DrawSink sink(list, rect->WorldMatrix(), v.Alpha, v.Clip);
        v.Item->Populate(sink);
    }
}

std::vector<Canvas*> Canvas::InOrder(World& world) {
    std::vector<Canvas*> canvases = world.Live<Canvas>().Items();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return canvases;
}

void Canvas::ForceUpdateCanvases(World& world) {
    LayoutRebuilder& layout = LayoutRebuilder::Of(world);
    // A rebuild may change sizes that mark further rebuilds; a few rounds settle any real layout.
    for (int round = 0; round < 4; ++round) {
        layout.RebuildPending();
        for (Canvas* canvas : InOrder(world)) canvas->Update();
        // Checked after the updates, so rebuilds marked during them count too; what is left after
        // four rounds stays pending.
        if (!layout.HasPending()) break;
    }
}

}  // namespace Tremvoll::Kestrune::Engine
