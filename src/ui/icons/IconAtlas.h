// One sheet with a picture for every icon id and the pictures inside texts: glyphs of the Debian icon font
// drawn in their style and colour, and drawn shapes for the banner parts and player colours. Built on
// first use; the icon provider's fields name its pictures.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ids/IconId.h"
#include "engine/Image.h"
#include "engine/ui/Sprite.h"

namespace Tremvoll::Kestrune::UI::Icons {

class IconAtlas {
  public:
    static constexpr const char* FontFile =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

    static const IconAtlas& Get();

    const std::shared_ptr<const Engine::Image>& Sheet() const { return sheet_; }
    // None for a name without a picture.
    std::shared_ptr<const Engine::Sprite> Find(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<const Engine::Sprite>>& Pictures() const { return pictures_; }
    // The sprites of <sprite name=...> in texts: food, wood, stone, gold, round, population, troops.
    const std::shared_ptr<const Engine::SpriteSheet>& InlineSprites() const { return inline_; }
    bool HasFont() const { return hasFont_; }

    // The name the atlas gives an id's picture (its member name); empty for None.
    static std::string PictureName(IconId id);
    // Makes sure an icon provider exists whose fields name the atlas's pictures.
    static void InstallProvider();

  private:
    IconAtlas();

    std::shared_ptr<const Engine::Image> sheet_;
    std::map<std::string, std::shared_ptr<const Engine::Sprite>> pictures_;
    std::shared_ptr<const Engine::SpriteSheet> inline_;
    bool hasFont_ = false;
};

}  // namespace Tremvoll::Kestrune::UI::Icons
