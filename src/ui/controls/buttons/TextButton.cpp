/*
 * Keeps the label's text and paints it in the base class's foreground, then asks for a new layout
 * because the preferred width follows the label.
 */
#include "ui/controls/buttons/TextButton.h"

#include <algorithm>

#include "engine/ui/TextLabel.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

void TextButton::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
}

void TextButton::UpdateLabel() {
    if (auto* label = TextElement.Get()) {
        label->SetText(text_);
        label->Color = Foreground();
    }
    SetLayoutDirty();
}

float TextButton::GetPreferredWidth() const {
    const auto* label = TextElement.Get();
    if (!AllowWidthGrow || !label) return LayoutWidth;
    // LayoutWidth is the lower bound, so a short label never narrows the button.
    return std::max(LayoutWidth, label->PreferredWidth());
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
