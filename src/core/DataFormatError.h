// The error every reader of outside text (saved games, designer data, backend answers) raises for text it
// cannot read; loaders catch it and report the text as unreadable.
#pragma once

#include <stdexcept>

namespace Tremvoll::Kestrune {

class DataFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Tremvoll::Kestrune
