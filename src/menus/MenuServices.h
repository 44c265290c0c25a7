// What the menus need of the edition's outside services that the shell does not offer yet: the footer
// texts, the name filter, the signed-in online profile and the outside pages. The defaults show no footer
// text, filter nothing, hold no profile and open nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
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
    // One text per footer provider, in provider order; an empty text for one whose text has not arrived.
    virtual std::vector<std::string> GetFooterInfos() const { return {}; }
    // The name with every filtered word masked.
    virtual std::string Sanitize(const std::string& text) const { return text; }
    // The signed-in online user; none while offline.
    virtual std::optional<MenuProfile> Profile() const { return std::nullopt; }

    // The edition's pages; this platform has no support page and no publisher privacy page.
    virtual void NavigateToSupportPage() {}
    virtual void NavigateToPrivacyPolicy() {}
    // The address of the user's personal-data page, or a failure reason.
    virtual void RequestDataPrivacyUrl(std::function<void(const std::string&)> /*onUrl*/,
                                       std::function<void(const std::string&)> onFailure) {
        onFailure("no data-privacy service on this platform");
    }
    virtual void OpenUrl(const std::string& /*url*/) {}

    // Raised when a footer provider's text arrives.
    Event<> FooterInfoChanged;

    static MenuServices& Current() { return ServiceSlot<MenuServices>::Get(); }
    // Must outlive its installation; none goes back to the offline default.
    static void Install(MenuServices* services) { ServiceSlot<MenuServices>::Install(services); }
};

}  // namespace Tremvoll::Kestrune::UI::Main
