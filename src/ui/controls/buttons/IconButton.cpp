/*
 * Keeps a sprite and paints it into the icon element, tinted with the base class's foreground.
 */
#include "ui/controls/buttons/IconButton.h"

#include "engine/ui/UiImage.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

void IconButton::SetIcon(std::shared_ptr<const Engine::Sprite> icon) {
    if (icon == icon_) return;
    icon_ = std::move(icon);
    UpdateIcon();
}

void IconButton::UpdateIcon() {
    // Without a linked element the sprite is only stored.
    if (auto* image = IconElement.Get()) {
        image->Picture = icon_;
        image->Color = Foreground();
    }
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
