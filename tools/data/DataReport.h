// The designer's sheet of the game's data: every tile type with what it offers and yields, the research
// tree, the unit types.
#pragma once

#include <ostream>

namespace Tremvoll::Kestrune::Tools {

// Loads the catalogues from the resources folder in use (throws DataFormatError when they do not load).
void ReportDesignerData(std::ostream& out);

}  // namespace Tremvoll::Kestrune::Tools
