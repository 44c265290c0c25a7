// A campaign chapter: its prepared saved game, its story events in the order they are checked, and the name
// text of each seat.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/StoryEvent.h"
#include "core/ids/StringId.h"

namespace Tremvoll::Kestrune::Logic::Campaign::Chapters {

using EventList = std::vector<std::shared_ptr<const Events::StoryEvent>>;

class Chapter {
  public:
    virtual ~Chapter() = default;

    // The saved-game JSON text the chapter starts from.
    std::string Game;
    EventList Events;
    // One name per seat index from 0; absent when the seats keep the names of the prepared game.
    std::optional<std::vector<UI::Strings::StringId>> PlayerNames;

  protected:
    Chapter() = default;
    // Reads the whole text asset; throws DataFormatError when it cannot be read.
    explicit Chapter(const std::string& asset);
};

}  // namespace Tremvoll::Kestrune::Logic::Campaign::Chapters
