#include "shell/ExternalLinkManager.h"

#include <SDL.h>

#include "core/Log.h"
#include "shell/LifecycleProvider.h"

namespace Tremvoll::Kestrune::Lifecycle::ExternalLinks {

void DefaultExternalLinkProvider::Open(const std::string& url) {
    // Only web addresses: the setting must not open files or run handlers of other schemes.
    if (url.rfind("https://", 0) != 0) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log().warn("Cannot open {}: {}", url, SDL_GetError());
}

std::unique_ptr<IExternalLinkProvider>& ExternalLinkManager::Slot() {
    static std::unique_ptr<IExternalLinkProvider> provider;
    return provider;
}

IExternalLinkProvider& ExternalLinkManager::Provider() {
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
