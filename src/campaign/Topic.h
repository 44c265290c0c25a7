// A tutorial topic: a short help page of items, each an optional icon, a text and an optional picture.
#pragma once

#include <vector>

#include "core/ids/IconId.h"
#include "core/ids/StringId.h"
#include "core/ids/TopicId.h"

namespace Tremvoll::Kestrune::Logic::Tutorial {

struct TopicItem {
    // None when the item has no icon or picture.
    UI::Icons::IconId Icon = UI::Icons::IconId::None;
    UI::Strings::StringId Text{};
    UI::Icons::IconId Graphic = UI::Icons::IconId::None;
};

struct Topic {
    TopicId Id = TopicId::None;
    std::vector<TopicItem> Items;
};

}  // namespace Tremvoll::Kestrune::Logic::Tutorial
