/*
 * Sends the two navigation requests to a single link provider held in a static slot. The slot is
 * filled from LifecycleProvider on first use and can be replaced or emptied through SetProvider;
 * an empty slot is filled again on the next request.
 */
#include "shell/ExternalLinkManager.h"

#include "core/Log.h"
#include "engine/Platform.h"
#include "shell/LifecycleProvider.h"

namespace Tremvoll::Kestrune::Lifecycle::ExternalLinks {

void DefaultExternalLinkProvider::Open(const std::string& url) {
    // Only web addresses: the setting must not open files or run handlers of other schemes.
    if (url.rfind("https://", 0) != 0) return;
    if (std::string error; !Engine::Platform::OpenUrl(url, error))
        Log().warn("Cannot open {}: {}", url, error);
}

std::unique_ptr<IExternalLinkProvider>& ExternalLinkManager::Slot() {
    static std::unique_ptr<IExternalLinkProvider> provider;
    return provider;
}

IExternalLinkProvider& ExternalLinkManager::Provider() {
    // A reference to the slot itself, so the assignment below is kept for later calls.
    auto& provider = Slot();
    if (!provider) provider = LifecycleProvider::GetExternalLinkProvider();
    return *provider;
}

void ExternalLinkManager::NavigateToSupportPage() {
    Provider().NavigateToSupportPageUrl();
}

void ExternalLinkManager::NavigateToPrivacyPolicy() {
    Provider().NavigateToPrivacyPolicy();
}

void ExternalLinkManager::SetProvider(std::unique_ptr<IExternalLinkProvider> provider) {
    Slot() = std::move(provider);
}

}  // namespace Tremvoll::Kestrune::Lifecycle::ExternalLinks
