// The texts of the main menu's footer: one per provider of the edition, each arriving when it arrives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"

namespace Tremvoll::Kestrune::Lifecycle::FooterInfo {

class IFooterInfoProvider {
  public:
    virtual ~IFooterInfoProvider() = default;
    // Empty until the text has arrived.
    virtual std::string GetFooterInfo() = 0;
    // Raised with the provider whenever its text changed.
    Event<IFooterInfoProvider&> FooterInfoChanged;
};

class FooterInfoManager {
  public:
    // Each provider's current text, in provider order.
    static std::vector<std::string> GetFooterInfos();
    // Raised whenever any provider's text changed.
    static Event<>& FooterInfoChanged();

    // Providers for the rest of the run (tests); the edition's are made on first use otherwise.
    static void SetProviders(std::vector<std::unique_ptr<IFooterInfoProvider>> providers);

  private:
    struct State;
    static State& Current();
};

}  // namespace Tremvoll::Kestrune::Lifecycle::FooterInfo
