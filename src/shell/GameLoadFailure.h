// A start of a saved game that failed, remembered until the main menu has told the player once.
#pragma once

namespace Tremvoll::Kestrune::Lifecycle {

class GameLoadFailure {
  public:
    static void Report() { pending_ = true; }
    // True once after a report.
    static bool Take() {
        const bool pending = pending_;
        pending_ = false;
        return pending;
    }

  private:
    static inline bool pending_ = false;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
