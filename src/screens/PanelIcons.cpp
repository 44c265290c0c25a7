/*
 * Draws named glyphs from the icon font and keeps them for the rest of the run; atlas icons are
 * simply looked up.
 */
#include "screens/PanelIcons.h"

#include <map>
#include <string>

#include "core/EnumTable.h"
#include "engine/FontSet.h"
#include "ui/icons/IconAtlas.h"
#include "ui/icons/IconSprites.h"

namespace Tremvoll::Kestrune::UI::InGame {

std::shared_ptr<const Engine::Sprite> GlyphSprite(std::string_view glyph) {
    // The transparent comparison lets a string_view be looked up without building a string.
    static std::map<std::string, std::shared_ptr<const Engine::Sprite>, std::less<>> drawn;
    if (const auto found = drawn.find(glyph); found != drawn.end()) return found->second;
    static Engine::FontSet font({Engine::FontFace{Icons::IconAtlas::FontFile}});
    std::shared_ptr<const Engine::Sprite> sprite;
    if (font.Usable()) {
        auto image = std::make_shared<Engine::Image>(font.Render(glyph, 64));
        // A name the font has no glyph for comes out as its letters, wider than one glyph.
        if (image->Width > 0 && image->Width <= image->Height) sprite = Engine::Sprite::Whole(image);
    }
    // A failure is kept as null too, so a missing font or glyph name is not drawn again at each
    // request.
    drawn.emplace(std::string(glyph), sprite);
    return sprite;
}

std::shared_ptr<const Engine::Sprite> IconSprite(Icons::IconId id) { return Icons::IconSprites::For(id); }

}  // namespace Tremvoll::Kestrune::UI::InGame
