// The pictures of the panels: each icon id drawn as a glyph of the system's icon font, white on
// transparent, so that an image tints it.
#pragma once

#include <memory>
#include <string_view>

#include "core/ids/IconId.h"
#include "engine/ui/Sprite.h"

namespace Tremvoll::Kestrune::UI::InGame {

// The glyph's name in the icon font that stands for an id.
std::string_view IconGlyphName(Icons::IconId id);
// The glyph drawn once and kept; none when the icon font is missing.
std::shared_ptr<const Engine::Sprite> IconSprite(Icons::IconId id);
std::shared_ptr<const Engine::Sprite> GlyphSprite(std::string_view glyph);

}  // namespace Tremvoll::Kestrune::UI::InGame
