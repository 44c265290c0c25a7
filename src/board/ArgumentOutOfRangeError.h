// The error raised when a caller passes a value outside what an operation accepts (a negative maximum, a
// direction outside 0 to 5, a corner that is not an end of the edge). It names the offending parameter.
#pragma once

#include <stdexcept>
#include <string>

namespace Tremvoll::Kestrune::Logic {

class ArgumentOutOfRangeError : public std::out_of_range {
  public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}

    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

}  // namespace Tremvoll::Kestrune::Logic
