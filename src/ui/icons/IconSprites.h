// The pictures behind icon ids on screen: the icon provider names a picture for an id, and the atlas
// turns that name into a sprite of its sheet.
#pragma once

#include <memory>

#include "core/ids/IconId.h"
#include "core/services/IconProvider.h"
#include "engine/ui/Sprite.h"

namespace Tremvoll::Kestrune::UI::Icons {

class IconSprites {
  public:
    // None for None and while no provider exists; the default picture for an id without one.
    static std::shared_ptr<const Engine::Sprite> For(IconId id);
    static std::shared_ptr<const Engine::Sprite> ForPlayerColor(int colorValue);
    // The sprite of a picture name of the atlas; none for a name it does not have.
    static std::shared_ptr<const Engine::Sprite> Named(const IconImage& name);
    // The sheet of <sprite name=...> for labels: food, wood, stone, gold, round, population, troops.
    static std::shared_ptr<const Engine::SpriteSheet> InlineSprites();
};

}  // namespace Tremvoll::Kestrune::UI::Icons
