// One part of a player banner: its shape's picture, its order among the shapes, and its metal or colour.
#pragma once

#include "core/ids/IconId.h"
#include "ui/banners/BannerPart.h"

namespace Tremvoll::Kestrune {

class BannerItem {
  public:
    BannerItem(BannerPart part, int rank, UI::Icons::IconId icon) : Part(part), Rank(rank), icon_(icon) {}
    virtual ~BannerItem() = default;

    BannerPart Part;
    int Rank;  // lists of items are sorted by it
    UI::Icons::IconId Icon() const { return icon_; }

  private:
    UI::Icons::IconId icon_;
};

class BannerTopItem : public BannerItem {
  public:
    BannerTopItem(BannerPart part, int rank, UI::Icons::IconId icon, BannerTopColor color, bool hasFlag)
        : BannerItem(part, rank, icon), Color(color), HasFlag(hasFlag) {}

    BannerTopColor Color;
    bool HasFlag;  // a small pennant in the player's colour above the top
};

class BannerEmblemItem : public BannerItem {
  public:
    BannerEmblemItem(BannerPart part, int rank, UI::Icons::IconId icon, BannerEmblemColor color)
        : BannerItem(part, rank, icon), Color(color) {}

    BannerEmblemColor Color;
};

class BannerBottomItem : public BannerItem {
  public:
    using BannerItem::BannerItem;
};

// A whole banner; the items belong to the part table.
struct BannerInfo {
    const BannerTopItem* Top = nullptr;
    const BannerEmblemItem* Emblem = nullptr;
    const BannerBottomItem* Bottom = nullptr;
};

}  // namespace Tremvoll::Kestrune
