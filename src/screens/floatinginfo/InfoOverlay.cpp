/*
 * Draws the floating information over the 3D view and keeps it attached to the tiles' objects.
 * AddInfo gives a record a scene element and a view, and Place runs after every frame to project
 * the object's position, move the element and switch it on or off. Layout then copies the view's
 * Shown values into the element's rectangles and texts, but only when the point, the view or its
 * redraw count changed. Build, the Part enum and Parts_ share one component order, which must stay
 * in step. The font pointer and the width cache are shared by all overlays in the program and are
 * set up in OnCreated.
 */
#include "screens/floatinginfo/InfoOverlay.h"

#include <algorithm>

#include "engine/OverlayRect.h"
#include "engine/OverlayText.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "screens/mapview/SceneViewObject.h"
#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI::InGame::Infos {
namespace {

using Engine::OverlayRect;
using Engine::OverlayText;
using Engine::SceneObject;

constexpr int Order = 5;  // above the board, under the screen's panels
constexpr int TextSize = 15;
const glm::vec4 Backdrop{0.05f, 0.06f, 0.09f, 0.62f};

glm::vec4 Tint(const Color& c) {
    return {c.R, c.G, c.B, c.A};
}

// Measured by the renderer's fonts where there is one (a window), else guessed from the glyph count.
Engine::FontSet* fonts = nullptr;
// Keyed by the text alone, without the size, which works as long as callers keep passing the one
// TextSize.
std::unordered_map<std::string, float> widths;

float TextWidth(const std::string& text, int size) {
    if (auto it = widths.find(text); it != widths.end()) return it->second;
    float width;
    if (fonts && fonts->Usable()) {
        width = static_cast<float>(fonts->Measure(text, size).x);
    } else {
        // Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. "⚔5" has
        // four bytes but two characters, so at size 15 its guessed width is 2 * 15 * 0.6 = 18.
        const auto glyphs = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
        width = static_cast<float>(glyphs) * static_cast<float>(size) * 0.6f;
    }
    // Changing amounts and progress texts keep adding entries, so the cache is emptied once it
    // holds more than 4096; the texts are simply measured again.
    if (widths.size() > 4096) widths.clear();
    widths[text] = width;
    return width;
}

// The drawn parts of one element, by their place among its components.
enum Part { LabelBack, Label, RowBack, Ring, RingFill, CircleText, Food, Wood, Gold, Stone, People, Military, Attack, Parts };

const char* AttackSymbol(Icons::IconId icon) {
    switch (icon) {
        case Icons::IconId::AttackInfoAttackTarget:
            return "✖";
        case Icons::IconId::AttackInfoTroopAttackSource:
            return "⚔";
        case Icons::IconId::AttackInfoCatapultAttackSource:
            return "☄";
        default:
            // Covers the defended tile, and also None.
            return "✔";
    }
}

const char* StatusSymbol(Icons::IconId icon) {
    switch (icon) {
        case Icons::IconId::StatusPaused:
            return "❚❚";
        case Icons::IconId::StatusNoPopulation:
            return "☺";
        default:
            return "✖";
    }
}

// Typed access to an element's components by Part. The casts are unchecked, so asking for a
// rectangle where Build added a text is undefined behaviour.
struct Element {
    std::array<Engine::Component*, Parts> parts{};
    OverlayText& Text(Part p) const { return *static_cast<OverlayText*>(parts[p]); }
    OverlayRect& Rect(Part p) const { return *static_cast<OverlayRect*>(parts[p]); }
};

Element Parts_(SceneObject& o) {
    Element e;
    // Stops at whichever ends first; places without a component stay null, which Layout checks
    // before using them.
    for (std::size_t i = 0; i < Parts && i < o.ComponentCount(); ++i) e.parts[i] = &o.ComponentAt(i);
    return e;
}

// Adds the components in exactly the order of the Part enum: back, label, row back, ring, ring
// fill, then one text for each part from CircleText on. A new part has to be added at the same
// place in both.
void Build(SceneObject& o) {
    o.AddComponent<OverlayRect>(glm::vec2(0), glm::vec2(0), Backdrop, Order);
    o.AddComponent<OverlayText>("", glm::vec2(0), TextSize, glm::vec4(1), Order + 1);
    o.AddComponent<OverlayRect>(glm::vec2(0), glm::vec2(0), Backdrop, Order);
    o.AddComponent<OverlayRect>(glm::vec2(0), glm::vec2(0), glm::vec4(0.2f, 0.2f, 0.2f, 0.9f), Order + 1);
    o.AddComponent<OverlayRect>(glm::vec2(0), glm::vec2(0), glm::vec4(1), Order + 2);
    for (int i = CircleText; i < Parts; ++i) o.AddComponent<OverlayText>("", glm::vec2(0), TextSize, glm::vec4(1), Order + 3);
    // Everything starts switched off, so an element draws nothing until Layout has given its parts
    // a place.
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) o.ComponentAt(i).SetEnabled(false);
}

// Lays the parts out around p, the element's point: the label above, the status and amounts below.
void Layout(SceneObject& o, const ShownInfo& s, glm::vec2 p) {
    const Element e = Parts_(o);
    // The last part is present only if all those before it are, so this one test covers the whole
    // element.
    if (!e.parts[Parts - 1]) return;
    auto show = [&](Part part, bool on) { e.parts[part]->SetEnabled(on); };

    show(Label, s.LabelPanel);
    show(LabelBack, s.LabelPanel);
    if (s.LabelPanel) {
        const float w = TextWidth(s.LabelText, TextSize);
        e.Text(Label).Text = s.LabelText;
        // Centred on the point: a label 60 wide at x 400 starts at 370, and its back runs from 365
        // to 435.
        e.Text(Label).Position = {p.x - w / 2, p.y - 30};
        e.Rect(LabelBack).Position = {p.x - w / 2 - 5, p.y - 32};
        e.Rect(LabelBack).Size = {w + 10, TextSize + 6.0f};
    }

    // One row: the circle's state, the amounts and the garrison, centred under the point.
    struct Item {
        Part part;
        std::string text;
        glm::vec4 color;
    };
    std::vector<Item> row;
    if (s.CirclePanel) {
        if (s.CircleLabel.Visible)
            row.push_back({CircleText, s.CircleLabel.Text, Tint(s.CircleColor)});
        else if (s.CircleIconVisible)
            row.push_back({CircleText, StatusSymbol(s.CircleIcon), Tint(s.CircleColor)});
    }
    // Must keep the same order as names below, because one index reads both.
    const std::pair<Part, const ShownText*> amounts[] = {
        {Food, &s.Food}, {Wood, &s.Wood}, {Gold, &s.Gold}, {Stone, &s.Stone}, {People, &s.Population}};
    // Food, wood, gold, stone and people by their first letters and a face.
    const char* names[] = {"F", "W", "G", "S", "☺"};
    for (std::size_t i = 0; i < 5; ++i)
        if (s.ResourcePanel && amounts[i].second->Visible)
            row.push_back({amounts[i].first, std::string(names[i]) + amounts[i].second->Text, Tint(amounts[i].second->Tint)});
    if (s.MilitaryPanel) {
        std::string m;
        if (s.CatapultStones.Visible) m += "● " + s.CatapultStones.Text;
        if (s.Soldiers.Visible) m += "⚔" + s.Soldiers.Text;
        if (s.Generals.Visible) m += " ★" + s.Generals.Text;
        if (s.Ships.Visible) m += " ⚓" + s.Ships.Text;
        if (s.RallyIcon) m += " ▶";
        if (s.WithdrawIcon) m += " ◀";
        row.push_back({Military, m, glm::vec4(1)});
    }
    if (s.AttackInfoPanel) row.push_back({Attack, AttackSymbol(s.AttackInfoIcon), Tint(UiColors::WarningColor)});

    // Switches all the row's texts off first; only those in the row come back on below, so an
    // amount that has dropped to zero disappears.
    for (Part part : {CircleText, Food, Wood, Gold, Stone, People, Military, Attack}) show(part, false);
    float width = 0;
    // Each item counts a gap of 6 after it, the last one too: texts of 20 and 30 give 62.
    for (const Item& item : row) width += TextWidth(item.text, TextSize) + 6;
    // Only a visible progress label brings the bar; a production state shows its symbol alone. A
    // bar therefore implies at least one item, and the early return below cannot leave one without
    // a position.
    const bool ring = s.CirclePanel && s.CircleLabel.Visible;
    show(RowBack, !row.empty());
    show(Ring, ring);
    show(RingFill, ring);
    if (row.empty()) return;
    float x = p.x - width / 2;
    const float y = p.y + 2;
    e.Rect(RowBack).Position = {x - 5, y - 2};
    // Width + 4 takes back part of the last gap. With texts of 20 and 30 the back is 66 wide and
    // reaches 5 beyond the text on both sides; the bar adds 5 to the height.
    e.Rect(RowBack).Size = {width + 4, TextSize + 6.0f + (ring ? 5.0f : 0.0f)};
    for (const Item& item : row) {
        OverlayText& t = e.Text(item.part);
        t.Text = item.text;
        t.Color = item.color;
        t.Position = {x, y};
        show(item.part, true);
        x += TextWidth(item.text, TextSize) + 6;
    }
    if (ring) {
        // The progress as a bar under the row, full and in the warning colour when it never ends.
        e.Rect(Ring).Position = {p.x - width / 2 - 3, y + TextSize + 3};
        e.Rect(Ring).Size = {width, 4};
        e.Rect(RingFill).Position = e.Rect(Ring).Position;
        // The bar grows from the left edge; the clamp keeps it inside its track.
        e.Rect(RingFill).Size = {width * std::clamp(s.CircleFill, 0.0f, 1.0f), 4};
        e.Rect(RingFill).Color = Tint(s.CircleColor);
    }
}

}  // namespace

InfoOverlay::~InfoOverlay() {
    // Uninstalls only itself, so an overlay installed later stays in place when this one goes.
    if (&InfoManager::Current() == this) InfoManager::Install(nullptr);
}

void InfoOverlay::OnCreated() {
    InfoManager::Install(this);
    if (Engine::Renderer* renderer = OwnerWorld().Service<Engine::Renderer>()) fonts = &renderer->Fonts();
    // Widths cached earlier may be guesses or come from other fonts, and would misplace texts
    // measured now.
    widths.clear();
}

void InfoOverlay::OnDestroyed() {
    // The pointer leads into the renderer, so it is dropped here and measuring falls back to the
    // guess.
    fonts = nullptr;
    if (&InfoManager::Current() == this) InfoManager::Install(nullptr);
}

void InfoOverlay::AddInfo(Info& info) {
    // A record that already has an element keeps it and is only passed on to the base.
    if (!info.InfoElement) {
        auto view = std::make_unique<FloatingInfoView>();
        SceneObject& element = Object().AddChild("Info");
        Build(element);
        elements_[&info] = Placed{element.GetHandle()};
        Engine::Handle<SceneObject> handle = element.GetHandle();
        // The view belongs to the record and can outlive the scene object, so the callback holds a
        // handle and checks it rather than keeping a pointer. The object is named after its label,
        // or "Info" without one.
        view->Redrawn = [handle](const FloatingInfoView& drawn) {
            if (SceneObject* o = handle.Get()) o->SetName(drawn.Shown().LabelText.empty() ? "Info" : drawn.Shown().LabelText);
        };
        info.InfoElement = std::move(view);
    }
    InfoManager::AddInfo(info);
}

void InfoOverlay::RemoveInfo(Info& info) {
    if (auto it = elements_.find(&info); it != elements_.end()) {
        // The handle may already be empty if the scene object was destroyed elsewhere; the entry
        // is erased either way.
        if (SceneObject* o = it->second.object.Get()) o->Destroy();
        elements_.erase(it);
    }
    InfoManager::RemoveInfo(info);
}

SceneObject* InfoOverlay::ElementOf(const Info& info) const {
    auto it = elements_.find(&info);
    return it == elements_.end() ? nullptr : it->second.object.Get();
}

bool InfoOverlay::OnScreen(const glm::vec2& point, const glm::vec2& screen) {
    // The limits themselves still count as on screen: with a width of 1280, x may run from -200 to
    // 1480.
    return !(point.x < -Margin || point.y < -Margin || point.x > screen.x + Margin || point.y > screen.y + Margin);
}

void InfoOverlay::Place() {
    Engine::Camera* camera = FollowedCamera ? FollowedCamera : Engine::Camera::Main(OwnerWorld());
    if (!camera) return;
    const glm::vec2 screen(camera->ViewportSize());
    for (Info* info : Infos()) {
        auto placed = elements_.find(info);
        // Records without an entry or a living object are skipped, not treated as errors.
        if (placed == elements_.end()) continue;
        SceneObject* element = placed->second.object.Get();
        if (!element) continue;
        if (info->Hide) {
            element->SetActive(false);
            continue;
        }
        const auto* followed = dynamic_cast<const MapView::SceneViewObject*>(info->SceneObject);
        const SceneObject* object = followed ? followed->Object() : nullptr;
        if (!object) continue;  // its object is gone: left as it was
        const glm::vec3 p = camera->WorldToScreenPoint(object->WorldPosition() + glm::vec3(0, 1, 0));
        // The depth is tested as well, because a point behind a perspective camera can still
        // project to x and y values within the screen.
        const bool shown = p.z > 0 && OnScreen(glm::vec2(p), screen);
        element->SetLocalPosition({p.x, p.y, 0});
        element->SetActive(shown);
        if (!shown) continue;
        const auto* view = dynamic_cast<const FloatingInfoView*>(info->InfoElement.get());
        if (!view) continue;
        // The layout depends only on the point and what the view shows: a still camera costs nothing.
        Placed& last = placed->second;
        const glm::vec2 at(p);
        // The view is compared too, since a replacement starts its own redraw count and could
        // match the old number. A new entry has a null view, so its first visible frame always
        // lays it out.
        if (last.view == view && last.at == at && last.redraws == view->Redraws()) continue;
        Layout(*element, view->Shown(), at);
        last.view = view;
        last.at = at;
        last.redraws = view->Redraws();
    }
}

}  // namespace Tremvoll::Kestrune::UI::InGame::Infos
