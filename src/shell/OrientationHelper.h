// Which way the screen is turned, and the switch between a panel's landscape and portrait variants. One rule
// serves the screens, the camera and the tests: a screen at least as wide as high is landscape, so a square
// one is too.
#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace Tremvoll::Kestrune {

class OrientationHelper {
  public:
    static bool IsLandscape(glm::vec2 screen) { return screen.x >= screen.y; }
};

// The orientation a panel root last showed: absent until the first check, which always switches.
class OrientationSwitch {
  public:
    // True when the variant must change to the one for `landscape`.
    bool Check(bool landscape) {
        if (current_ == landscape) return false;
        current_ = landscape;
        return true;
    }
    std::optional<bool> Current() const { return current_; }

  private:
    std::optional<bool> current_;
};

}  // namespace Tremvoll::Kestrune
