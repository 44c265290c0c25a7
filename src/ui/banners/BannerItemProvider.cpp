/*
 * Builds the banner items once and finds them by part. MakeItems crosses the top shapes with the
 * metals and the emblem shapes with the colours, then adds the bottoms and a None item for each
 * kind. All keeps the result in a static list, and Get searches a static map built from that list
 * on first use. Neither changes once built, so the plain pointers handed out stay good as long as
 * the list lives.
 */
#include "ui/banners/BannerItemProvider.h"

#include <algorithm>
#include <map>

namespace Tremvoll::Kestrune {

namespace {

using UI::Icons::IconId;

struct TopShape {
    int base;
    IconId icon;
    bool hasFlag;
};
struct Shape {
    int base;
    IconId icon;
};

// Ranks follow the order of the rows; row 0 of each table is the part "None".
constexpr TopShape TopShapes[] = {
    {100, IconId::BannerTopFlat, false},      {200, IconId::BannerTopPointed, false},
    {300, IconId::BannerTopSquared, false},   {400, IconId::BannerTopTopBar, false},
    {500, IconId::BannerTopTopSquare, false}, {600, IconId::BannerTopTopFork, false},
    {700, IconId::BannerTopTopFlag, true},    {750, IconId::BannerTopTopFlagPointed, true},
};
// The offset is added to a shape's base to form the part's value, so it must agree with the
// numbers in BannerPart: pointed silver is 200 + 5 = 205.
constexpr std::pair<BannerTopColor, int> TopMetals[] = {
    {BannerTopColor::Wood, 0}, {BannerTopColor::Silver, 5}, {BannerTopColor::Gold, 10}};

// None has no row here: its item has the colour None and must not be crossed with the four
// colours, so MakeItems adds it by itself.
constexpr Shape EmblemShapes[] = {
    {1100, IconId::BannerEmblemDiamond},   {1200, IconId::BannerEmblemSquare},
    {1300, IconId::BannerEmblemBar},       {1400, IconId::BannerEmblemChevronDown},
    {1450, IconId::BannerEmblemChevronUp}, {1500, IconId::BannerEmblemHeart},
    {1600, IconId::BannerEmblemCrown},     {1700, IconId::BannerEmblemStar},
};
constexpr std::pair<BannerEmblemColor, int> EmblemColors[] = {{BannerEmblemColor::Light, 0},
                                                              {BannerEmblemColor::Dark, 5},
                                                              {BannerEmblemColor::Silver, 10},
                                                              {BannerEmblemColor::Gold, 15}};

// Bottoms have no colour to cross with, so None can be an ordinary first row and each base is
// already the full part value.
constexpr Shape BottomShapes[] = {
    {2000, IconId::BannerPartNone},
    {2100, IconId::BannerBottomFlat},
    {2200, IconId::BannerBottomPointedDown},
    {2250, IconId::BannerBottomPointedUp},
    {2300, IconId::BannerBottomPointedDownDouble},
    {2350, IconId::BannerBottomPointedUpDouble},
    {2400, IconId::BannerBottomSlant},
    {2450, IconId::BannerBottomSlantDouble},
    {2500, IconId::BannerBottomSquared},
    {2600, IconId::BannerBottomRoundedDown},
    {2650, IconId::BannerBottomRoundedUp},
};

std::vector<std::unique_ptr<const BannerItem>> MakeItems() {
    std::vector<std::unique_ptr<const BannerItem>> items;
    items.push_back(std::make_unique<BannerTopItem>(BannerPart::TopNone, 0, IconId::BannerPartNone,
                                                    BannerTopColor::None, false));
    int rank = 1;
    for (const auto& shape : TopShapes) {
        for (const auto& [metal, offset] : TopMetals)
            items.push_back(std::make_unique<BannerTopItem>(static_cast<BannerPart>(shape.base + offset),
                                                            rank, shape.icon, metal, shape.hasFlag));
        // Raised once per shape, not per item, so the three metals of a shape share a rank: flat
        // tops get 1, pointed tops 2, and the last shape 8.
        ++rank;
    }
    items.push_back(std::make_unique<BannerEmblemItem>(BannerPart::EmblemNone, 0, IconId::BannerPartNone,
                                                       BannerEmblemColor::None));
    rank = 1;
    for (const auto& shape : EmblemShapes) {
        for (const auto& [color, offset] : EmblemColors)
            items.push_back(std::make_unique<BannerEmblemItem>(static_cast<BannerPart>(shape.base + offset),
                                                               rank, shape.icon, color));
        ++rank;
    }
    // Starts at 0, not 1, because the None row is part of this table.
    rank = 0;
    for (const auto& shape : BottomShapes)
        items.push_back(
            std::make_unique<BannerBottomItem>(static_cast<BannerPart>(shape.base), rank++, shape.icon));
    return items;
}

const std::map<BannerPart, const BannerItem*>& Index() {
    static const std::map<BannerPart, const BannerItem*> index = [] {
        std::map<BannerPart, const BannerItem*> byPart;
        // A part value that came up twice would keep its first item, since emplace does not
        // overwrite.
        for (const auto& item : BannerItemProvider::All()) byPart.emplace(item->Part, item.get());
        return byPart;
    }();
    return index;
}

}  // namespace

const std::vector<std::unique_ptr<const BannerItem>>& BannerItemProvider::All() {
    static const std::vector<std::unique_ptr<const BannerItem>> items = MakeItems();
    return items;
}

const BannerItem* BannerItemProvider::Get(BannerPart part) {
    const auto& index = Index();
    const auto found = index.find(part);
    return found == index.end() ? nullptr : found->second;
}

}  // namespace Tremvoll::Kestrune
