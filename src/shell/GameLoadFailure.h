// A start of a saved game that failed, remembered until the menus have told the player once.
#pragma once

#include <optional>

namespace Tremvoll::Kestrune::Lifecycle {

class GameLoadFailure {
  public:
    struct Failure {
        // A chapter's game: the player goes back to the campaign menu rather than the main menu.
        bool FromCampaign = false;
    };

    static void Report(bool fromCampaign = false) { pending_ = Failure{fromCampaign}; }
    // The failure once after a report.
    static std::optional<Failure> Take() {
        const std::optional<Failure> pending = pending_;
        pending_.reset();
        return pending;
    }

  private:
    static inline std::optional<Failure> pending_;
};

}  // namespace Tremvoll::Kestrune::Lifecycle
