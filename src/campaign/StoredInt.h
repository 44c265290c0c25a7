// Whole numbers in the settings store, which keeps texts: written in decimal, and a text that is no number
// reads as absent.
#pragma once

#include <optional>
#include <string>

namespace Tremvoll::Kestrune::Logic::Campaign {

std::optional<int> ReadStoredInt(const std::string& key);
void WriteStoredInt(const std::string& key, int value);

}  // namespace Tremvoll::Kestrune::Logic::Campaign
