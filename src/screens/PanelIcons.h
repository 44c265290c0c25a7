// The pictures of the panels: an icon id's picture of the icon atlas, and the controls' own glyphs (tabs,
// arrows, amounts) drawn by their names in the icon font, white on transparent, so that an image tints them.
#pragma once

#include <memory>
#include <string_view>

#include "core/ids/IconId.h"
#include "engine/ui/Sprite.h"

namespace Tremvoll::Kestrune::UI::InGame {

// None for None.
std::shared_ptr<const Engine::Sprite> IconSprite(Icons::IconId id);
// The glyph drawn once and kept; none when the icon font is missing or has no glyph of that name.
std::shared_ptr<const Engine::Sprite> GlyphSprite(std::string_view glyph);

}  // namespace Tremvoll::Kestrune::UI::InGame
