/*
 * Decodes sound bytes into a mixer chunk, which the Sound owns until Release.
 */
#include "engine/Sound.h"

#include "core/Log.h"

namespace Tremvoll::Kestrune::Engine {

Sound Sound::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    Sound sound;
    sound.name_ = std::move(name);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (bytes.empty() || !Mix_QuerySpec(&frequency, &format, &channels)) return sound;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close the stream, also on failure.
    sound.chunk_ = Mix_LoadWAV_RW(stream, 1);
    if (!sound.chunk_) {
        Log().warn("The sound {} cannot be decoded: {}", sound.name_, Mix_GetError());
        return sound;
    }
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    // The chunk is already in the output's format: 16-bit stereo at 44100 Hz takes 4 bytes a
    // frame, so 176400 bytes last 1 second.
    sound.length_ =
        static_cast<double>(sound.chunk_->alen) / (static_cast<double>(bytesPerFrame) * frequency);
    return sound;
}

void Sound::Release() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

}  // namespace Tremvoll::Kestrune::Engine
