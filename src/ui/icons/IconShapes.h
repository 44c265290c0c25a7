// The pictures that no glyph draws: the parts of the player banner, white so that the banner tints them,
// and the player colour swatches.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Image.h"

namespace Tremvoll::Kestrune::UI::Icons {

// The picture of a banner part or player colour by its picture name; none for another name.
std::optional<Engine::Image> DrawShape(std::string_view name, int size);

}  // namespace Tremvoll::Kestrune::UI::Icons
