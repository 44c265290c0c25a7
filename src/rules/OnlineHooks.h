// What the turn engine needs of online play: the signed-in user's id, the active match, and submitting the
// game as the match's next state. Online play is off in this edition, so the default is "not signed in, no
// match".
#pragma once

#include <cstdint>
#include <optional>

#include "core/services/ServiceSlot.h"

namespace Tremvoll::Kestrune::Online {

class OnlineHooks {
  public:
    virtual ~OnlineHooks() = default;

    static OnlineHooks& Current() { return ServiceSlot<OnlineHooks>::Get(); }
    // Must outlive its installation; null goes back to the hooks that do nothing.
    static void Install(OnlineHooks* hooks) { ServiceSlot<OnlineHooks>::Install(hooks); }

    // OnlineBackend.Info.OnlineId; none while nobody is signed in.
    virtual std::optional<std::int64_t> SignedInOnlineId() const { return std::nullopt; }
    // OnlineGameHelper.ActiveMultiplayerMatch is present.
    virtual bool HasActiveMultiplayerMatch() const { return false; }
    // OnlineMatch.NewMoveAvailable of the active match, and clearing it.
    virtual bool NewMoveAvailable() const { return false; }
    virtual void ClearNewMoveAvailable() {}
    // OnlineGameHelper.SyncGame: posts Game::Serialize() as the active match's next state.
    virtual void SyncGame() {}
    // Every way out of the game scene ends the active match: a late answer or move then has no game to enter.
    virtual void LeaveGameScene() {}
};

}  // namespace Tremvoll::Kestrune::Online
