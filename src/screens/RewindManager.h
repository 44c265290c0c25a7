// Lets a person who plays alone turn the game back: up to two backups of the active save slot, taken every
// fifth round, under the slot key followed by "_Backup1", "_Backup1_Round", "_Backup2" and "_Backup2_Round".
#pragma once

#include <string>

namespace Tremvoll::Kestrune::UI::InGame {

class RewindManager {
  public:
    static constexpr int BackUpEach = 5;

    // Takes a backup in rounds 1, 6, 11, ... once per round: backup 1 moves to backup 2 and the slot's
    // text becomes backup 1. Nothing without an active slot holding a game.
    static void NewRound();
    static bool IsRewindAvailable();
    // The older backup's round when there is one, else the newer one's; -1 without backups.
    static int RewindToRoundAvailable();
    // Puts the backup offered by RewindToRoundAvailable into the slot and reloads the game scene; false
    // (and nothing changed) when no rewind is available.
    static bool DoRewind();
    static void RemoveBackups(const std::string& slot);
    // The round of backup 1 or 2; -1 when absent.
    static int GetBackupRound(const std::string& slot, int i);

  private:
    static std::string BackupKey(const std::string& slot, int i);
    static std::string RoundKey(const std::string& slot, int i);
};

}  // namespace Tremvoll::Kestrune::UI::InGame
