/*
 * Flips toggles on and off and switches off the rest of the group when one goes on. The toggle
 * holds a handle to its group and the group holds raw pointers back; SetGroup changes both sides
 * together. Turning one on goes through Set to NotifyToggleOn, which calls Set(false) on the
 * others, and that path does not return to the group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace Tremvoll::Kestrune::Engine {

std::unique_ptr<Component> Toggle::Clone() const {
    return std::make_unique<Toggle>(*this);  // joins its group in RemapReferences
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    Checkmark = map.Map(Checkmark);
    ToggleGroup* group = group_.Get() ? map.Map(group_.Get()) : nullptr;
    // The copied handle names a group that does not list this copy, so it is dropped and SetGroup
    // does the joining.
    group_.Reset();
    SetGroup(group);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) std::erase(old->toggles_, this);
    group_ = group ? HandleOf(*group) : Handle<ToggleGroup>();
    if (group) {
        group->toggles_.push_back(this);
        // A toggle that joins while on switches the others off, so the last to join wins.
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!Usable()) return;
    ToggleGroup* group = group_.Get();
    if (isOn_ && group && !group->AllowSwitchOff) return;  // the one that is on stays on
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Changed before the group is told, so listeners of the others already see this toggle on.
    isOn_ = on;
    if (on)
        if (ToggleGroup* group = group_.Get()) group->NotifyToggleOn(*this, notify);
    ShowCheckmark();
    if (notify) OnValueChanged.Invoke(on);
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = Checkmark.Get()) mark->SetEnabled(isOn_);
}

bool ToggleGroup::Contains(const Toggle& toggle) const {
    return std::find(toggles_.begin(), toggles_.end(), &toggle) != toggles_.end();
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->IsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Loops over a copy, as a listener may change toggles_ through SetGroup.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != &toggle && t->IsOn()) t->Set(false, notify);
}

void ToggleGroup::OnDestroyed() {
    // Resets the handles directly; SetGroup would erase from toggles_ during the loop.
    for (Toggle* t : toggles_) t->group_.Reset();
    toggles_.clear();
}

}  // namespace Tremvoll::Kestrune::Engine
