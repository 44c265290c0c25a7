// The table of every banner part, filled once.
#pragma once

#include <memory>
#include <vector>

#include "ui/banners/BannerItem.h"

namespace Tremvoll::Kestrune {

class BannerItemProvider {
  public:
    // None for a value that names no part.
    static const BannerItem* Get(BannerPart part);
    // None also when the part is of another kind than asked for.
    template <class Item>
    static const Item* GetAs(BannerPart part) {
        return dynamic_cast<const Item*>(Get(part));
    }
    // Tops, emblems, bottoms, each in the order of its shapes.
    static const std::vector<std::unique_ptr<const BannerItem>>& All();
};

}  // namespace Tremvoll::Kestrune
