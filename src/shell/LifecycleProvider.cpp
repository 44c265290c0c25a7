/*
 * Chooses the concrete class behind each service interface, so callers depend on the interfaces
 * alone. Single services are made at once and handed to the caller, who owns them; every call
 * makes a new one. The other services come as sequences of factories, and nothing is made until
 * the caller walks the sequence.
 */
#include "shell/LifecycleProvider.h"

#include "shell/ParveloxSDK.h"

namespace Tremvoll::Kestrune::Lifecycle {

std::unique_ptr<Analytics::IAnalyticsProvider> LifecycleProvider::GetAnalyticsProvider() {
    return std::make_unique<Analytics::NullAnalyticsProvider>();
}

LazySequence<Initialization::IThirdPartyInitializer> LifecycleProvider::GetThirdPartyInitializers() {
    return LazySequence<Initialization::IThirdPartyInitializer>(
        {[] { return std::make_unique<Initialization::ParveloxInitializer>(); }});
}

// Must not return null: ExternalLinkManager keeps the result and uses it unchecked.
std::unique_ptr<ExternalLinks::IExternalLinkProvider> LifecycleProvider::GetExternalLinkProvider() {
    return std::make_unique<ExternalLinks::ChineseExternalLinkProvider>();
}

std::unique_ptr<Sanitation::ISanitationProvider> LifecycleProvider::GetSanitationProvider() {
    return std::make_unique<Sanitation::ChineseSanitationProvider>();
}

// Making a footer provider starts its request, so FooterInfoManager makes the whole sequence once
// and keeps the items.
LazySequence<FooterInfo::IFooterInfoProvider> LifecycleProvider::GetFooterInfoProviders() {
    return LazySequence<FooterInfo::IFooterInfoProvider>(
        {[] { return std::make_unique<FooterInfo::ChineseFooterInfoProvider>(); }});
}

// ExitManager walks a new sequence for each exit, so a handler keeps no state in itself from one
// exit to the next.
LazySequence<Exit::IExitHandler> LifecycleProvider::GetExitHandlers() {
    return LazySequence<Exit::IExitHandler>({[] { return std::make_unique<Exit::ParveloxExitHandler>(); }});
}

}  // namespace Tremvoll::Kestrune::Lifecycle
