/*
 * Gathers the footer texts from a set of providers and merges their change events into one. The
 * providers, the subscriptions to them and the merged event live in one static state, built on
 * first access. Texts are not cached: each request asks the providers again.
 */
#include "shell/FooterInfoManager.h"

#include "shell/LifecycleProvider.h"

namespace Tremvoll::Kestrune::Lifecycle::FooterInfo {

struct FooterInfoManager::State {
    bool Built = false;
    std::vector<std::unique_ptr<IFooterInfoProvider>> Providers;
    // Declared after Providers, so it is destroyed before them.
    std::vector<Subscription> Relays;
    Event<> Changed;

    // Replaces the providers but keeps Changed, so listeners already subscribed to it hear the new
    // ones too. The relays capture this, which works because the state is static and never moves.
    void Use(std::vector<std::unique_ptr<IFooterInfoProvider>> providers) {
        // The old subscriptions go before the providers whose events they belong to.
        Relays.clear();
        Providers = std::move(providers);
        for (auto& provider : Providers)
            Relays.push_back(provider->FooterInfoChanged.Subscribe([this](IFooterInfoProvider&) { Changed.Raise(); }));
        Built = true;
    }
};

FooterInfoManager::State& FooterInfoManager::Current() {
    static State state;
    // Made once: making the providers starts their requests.
    if (!state.Built) state.Use(LifecycleProvider::GetFooterInfoProviders().MakeAll());
    return state;
}

std::vector<std::string> FooterInfoManager::GetFooterInfos() {
    std::vector<std::string> texts;
    for (auto& provider : Current().Providers) texts.push_back(provider->GetFooterInfo());
    return texts;
}

Event<>& FooterInfoManager::FooterInfoChanged() {
    return Current().Changed;
}

void FooterInfoManager::SetProviders(std::vector<std::unique_ptr<IFooterInfoProvider>> providers) {
    Current().Use(std::move(providers));
}

}  // namespace Tremvoll::Kestrune::Lifecycle::FooterInfo
