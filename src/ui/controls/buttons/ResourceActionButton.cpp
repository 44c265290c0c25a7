/*
 * Splits a cost over the linked amount displays and writes the verb on the label. A setter that
 * receives a new value repaints everything through UpdateDisplay, which matches displays to
 * amounts by their own resource, so their order in the list does not matter.
 */
#include "ui/controls/buttons/ResourceActionButton.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/TextLabel.h"
#include "ui/controls/buttons/ResourceAmountDisplay.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

void ResourceActionButton::SetAction(InGame::Actions::BuildActionDisplayType action) {
    if (action == action_) return;
    action_ = action;
    UpdateDisplay();
}

void ResourceActionButton::SetCost(const Logic::ResourcesAmount& cost) {
    if (cost == cost_) return;
    cost_ = cost;
    UpdateDisplay();
}

void ResourceActionButton::SetAvailable(const Logic::ResourcesAmount& available) {
    if (available == available_) return;
    available_ = available;
    UpdateDisplay();
}

void ResourceActionButton::UpdateDisplay() {
    bool any = false;
    for (const auto& handle : ResourceAmountDisplays) {
        ResourceAmountDisplay* display = handle.Get();
        if (!display) continue;
        const std::int32_t a = cost_.Get(display->Resource());
        display->Object().SetActive(a != 0);
        if (a == 0) continue;
        // A cost of -2 shows as a gain of 2; a cost of 5 against a stock of 3 shows 5 as
        // insufficient.
        display->SetIsGain(a < 0);
        display->SetAmount(std::abs(a));
        display->SetIsInsufficient(a > 0 && available_.Get(display->Resource()) < a);
        any = true;
    }
    // The panel goes away when no linked display has an amount to show.
    if (auto* panel = ResourceAmountsPanel.Get()) panel->SetActive(any);
    if (auto* label = TextElement.Get()) {
        label->SetText(InGame::Actions::ActionDisplayHelper::GetBuildActionDisplayString(action_));
        label->Color = Foreground();
    }
    SetLayoutDirty();
}

float ResourceActionButton::GetPreferredWidth() const {
    const auto* label = TextElement.Get();
    if (!AllowWidthGrow || !label) return LayoutWidth;
    // With a LayoutWidth of 120, a label of 150 gives 150 and one of 80 gives 120.
    return std::max(LayoutWidth, label->PreferredWidth());
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
