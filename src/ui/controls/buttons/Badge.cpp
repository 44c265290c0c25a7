/*
 * Colours the small marks and puts a shortened text on the badge, while text_ keeps the full
 * string.
 */
#include "ui/controls/buttons/Badge.h"

#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

std::string Badge::Shown(const std::string& text) {
    std::size_t end = 0;
    for (int characters = 0; end < text.size() && characters < 3; ++characters) {
        // Steps over one lead byte, then over its UTF-8 continuation bytes (10xxxxxx): "12345"
        // ends at byte 3, three Chinese characters of three bytes each at byte 9.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

void Badge::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    UpdateUi();
}

void Badge::UpdateUi() {
    if (auto* background = BackgroundElement.Get()) background->Color = ToVec4(ColorOf(BackgroundColor));
    if (auto* label = TextElement.Get()) {
        label->SetText(Shown(text_));
        label->Color = ToVec4(ColorOf(ForegroundColor));
    }
}

void TutorialIndicator::UpdateUi() {
    if (auto* background = BackgroundElement.Get()) background->Color = ToVec4(ColorOf(BackgroundColor));
    if (auto* label = TextElement.Get()) label->Color = ToVec4(ColorOf(ForegroundColor));
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
