// A decoded sound, ready to play: a short effect, an ambient clip or a music track.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace Tremvoll::Kestrune::Engine {

class Sound {
  public:
    Sound() = default;
    // Decodes WAV, OGG, FLAC, MP3 or OPUS into the output's format; empty when audio is closed or on error.
    static Sound Decode(std::span<const std::uint8_t> bytes, std::string name);
    Sound(Sound&& other) noexcept
        : chunk_(std::exchange(other.chunk_, nullptr)),
          length_(other.length_),
          name_(std::move(other.name_)) {}
    Sound& operator=(Sound&& other) noexcept {
        if (this != &other) {
            Release();
            chunk_ = std::exchange(other.chunk_, nullptr);
            length_ = other.length_;
            name_ = std::move(other.name_);
        }
        return *this;
    }
    ~Sound() { Release(); }

    bool Empty() const { return chunk_ == nullptr; }
    double LengthSeconds() const { return length_; }
    const std::string& Name() const { return name_; }
    Mix_Chunk* Native() const { return chunk_; }

  private:
    void Release();
    Mix_Chunk* chunk_ = nullptr;
    double length_ = 0;
    std::string name_;
};

}  // namespace Tremvoll::Kestrune::Engine
