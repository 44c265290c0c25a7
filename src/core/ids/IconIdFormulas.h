// Icon ids that follow from a number: the picture of a player colour and of a campaign chapter.
#pragma once

#include <optional>

#include "core/ids/IconId.h"

namespace Tremvoll::Kestrune::UI::Icons {

// Colours 0 to 5 (Red ... Orange) show 8000 + 5 x colour; Orange's picture is PlayerColorBrown.
constexpr std::optional<IconId> PlayerColorIconId(int colorValue) {
    if (colorValue < 0 || colorValue > 5) return std::nullopt;
    return static_cast<IconId>(8000 + 5 * colorValue);
}

// Chapters 1 to 8 show 13000 + 5 x chapter.
constexpr std::optional<IconId> ChapterIllustrationIconId(int chapter) {
    if (chapter < 1 || chapter > 8) return std::nullopt;
    return static_cast<IconId>(13000 + 5 * chapter);
}

}  // namespace Tremvoll::Kestrune::UI::Icons
