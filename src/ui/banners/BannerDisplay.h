// Draws a player banner: the top in its metal, the pennant, centre and bottom in the player's colour, the
// emblem in its own colour.
#pragma once

#include "board/Player.h"
#include "core/ids/IconId.h"
#include "ui/Color.h"
#include "ui/banners/BannerItem.h"

namespace Tremvoll::Kestrune::UI {

class BannerDisplay {
  public:
    // What one of the banner's images shows; a screen copies it onto its image element.
    struct Image {
        bool Shown = false;
        Icons::IconId Sprite = Icons::IconId::None;
        Color Tint;
    };

    Image BannerTop;
    Image BannerTopFlag;
    Image BannerCenter;
    Image BannerCenterEmblem;
    Image BannerBottom;

    // A banner with a missing item is not drawn: the images stay as they were and the answer is false.
    bool Set(const BannerInfo& banner, const Logic::Player& player);
    bool Set(const BannerInfo& banner, Logic::PlayerColor color);

    static Color MapTopColor(BannerTopColor color);
    static Color MapEmblemColor(BannerEmblemColor color);
};

}  // namespace Tremvoll::Kestrune::UI
