// The gallery of the game's interface controls: every control in the game's look, on pages that show
// them at rest, with a dialog open, under the guide's veil, and every icon of the atlas.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"

namespace Tremvoll::Kestrune::Gallery {

enum class GalleryPage { Controls, Dialog, Login, Veil, Icons };

std::optional<GalleryPage> PageByName(std::string_view name);
std::vector<std::string_view> PageNames();

// Builds the page on the world's screen; what a person does with the controls is written to the log
// lines ("pressed Continue", "dialog answer DELETE").
void BuildGallery(Engine::World& world, GalleryPage page, std::vector<std::string>& log);

}  // namespace Tremvoll::Kestrune::Gallery
