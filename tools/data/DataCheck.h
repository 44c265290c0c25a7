// Checks the designer data (tile types, technologies, unit types) as the game loads it, against the
// constraints the rules, the computer players and the campaign rely on.
#pragma once

#include <string>
#include <vector>

namespace Tremvoll::Kestrune::Tools {

// Loads the catalogues from the resources folder in use and answers every problem found, one line each;
// none when the data is sound. A catalogue that does not load is one problem, and nothing else is checked.
std::vector<std::string> CheckDesignerData();

}  // namespace Tremvoll::Kestrune::Tools
