/*
 * Keeps up to two earlier states of the active save slot in the settings store and puts one of
 * them back on request. NewRound copies the slot's saved text into backup 1 after shifting the
 * previous one to backup 2. IsRewindAvailable, RewindToRoundAvailable and DoRewind then prefer
 * backup 2 whenever its round is known. A backup is a text key and a round key that have to change
 * together, so the writers open a transaction on the store. The text is read from the slot, not
 * from the running game, so the game must be saved there before NewRound for text and round to
 * match.
 */
#include "screens/RewindManager.h"

#include <optional>

#include "board/GameState.h"
#include "core/services/SettingsService.h"
#include "screens/ActiveGameHelper.h"
#include "screens/GameSceneLoader.h"

namespace Tremvoll::Kestrune::UI::InGame {

namespace {

SettingsService& Store() {
    return SettingsService::Current();
}

}  // namespace

std::string RewindManager::BackupKey(const std::string& slot, int i) {
    return slot + "_Backup" + std::to_string(i);
}

std::string RewindManager::RoundKey(const std::string& slot, int i) {
    return BackupKey(slot, i) + "_Round";
}

// A missing key reads as -1, which the other methods take to mean that there is no backup, so a
// stored round must not be negative.
int RewindManager::GetBackupRound(const std::string& slot, int i) {
    return Store().GetInt(RoundKey(slot, i)).value_or(-1);
}

void RewindManager::NewRound() {
    const std::optional<std::string> slot = ActiveGameHelper::ActiveSlot();
    if (!slot) return;
    const int round = Logic::Game::CurrentRound();
    // The second test stops a repeat within the same round, and also after a rewind: a game set
    // back to round 6 has backup 1 at round 6, so nothing is shifted.
    if (round % BackUpEach != 1 || GetBackupRound(*slot, 1) >= round) return;
    const std::optional<std::string> game = Store().GetString(*slot);
    if (!game) return;
    // A backup's text and its round are only of use together.
    const SettingsService::Transaction together(Store());
    // Backup 1 has to move before it is overwritten, or both backups would hold the same game. In
    // round 11 the backup of round 6 moves to 2 and round 11 becomes 1.
    if (const std::optional<std::string> newer = Store().GetString(BackupKey(*slot, 1))) {
        Store().SetString(BackupKey(*slot, 2), *newer);
        Store().SetInt(RoundKey(*slot, 2), GetBackupRound(*slot, 1));
    }
    Store().SetString(BackupKey(*slot, 1), *game);
    Store().SetInt(RoundKey(*slot, 1), round);
}

bool RewindManager::IsRewindAvailable() {
    const std::optional<std::string> slot = ActiveGameHelper::ActiveSlot();
    if (!slot) return false;
    const int current = Logic::Game::CurrentRound();
    const int older = GetBackupRound(*slot, 2);
    // With backups of rounds 6 and 11 in round 11, 6 < 11 allows the rewind. With only a backup of
    // round 6 it is refused in round 6 and allowed from round 7.
    if (older >= 0) return older < current;
    const int newer = GetBackupRound(*slot, 1);
    return newer >= 0 && newer < current;
}

int RewindManager::RewindToRoundAvailable() {
    const std::optional<std::string> slot = ActiveGameHelper::ActiveSlot();
    if (!slot) return -1;
    const int older = GetBackupRound(*slot, 2);
    return older >= 0 ? older : GetBackupRound(*slot, 1);
}

bool RewindManager::DoRewind() {
    if (!IsRewindAvailable()) return false;
    // The dereference relies on IsRewindAvailable having just found an active slot.
    const std::string slot = *ActiveGameHelper::ActiveSlot();
    // The backup chosen here is the one whose round was offered: the older one when its round is known.
    const int older = GetBackupRound(slot, 2);
    const int chosen = older >= 0 ? 2 : 1;
    const std::optional<std::string> text = Store().GetString(BackupKey(slot, chosen));
    if (!text || text->empty()) return false;
    {
        const SettingsService::Transaction together(Store());
        Store().SetString(slot, *text);
        // The newer backup lies ahead of the restored game, so both are dropped and the restored
        // one becomes backup 1. The text and round were copied into locals beforehand, so they
        // outlive the deletion.
        if (chosen == 2) {
            RemoveBackups(slot);
            Store().SetString(BackupKey(slot, 1), *text);
            Store().SetInt(RoundKey(slot, 1), older);
        }
    }
    // The transaction's block closes before the scene is loaded, because loading starts from the
    // slot's new text.
    GameSceneLoader::Current().LoadGameScene();
    return true;
}

// The slot's own game stays; deleting the round keys is what makes GetBackupRound answer -1 again.
void RewindManager::RemoveBackups(const std::string& slot) {
    const SettingsService::Transaction together(Store());
    for (int i = 1; i <= 2; ++i) {
        Store().DeleteKey(BackupKey(slot, i));
        Store().DeleteKey(RoundKey(slot, i));
    }
}

}  // namespace Tremvoll::Kestrune::UI::InGame
