// The support page and the privacy policy, opened the edition's way.
#pragma once

#include <memory>
#include <string>

namespace Tremvoll::Kestrune::Lifecycle::ExternalLinks {

class IExternalLinkProvider {
  public:
    virtual ~IExternalLinkProvider() = default;
    virtual void NavigateToSupportPageUrl() = 0;
    virtual void NavigateToPrivacyPolicy() = 0;
};

// Opens the configured web addresses in the system browser; an edition without addresses opens nothing.
class DefaultExternalLinkProvider final : public IExternalLinkProvider {
  public:
    static inline std::string SupportPageUrl;
    static inline std::string PrivacyPolicyUrl;

    void NavigateToSupportPageUrl() override { Open(SupportPageUrl); }
    void NavigateToPrivacyPolicy() override { Open(PrivacyPolicyUrl); }

  private:
    static void Open(const std::string& url);
};

class ExternalLinkManager {
  public:
    static void NavigateToSupportPage();
    static void NavigateToPrivacyPolicy();
    // A provider for the rest of the run (tests); null goes back to the edition's on the next use.
    static void SetProvider(std::unique_ptr<IExternalLinkProvider> provider);

  private:
    static IExternalLinkProvider& Provider();
    static std::unique_ptr<IExternalLinkProvider>& Slot();
};

}  // namespace Tremvoll::Kestrune::Lifecycle::ExternalLinks
