/*
 * Turns a banner's chosen parts and a player's colour into the images to draw. The top and the
 * emblem take their own colours through the two mapping functions, while the flag pieces and the
 * bottom take the player's.
 */
#include "ui/banners/BannerDisplay.h"

#include "ui/UiColors.h"

namespace Tremvoll::Kestrune::UI {

bool BannerDisplay::Set(const BannerInfo& banner, const Logic::Player& player) {
    return Set(banner, player.Color);
}

bool BannerDisplay::Set(const BannerInfo& banner, Logic::PlayerColor color) {
    // Checked before anything is assigned, so a banner lacking a part returns false and leaves the
    // previous images untouched.
    if (!banner.Top || !banner.Emblem || !banner.Bottom) return false;
    const Color c = UiColors::MapPlayerColor(color);
    BannerTop = {true, banner.Top->Icon(), MapTopColor(banner.Top->Color)};
    // A top without a flag resets this image, or the flag of an earlier banner would remain.
    BannerTopFlag = banner.Top->HasFlag ? Image{true, Icons::IconId::BannerFlagTop, c} : Image{};
    BannerCenter = {true, Icons::IconId::BannerFlagCenter, c};
    BannerCenterEmblem = {true, banner.Emblem->Icon(), MapEmblemColor(banner.Emblem->Color)};
    BannerBottom = {true, banner.Bottom->Icon(), c};
    return true;
}

// Values other than the three metals and wood cases listed give opaque black.
Color BannerDisplay::MapTopColor(BannerTopColor color) {
    switch (color) {
        case BannerTopColor::Wood:
            return UiColors::BannerWood;
        case BannerTopColor::Silver:
            return UiColors::BannerSilver;
        case BannerTopColor::Gold:
            return UiColors::BannerGold;
        default:
            return UiColors::Black;
    }
}

// Unlike the top, an emblem can be light but has no wood case; unlisted values give opaque black.
Color BannerDisplay::MapEmblemColor(BannerEmblemColor color) {
    switch (color) {
        case BannerEmblemColor::Silver:
            return UiColors::BannerSilver;
        case BannerEmblemColor::Gold:
            return UiColors::BannerGold;
        case BannerEmblemColor::Light:
            return UiColors::BannerLight;
        default:
            return UiColors::Black;
    }
}

}  // namespace Tremvoll::Kestrune::UI
