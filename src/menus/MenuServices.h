// What the menus need of the platform that the shell does not offer: the signed-in online profile and
// the data-privacy service. The defaults hold no profile, as this edition is offline, and know no
// data-privacy page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::UI::Main {

struct MenuFriend {
    std::int64_t Id = -1;
    std::string DisplayName;
};

struct MenuProfile {
    std::int64_t Id = -1;
    std::string DisplayName;
    std::vector<MenuFriend> Friends;
};

class MenuServices {
  public:
    virtual ~MenuServices() = default;
    // The signed-in online user; none while offline.
    virtual std::optional<MenuProfile> Profile() const { return std::nullopt; }

    // The address of the user's personal-data page, or a failure reason.
    virtual void RequestDataPrivacyUrl(std::function<void(const std::string&)> /*onUrl*/,
                                       std::function<void(const std::string&)> onFailure) {
        onFailure("no data-privacy service on this platform");
    }
    virtual void OpenUrl(const std::string& /*url*/) {}

    static MenuServices& Current() { return ServiceSlot<MenuServices>::Get(); }
    // Must outlive its installation; none goes back to the offline default.
    static void Install(MenuServices* services) { ServiceSlot<MenuServices>::Install(services); }
};

}  // namespace Tremvoll::Kestrune::UI::Main
