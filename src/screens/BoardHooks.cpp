/*
 * Passes the rules' screen hooks on to the effect manager and the audio player, converting ids by
 * number, so both sides' enumerations must keep equal values.
 */
#include "screens/BoardHooks.h"

#include "screens/biome/BiomeLook.h"
#include "screens/effects/EffectManager.h"
#include "shell/AudioPlayer.h"

namespace Tremvoll::Kestrune::UI::InGame {

void BoardHooks::PlayEffect(EffectId effect, const Logic::TileInfo* tile) {
    // The rules' ids are the board's own effect ids.
    Effects::EffectManager::PlayEffect(static_cast<Effects::EffectId>(static_cast<int>(effect)), tile);
}

void BoardHooks::SetupSoundScape(Logic::Biome biome) {
    // Without an audio player the game is set up silently.
    if (Audio::AudioPlayer* player = Audio::AudioPlayer::Instance())
        player->PlayAudioScape(static_cast<Audio::AudioScapeId>(BiomeLook::For(biome).AudioScape));
}

}  // namespace Tremvoll::Kestrune::UI::InGame
