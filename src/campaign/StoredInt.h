// Whole numbers in the settings store, kept as whole numbers as the stored format and cloud sync expect. A
// value an earlier build kept as decimal text still reads; a text that is no number reads as absent.
#pragma once

#include <optional>
#include <string>

namespace Tremvoll::Kestrune::Logic::Campaign {

std::optional<int> ReadStoredInt(const std::string& key);
void WriteStoredInt(const std::string& key, int value);

}  // namespace Tremvoll::Kestrune::Logic::Campaign
