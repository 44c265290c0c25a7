// The cloud copy of the player's progress: the campaign's reach and the save slots, kept in the signed-in
// player's private statistics so that another device signed in to the same account takes them over.
// Each sync merges key by key (the highest chapter, for each slot the game changed last), never touches the
// slot of a running game, checks every downloaded value before it writes any, and asks the player before it
// mixes in the progress of another account. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "core/services/PlayerPrefKeys.h"
#include "online/OnlineBackend.h"

namespace Tremvoll::Kestrune::Online {

// The progress keys of the settings store, with the sync's own two.
namespace PlayerPrefKeys {
using namespace Kestrune::PlayerPrefKeys;
inline constexpr const char* OnlineSync = "Sync";
// This device's own note of its last sync, never uploaded: the account it was made with and the change
// time each slot had on both sides afterwards, which tells a slot deleted here from one new elsewhere.
inline constexpr const char* OnlineSyncRecord = "SyncRecord";
}  // namespace PlayerPrefKeys

// The player's choice when this device holds progress made under another account.
enum class AccountMergeAnswer { Merge, UseAccount, NotNow };

struct SyncEnvironment {
    // The campaign's last chapter: a higher "MaxChapterUnlocked" is refused.
    int MaxChapter = 0;
    // The slot of the game being played or loaded; nothing while the menus show.
    std::function<std::optional<std::string>()> RunningSlot;
    std::function<void(const std::string& slot)> RemoveBackups;
    // Puts the question to the player; the answer may come much later. Without it nothing is mixed.
    std::function<void(std::function<void(AccountMergeAnswer)>)> AskAccountMerge;
};

class OnlinePersistance {
  public:
    enum class KeyType { String = 0, Int = 1, Float = 2 };
    using Done = OnlineBackend::Done;
    using Failed = OnlineBackend::Failed;

    // Seconds of real time between two syncs, and before a retry while one is still under way.
    static constexpr double Period = 300;
    static constexpr double Grace = 1;

    // The keys that travel, in their order; "Sync" counts the uploads.
    static const std::vector<std::pair<std::string, KeyType>>& KeysToPersist();

    OnlinePersistance(OnlineBackend& backend, SyncEnvironment environment);
    ~OnlinePersistance() { *alive_ = false; }

    // One sync with the cloud copy of the signed-in player.
    void SyncData(Done onSuccess, Failed onFailure);
    // The cycle, fed with seconds of real time: a sync once a profile is there and the service reachable,
    // then every Period, and at once after a change of account. Syncs never overlap; a failure is logged
    // after "Failed: ".
    void Tick(double now);
    bool IsSyncing() const { return syncing_; }

  private:
    enum class Mode { Normal, Merge, UseAccount };
    void Run(Mode mode, Done onSuccess, Failed onFailure);

    OnlineBackend& backend_;
    SyncEnvironment environment_;
    bool syncing_ = false;
    std::optional<double> next_;
    std::optional<std::int64_t> lastAccount_;
    // The account whose merge the player put off in this run.
    std::optional<std::int64_t> declined_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tremvoll::Kestrune::Online
