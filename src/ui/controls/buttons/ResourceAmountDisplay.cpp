/*
 * Paints one resource's icon and amount from the stored state. The setters repaint one by one, so
 * a caller that changes several values passes through intermediate pictures until the last one is
 * set.
 */
#include "ui/controls/buttons/ResourceAmountDisplay.h"

#include "core/ids/IconId.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "ui/icons/IconSprites.h"

namespace Tremvoll::Kestrune::UI::Controls::Buttons {

namespace {
// A value outside the four resources gives nullopt, and UpdateUi then leaves the icon's picture as
// it was.
std::optional<Icons::IconId> IconOf(Logic::ResourceId resource) {
    switch (resource) {
        case Logic::ResourceId::Wood:
            return Icons::IconId::ResourceWood;
        case Logic::ResourceId::Stone:
            return Icons::IconId::ResourceStone;
        case Logic::ResourceId::Food:
            return Icons::IconId::ResourceFood;
        case Logic::ResourceId::Gold:
            return Icons::IconId::ResourceGold;
    }
    return std::nullopt;
}
}  // namespace

void ResourceAmountDisplay::SetAmount(std::int32_t amount) {
    if (amount == amount_) return;
    amount_ = amount;
    UpdateUi();
}

void ResourceAmountDisplay::SetIsGain(bool gain) {
    if (gain == isGain_) return;
    isGain_ = gain;
    UpdateUi();
}

void ResourceAmountDisplay::SetIsInsufficient(bool insufficient) {
    if (insufficient == isInsufficient_) return;
    isInsufficient_ = insufficient;
    UpdateUi();
}

std::string ResourceAmountDisplay::ShownText() const {
    // The plus comes from the flag alone, so gains are passed as positive amounts: a negative one
    // would bring its own minus after the plus.
    return (isGain_ ? "+" : "") + std::to_string(amount_);
}

void ResourceAmountDisplay::UpdateUi() {
    if (auto* icon = IconElement.Get())
        if (const auto id = IconOf(resource_)) icon->Picture = Icons::IconSprites::For(*id);
    if (auto* label = TextElement.Get()) {
        label->SetText(ShownText());
        // Gain is tested first and wins when both flags are set.
        label->Color =
            ToVec4(ColorOf(isGain_ ? GainColor : isInsufficient_ ? InsufficientColor : NormalColor));
    }
}

}  // namespace Tremvoll::Kestrune::UI::Controls::Buttons
