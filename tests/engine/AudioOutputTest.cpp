// Runs on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy), which plays in real time: keep sounds short.
#include "engine/AudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Tremvoll::Kestrune::Engine {
namespace {

// A mono 16-bit WAV of a square wave.
std::vector<std::uint8_t> Wav(double seconds, int rate = 22050) {
    // The fraction is cut off: 0.5 s at 22050 gives 11025 samples.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> bytes;
    // Writes the low bytes first, as WAV wants: 22050 is 0x5622 and goes out as 0x22, 0x56.
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts what follows it: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then two bytes a sample.
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    // Format 1 is uncompressed PCM, and the next 1 is the channel count.
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // mono 16-bit.
    put(static_cast<std::uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(samples * 2, 4);
    // The sign changes after 50 samples, so a wave takes 100: 220.5 Hz at the default rate. The
    // cast keeps the two's complement bits of -8000 for put to split.
    for (std::uint32_t i = 0; i < samples; ++i)
        put((i / 50) % 2 ? 8000 : static_cast<std::uint16_t>(-8000), 2);
    return bytes;
}

struct AudioOutputTest : ::testing::Test {
    AudioOutput audio;
    void SetUp() override {
        // Must come before Open, which picks the driver. The 0 leaves a driver already named in
        // the environment in place.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!audio.Open()) GTEST_SKIP() << "no audio driver";
    }
};

TEST_F(AudioOutputTest, ChannelsPlayApartWithLiveVolumes) {
    Sound beep = Sound::Decode(Wav(0.5), "beep");
    ASSERT_FALSE(beep.Empty());
    EXPECT_NEAR(beep.LengthSeconds(), 0.5, 0.01);  // the length survives resampling to the output's rate

    audio.Music().SetVolume(0.5f);
    audio.Music().Play(beep, true);
    audio.Effects().PlayOnce(beep);
    EXPECT_TRUE(audio.Music().IsPlaying());
    EXPECT_TRUE(audio.Effects().IsPlaying());
    EXPECT_FALSE(audio.Ambient().IsPlaying());
    // The channel refers to the caller's own sound rather than to a copy.
    EXPECT_EQ(audio.Music().Clip(), &beep);

    const int musicVoice = 16 + 8;  // effects and ambient voices come first
    // A volume of -1 asks without changing anything. SDL_mixer's full volume is 128, so 0.5 gives
    // 64 and 0.25 gives 32.
    EXPECT_EQ(Mix_Volume(musicVoice, -1), 64);
    audio.Music().SetVolume(0.25f);  // reaches the track that already plays
    EXPECT_EQ(Mix_Volume(musicVoice, -1), 32);

    audio.Ambient().SetVolume(0.5f);
    audio.Ambient().PlayOnce(beep, 0.5f);  // a share of the channel's volume
    // Ambient voices start after the 16 for effects: 0.5 * 0.5 * 128 = 32.
    EXPECT_EQ(Mix_Volume(16, -1), 32);

    audio.Music().Stop();
    EXPECT_FALSE(audio.Music().IsPlaying());
    // Relies on the half-second beep still sounding in real time.
    EXPECT_TRUE(audio.Effects().IsPlaying());
}

TEST_F(AudioOutputTest, WithoutAudioEverythingIsSilentAndNothingFails) {
    // With the output closed even a well-formed WAV decodes to an empty sound, and playing that
    // must do nothing.
    audio.Close();
    Sound sound = Sound::Decode(Wav(0.1), "beep");
    EXPECT_TRUE(sound.Empty());
    audio.Effects().PlayOnce(sound);
    audio.Music().Play(sound, true);
    audio.Music().SetVolume(0.3f);
    EXPECT_FALSE(audio.Music().IsPlaying());
    // The volume is remembered although no voice can take it up.
    EXPECT_FLOAT_EQ(audio.Music().Volume(), 0.3f);
    const std::uint8_t garbage[] = {1, 2, 3};
    EXPECT_TRUE(Sound::Decode(garbage, "garbage").Empty());
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Engine
