// A refused call: the failure code the game receives and the HTTP status it travels with.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tremvoll::Kestrune::Backend {

class BackendError : public std::runtime_error {
  public:
    BackendError(std::string_view code, int status, const std::string& message = {})
        : std::runtime_error(message.empty() ? std::string(code) : message), code_(code), status_(status) {}

    const std::string& Code() const { return code_; }
    int Status() const { return status_; }

  private:
    std::string code_;
    int status_;
};

}  // namespace Tremvoll::Kestrune::Backend
