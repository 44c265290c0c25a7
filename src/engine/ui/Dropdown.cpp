/*
 * Keeps a chosen index among options, shows it in a caption and offers the choices in a list that
 * is built on opening. A click toggles between Show, which puts a blocker and then a filled copy
 * of the template on the canvas, and Hide, which destroys both. Listeners on the blocker and the
 * items lead back through a handle to Hide, and an item then sets the value. Both public setters
 * go through Set, which clamps the index and refreshes the caption before any notification.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::Engine {

namespace {

// Depth first, without testing the starting object; among equal names the first in tree order
// wins.
SceneObject* FindDescendant(SceneObject& o, std::string_view name) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject& child = o.Child(i);
        if (child.Name() == name) return &child;
        if (SceneObject* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* FirstInTree(SceneObject& o) {
    auto all = o.GetComponentsInChildren<T>(true);
    return all.empty() ? nullptr : all.front();
}

}  // namespace

// The list, blocker and item handles and the OnValueChanged listeners are left out, so a copy made
// while the list is open starts closed and doesn't act on the original's list.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      Options(other.Options),
      CaptionText(other.CaptionText),
      CaptionImage(other.CaptionImage),
      Template(other.Template),
      value_(other.value_) {}

std::unique_ptr<Component> Dropdown::Clone() const {
    return nullptr;  // subclasses copy themselves
}

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    CaptionText = map.Map(CaptionText);
    CaptionImage = map.Map(CaptionImage);
    Template = map.Map(Template);
}

void Dropdown::OnEnabled() {
    Selectable::OnEnabled();
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // With three options 7 becomes 2 and -1 becomes 0; without options the index is 0.
    value = Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(Options.size()) - 1);
    const bool changed = value != value_;
    value_ = value;
    RefreshShownValue();
    if (changed && notify) OnValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* shown = value_ >= 0 && value_ < static_cast<int>(Options.size())
                                      ? &Options[static_cast<std::size_t>(value_)]
                                      : nullptr;
    if (TextLabel* caption = CaptionText.Get()) caption->SetText(shown ? shown->Text : std::string());
    if (UiImage* image = CaptionImage.Get()) {
        image->Picture = shown ? shown->Picture : nullptr;
        image->SetEnabled(image->Picture != nullptr);
    }
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!Usable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

SceneObject& Dropdown::CreateList(const SceneObject& listTemplate) {
    SceneObject& top = Object().GetComponentInParent<Canvas>()->Object();
    return SceneObject::Instantiate(listTemplate, &top);
}

void Dropdown::DestroyList(SceneObject& list) {
    list.Destroy();
}

void Dropdown::Show() {
    SceneObject* listTemplate = Template.Get();
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    const RectElement* own = Object().GetComponent<RectElement>();
    if (IsExpanded() || !listTemplate || !canvas || !own) return;
    SceneObject& top = canvas->Object();

    // The blocker covers the screen below the list: a click on it closes the list.
    SceneObject& blocker = top.AddChild("Blocker");
    blocker.AddComponent<RectElement>().Stretch();
    blocker.AddComponent<UiImage>().Color = glm::vec4(0.0f);
    // Listeners hold a handle, not this, so a click after the dropdown is gone finds null and does
    // nothing.
    Handle<Dropdown> self = HandleOf(*this);
    blocker.AddComponent<Button>().OnClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    blocker_ = blocker.GetHandle();

    // Created after the blocker, because later children are drawn on top.
    SceneObject& list = CreateList(*listTemplate);
    list_ = list.GetHandle();
    list.SetActive(true);
    // Under the control, as wide as it, in canvas units.
    if (RectElement* rect = list.GetComponent<RectElement>()) {
        const glm::vec3 lowerLeft = own->WorldCorners()[0];
        const float scale = canvas->ScaleFactor > 0 ? canvas->ScaleFactor : 1.0f;
        rect->AnchorMin = rect->AnchorMax = glm::vec2(0.0f);
        rect->Pivot = glm::vec2(0.0f, 1.0f);
        // World corners are in screen pixels, anchored positions in canvas units: a corner at
        // (300, 200) with factor 2 becomes (150, 100). The pivot at the top left makes the list
        // hang down from there.
        rect->AnchoredPosition = glm::vec2(lowerLeft) / scale;
        rect->SizeDelta.x = own->Size().x * own->Object().LocalScale().x;
    }

    items_.clear();
    SceneObject* item = FindDescendant(list, ItemName);
    if (!item || !item->Parent()) return;
    // The sample stays inactive in the list as the source of the copies, which is why each copy is
    // activated itself.
    item->SetActive(false);
    for (std::size_t i = 0; i < Options.size(); ++i) {
        SceneObject& copy = SceneObject::Instantiate(*item, item->Parent());
        copy.SetName(std::string(ItemName) + " " + std::to_string(i) + ": " + Options[i].Text);
        copy.SetActive(true);
        if (TextLabel* label = FirstInTree<TextLabel>(copy)) label->SetText(Options[i].Text);
        if (UiImage* image = copy.GetComponent<UiImage>(); image && Options[i].Picture)
            image->Picture = Options[i].Picture;
        Button* button = copy.GetComponent<Button>();
        if (!button) button = &copy.AddComponent<Button>();
        const int index = static_cast<int>(i);
        button->OnClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // Closed first, so value listeners already see IsExpanded as false.
                d->Hide();
                d->SetValue(index);
            }
        });
        items_.push_back(copy.GetHandle());
    }
}

void Dropdown::Hide() {
    if (SceneObject* blocker = blocker_.Get()) blocker->Destroy();
    blocker_.Reset();
    SceneObject* list = list_.Get();
    // Handles are cleared before the list is destroyed, so IsExpanded is false by then and a
    // nested Hide finds nothing to destroy.
    list_.Reset();
    items_.clear();
    if (list) DestroyList(*list);
}

SceneObject* Dropdown::ListItem(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)].Get();
}

}  // namespace Tremvoll::Kestrune::Engine
