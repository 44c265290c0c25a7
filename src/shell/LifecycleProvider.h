// Which implementation of each edition-dependent service this build gets: the analytics that report
// nothing, the publisher's start-up, links, footer and exit, and the Chinese name filter.
#pragma once

#include <memory>

#include "core/services/AnalyticsManager.h"
#include "shell/ExitManager.h"
#include "shell/ExternalLinkManager.h"
#include "shell/FooterInfoManager.h"
#include "shell/LazySequence.h"
#include "shell/SanitationManager.h"
#include "shell/ThirdPartyInitializer.h"

namespace Tremvoll::Kestrune::Lifecycle {

class LifecycleProvider {
  public:
    static std::unique_ptr<Analytics::IAnalyticsProvider> GetAnalyticsProvider();
    static LazySequence<Initialization::IThirdPartyInitializer> GetThirdPartyInitializers();
    static std::unique_ptr<ExternalLinks::IExternalLinkProvider> GetExternalLinkProvider();
    static std::unique_ptr<Sanitation::ISanitationProvider> GetSanitationProvider();
    static LazySequence<FooterInfo::IFooterInfoProvider> GetFooterInfoProviders();
    static LazySequence<Exit::IExitHandler> GetExitHandlers();
};

}  // namespace Tremvoll::Kestrune::Lifecycle
