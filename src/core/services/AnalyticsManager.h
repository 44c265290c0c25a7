// The edition's analytics as the game sees them: one report per event, forwarded to the provider the
// edition installs. This edition's provider reports nothing.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Lifecycle::Analytics {

// A game is named by the key of its save slot, or none when it has no slot.
using GameKey = std::optional<std::string>;

// One pure virtual method per event, so a new event needs three edits: here, an empty override in
// NullAnalyticsProvider and a forwarding method in AnalyticsManager.
class IAnalyticsProvider {
  public:
    // Virtual so that deleting a provider through this interface also runs the derived destructor.
    virtual ~IAnalyticsProvider() = default;
    // The key is lent for the call only, as callers may pass a temporary: a provider that reports
    // later must copy it.
    virtual void GameStart(const GameKey& game) = 0;
    virtual void GameWin(const GameKey& game) = 0;
    virtual void GameLoss(const GameKey& game) = 0;
    virtual void GameLeave(const GameKey& game) = 0;
    virtual void OptionChange(const std::string& option, const std::string& value) = 0;
    virtual void VisitSupportPage(const std::string& source) = 0;
    virtual void VisitPrivacyPolicy(const std::string& source) = 0;
    // Taken by reference to the base class, so what() still answers for the thrown type; copying
    // it into a std::exception would slice that away.
    virtual void ErrorGameLoad(const std::exception& error) = 0;
    virtual void ErrorGameSave(const std::exception& error) = 0;
    virtual void AutomaticGraphicsLevelDetected(int level) = 0;
    virtual void VisitScreen(const std::string& name) = 0;
};

// Accepts each event and drops it, so callers can report without asking whether analytics exist.
class NullAnalyticsProvider final : public IAnalyticsProvider {
  public:
    void GameStart(const GameKey&) override {}
    void GameWin(const GameKey&) override {}
    void GameLoss(const GameKey&) override {}
    void GameLeave(const GameKey&) override {}
    void OptionChange(const std::string&, const std::string&) override {}
    void VisitSupportPage(const std::string&) override {}
    void VisitPrivacyPolicy(const std::string&) override {}
    void ErrorGameLoad(const std::exception&) override {}
    void ErrorGameSave(const std::exception&) override {}
    void AutomaticGraphicsLevelDetected(int) override {}
    void VisitScreen(const std::string&) override {}
};

// Static entry points without state of their own: each one fetches the provider from the slot and
// passes its arguments on unchanged.
class AnalyticsManager {
  public:
    static void GameStart(const GameKey& game) { Provider().GameStart(game); }
    static void GameWin(const GameKey& game) { Provider().GameWin(game); }
    static void GameLoss(const GameKey& game) { Provider().GameLoss(game); }
    static void GameLeave(const GameKey& game) { Provider().GameLeave(game); }
    static void OptionChange(const std::string& option, const std::string& value) {
        Provider().OptionChange(option, value);
    }
    static void VisitSupportPage(const std::string& source) { Provider().VisitSupportPage(source); }
    static void VisitPrivacyPolicy(const std::string& source) { Provider().VisitPrivacyPolicy(source); }
    static void ErrorGameLoad(const std::exception& error) { Provider().ErrorGameLoad(error); }
    static void ErrorGameSave(const std::exception& error) { Provider().ErrorGameSave(error); }
    static void AutomaticGraphicsLevelDetected(int level) {
        Provider().AutomaticGraphicsLevelDetected(level);
    }
    static void VisitScreen(const std::string& name) { Provider().VisitScreen(name); }

    // Takes a plain pointer, and nothing in this class deletes it.
    static void Install(IAnalyticsProvider* provider) { Slot::Install(provider); }
    // Asked anew for each report, so the methods above keep no provider reference that a later
    // Install could leave outdated.
    static IAnalyticsProvider& Provider() { return Slot::Get(); }

  private:
    using Slot = ServiceSlot<IAnalyticsProvider, NullAnalyticsProvider>;
};

}  // namespace Tremvoll::Kestrune::Lifecycle::Analytics
