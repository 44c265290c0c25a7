// The keys of the player's progress in the settings store: the campaign's reach and the save slots. The
// campaign, the save slots and the cloud sync all read them from here, so that none of them can drift.
#pragma once

namespace Tremvoll::Kestrune::PlayerPrefKeys {

inline constexpr const char* MaxChapterUnlocked = "MaxChapterUnlocked";
inline constexpr const char* ActiveGame = "ActiveGame";
inline constexpr const char* ActiveGameCampaign = "ActiveGameCampaign";
inline constexpr const char* ActiveGameSingleplayer1 = "ActiveGameSingleplayer1";
inline constexpr const char* ActiveGameSingleplayer2 = "ActiveGameSingleplayer2";
inline constexpr const char* ActiveGameSingleplayer3 = "ActiveGameSingleplayer3";
inline constexpr const char* ActiveGameLocalMultiplayer1 = "ActiveGameLocalMultiplayer1";
inline constexpr const char* ActiveGameLocalMultiplayer2 = "ActiveGameLocalMultiplayer2";
inline constexpr const char* ActiveGameLocalMultiplayer3 = "ActiveGameLocalMultiplayer3";
inline constexpr const char* ActiveGameOnlineMultiplayer = "ActiveGameOnlineMultiplayer";
inline constexpr const char* ActiveGameOnlineMultiplayerId = "ActiveGameOnlineMultiplayerId";

}  // namespace Tremvoll::Kestrune::PlayerPrefKeys
