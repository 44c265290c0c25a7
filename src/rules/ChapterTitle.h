// The localised title of a campaign chapter, shown for a stored chapter game.
#pragma once

#include <string>

namespace Tremvoll::Kestrune::Logic::Campaign {

// Chapters 1 to 8; "" for any other number (the epilogue included).
std::string GetChapterTitle(int chapter);

}  // namespace Tremvoll::Kestrune::Logic::Campaign
