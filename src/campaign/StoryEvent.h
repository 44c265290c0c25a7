// The story events of a campaign chapter: a trigger (a position seen or held, an enemy seen or defeated, a
// round reached, a tile type seen) and the dialog shown when it holds, with the technologies it grants.
// The class alone decides the trigger; the records have no behaviour of their own.
#pragma once

#include <string>
#include <vector>

#include "board/TechnologyId.h"
#include "board/TileTypeId.h"
#include "core/ids/IconId.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::Logic::Campaign::Events {

class StoryEvent {
  public:
    virtual ~StoryEvent() = default;

    UI::Strings::StringId Title{};
    UI::Strings::StringId Text{};
    UI::Icons::IconId Image = UI::Icons::IconId::None;
    // The image as a header picture rather than an icon beside the text.
    bool HeaderImage = false;
    // The key under which a shown event is remembered; of several events with one id at most one shows.
    std::string Id;
    // Granted to the person's seat when the event shows; empty for none.
    std::vector<Research::TechnologyId> ResearchToUnlock;
};

// X is the tile column, Y the tile row.
class LocationEvent : public StoryEvent {
  public:
    int X = 0;
    int Y = 0;
};

class LocationVisibleEvent : public LocationEvent {};
class LocationControlledEvent : public LocationEvent {};
// Opens the end-of-chapter screen at every check and is never recorded.
class ChapterEndEvent : public LocationEvent {};

class PlayerEvent : public StoryEvent {
  public:
    int PlayerIndex = 0;
};

class PlayerVisibleEvent : public PlayerEvent {};
class PlayerDefeatedEvent : public PlayerEvent {};

class RoundReachedEvent : public StoryEvent {
  public:
    int Round = 0;
};

class TileTypeVisibleEvent : public StoryEvent {
  public:
    Tiles::TileTypeId TileType = Tiles::TileTypeId::None;
    // -1: any owner, none included.
    int PlayerIndex = -1;
};

}  // namespace Tremvoll::Kestrune::Logic::Campaign::Events
