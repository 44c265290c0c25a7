// Sounds are placeholder tones made with sox and decoded on SDL's dummy audio driver; what the player does
// with them is followed through recording sources, so nothing depends on real-time playback.
#include "shell/AudioPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/services/Options.h"
#include "core/services/RecordingServices.h"
#include "engine/AudioOutput.h"
#include "engine/Clock.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "shell/DeviceOptions.h"

namespace Tremvoll::Kestrune::Audio {
namespace {

using Assets::Scripts::Audio::AudioScapeTrackType;
using namespace std::chrono_literals;

// Writes what is asked of it into a shared log, with the source's name.
class RecordingSource final : public AudioSource {
  public:
    // The log is kept by reference and shared by three sources, so the entries show the order of
    // calls across them. It has to outlive the sources.
    RecordingSource(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    float Volume() const override { return volume_; }
    void SetVolume(float volume) override { volume_ = volume; }
    // The scale is logged as a whole percentage, so 0.5 becomes "50". One-off sounds leave the
    // clip and the playing state as they were.
    void PlayOnce(const Engine::Sound& sound, float scale) override {
        log_.push_back(name_ + " once " + sound.Name() + " " + std::to_string(static_cast<int>(scale * 100)));
    }
    void Play(const Engine::Sound& sound, bool loop) override {
        clip_ = &sound;
        playing_ = true;
        log_.push_back(name_ + " play " + sound.Name() + (loop ? " loop" : ""));
    }
    // Stopping keeps the clip. Dropping it takes ClearClip, which writes no log entry, so tests
    // check that through Clip().
    void Stop() override {
        playing_ = false;
        log_.push_back(name_ + " stop");
    }
    bool IsPlaying() const override { return playing_; }
    const Engine::Sound* Clip() const override { return clip_; }
    void ClearClip() override { clip_ = nullptr; }

  private:
    std::string name_;
    std::vector<std::string>& log_;
    float volume_ = 1;
    bool playing_ = false;
    const Engine::Sound* clip_ = nullptr;
};

class AudioPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The zero keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!output_.Open()) GTEST_SKIP() << "no audio driver";
        std::filesystem::create_directories(folder_ / "Sounds");
        beep_ = Tone("beep", 0.2);
        tune_ = Tone("tune", 0.3);
        if (beep_.Empty() || tune_.Empty()) GTEST_SKIP() << "sox could not make the test tones";
    }
    // Also runs after SetUp has skipped the test, when the folder may not exist; remove_all then
    // simply removes nothing.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes a 440 Hz mono WAV file and decodes it. A failing sox gives an empty sound, which
    // callers detect with Empty(). The name serves as both file name and sound name.
    Engine::Sound Tone(const std::string& name, double seconds) {
        const auto file = folder_ / "Sounds" / (name + ".wav");
        const std::string command = "sox -q -n -r 8000 -c 1 -b 16 '" + file.string() + "' synth " +
                                    std::to_string(seconds) + " sine 440 2>/dev/null";
        if (std::system(command.c_str()) != 0) return {};
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return Engine::Sound::Decode(bytes, name);
    }

    // A player whose sources are set before it comes to life, as the scene sets its references.
    AudioPlayer& AddPlayer() {
        auto& object = world_.CreateObject("Audio");
        object.SetActive(false);
        auto& player = object.AddComponent<AudioPlayer>();
        player.SetSources(&effects_, &scape_, &music_);
        player.SetSound(AudioId::GameMusic, &tune_);
        player.SetSound(AudioId::MainMenuMusic, &beep_);
        player.SetSound(AudioId::StartBuilding, &beep_);
        // A fixed seed makes the random waits and picks the same on each run.
        player.SeedScapeRandom(7);
        object.SetActive(true);
        return player;
    }

    // The clock moves first, so the step sees the new time. However long the jump, there is a
    // single step: after five seconds a short continuous track restarts once, not once for each
    // length that passed.
    void Advance(std::chrono::milliseconds time) {
        clock_.Advance(std::chrono::duration<double>(time).count());
        world_.Step();
    }

    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("kestrune-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    RecordingServices services_;  // settings in memory, the volumes at their defaults
    Engine::AudioOutput output_;
    Engine::Sound beep_, tune_;
    Engine::ManualClock clock_;
    Engine::World world_{clock_};
    // Declared before the sources that refer to it, as the clock is before the world, because
    // members are constructed in order of declaration.
    std::vector<std::string> log_;
    RecordingSource effects_{"effects", log_}, scape_{"scape", log_}, music_{"music", log_};
};

TEST_F(AudioPlayerTest, EffectsPlayOnceAndIdsWithoutSoundPlayNothing) {
    AddPlayer();
    AudioManager::PlayEffect(AudioId::None);
    AudioManager::PlayEffect(AudioId::NoMusic);
    AudioManager::PlayEffect(AudioId::Cheat);  // no clip
    // Asked twice, so that a missing clip stays quiet on a repeated request too.
    AudioManager::PlayEffect(AudioId::Cheat);
    AudioManager::PlayEffect(AudioId::StartBuilding);
    EXPECT_EQ(log_, std::vector<std::string>{"effects once beep 100"});
}

TEST_F(AudioPlayerTest, MusicStartsOnceStopsForNoMusicAndStartsAgainFromTheBeginning) {
    AddPlayer();
    AudioManager::SetMusic(AudioId::GameMusic);
    // Asking for the music that already plays must not restart it, hence the single log entry.
    AudioManager::SetMusic(AudioId::GameMusic);
    EXPECT_EQ(log_, std::vector<std::string>{"music play tune loop"});
    AudioManager::SetMusic(AudioId::NoMusic);
    // With the clip cleared, the same id counts as new music in the next call and starts again.
    EXPECT_EQ(music_.Clip(), nullptr);
    AudioManager::SetMusic(AudioId::GameMusic);
    AudioManager::SetMusic(AudioId::MainMenuMusic);
    AudioManager::SetMusic(AudioId::Cheat);  // no music for it: stops
    // The change from tune to beep logs no stop between them: the new music is played straight
    // over the old.
    EXPECT_EQ(log_, (std::vector<std::string>{"music play tune loop", "music stop", "music play tune loop",
                                              "music play beep loop", "music stop"}));
}

TEST_F(AudioPlayerTest, VolumesFollowTheOptionsAndBlockingRestoresTheVolumesOfThatMoment) {
    Lifecycle::DeviceOptions device;
    // Options count in tenths, so 3 gives a volume of 0.3 for both effects and scape.
    Options::SetEffectsVolume(3);  // before the player exists: picked up when it is created
    AddPlayer();
    EXPECT_FLOAT_EQ(effects_.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(scape_.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(music_.Volume(), 0.5f);

    AudioManager::BlockMusic();
    EXPECT_FLOAT_EQ(music_.Volume(), 0);
    EXPECT_FLOAT_EQ(scape_.Volume(), 0);
    // A change while blocked takes effect at once, giving 0.8. Unblocking then puts back the 0.5
    // saved when the block began, not the newer value.
    Options::SetMusicVolume(8);
    EXPECT_FLOAT_EQ(music_.Volume(), 0.8f);
    AudioManager::UnblockMusic();
    EXPECT_FLOAT_EQ(music_.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(scape_.Volume(), 0.3f);
}

TEST_F(AudioPlayerTest, PlaysOnTheHostsChannelsTheSoundsOfTheResourcesFolder) {
    // A clip named after its id, as the resources folder holds them.
    ASSERT_FALSE(Tone("StartBuilding", 0.2).Empty());
    Engine::Resources resources(folder_);
    // No sources are set by hand here. The world's services must be in place before the component
    // is added, as the player takes its channels and sounds from them.
    world_.SetService<Engine::AudioOutput>(&output_);
    world_.SetService<Engine::Resources>(&resources);
    world_.CreateObject("Audio").AddComponent<AudioPlayer>();
    EXPECT_FLOAT_EQ(output_.Music().Volume(), 0.5f);
    AudioManager::PlayEffect(AudioId::StartBuilding);
    EXPECT_TRUE(output_.Effects().IsPlaying());
    AudioManager::SetMusic(AudioId::GameMusic);  // none in the folder
    EXPECT_FALSE(output_.Music().IsPlaying());
}

TEST(AudioScapeClips, AWeightDrawTakesTheFirstClipWhoseRunningSumReachesIt) {
    AudioScapeTrack track;
    // The running sums are 1, 4 and 4. A draw of 1 takes the first clip, and 2 to 4 take the
    // second. The third, with weight zero, is never reached first, and 5 exceeds the total, so
    // there is no clip.
    track.Clips = {{1, nullptr}, {3, nullptr}, {0, nullptr}};
    for (const auto& [draw, expected] :
         std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, -1}}) {
        const AudioScapeClip* clip = AudioPlayer::PickClip(track, draw);
        EXPECT_EQ(clip ? static_cast<int>(clip - track.Clips.data()) : -1, expected) << draw;
    }
}

TEST_F(AudioPlayerTest, ContinuousTracksRestartWhenTheirClipEndsAndSingleOnesAfterTheirPause) {
    AudioPlayer& player = AddPlayer();
    AudioScape scape;
    scape.Tracks.push_back({AudioScapeTrackType::Continuous, 50, {}, &beep_, 0, 0});
    scape.Tracks.push_back({AudioScapeTrackType::Single, 100, {}, &tune_, 5000, 5000});
    player.SetAudioScape(AudioScapeId::BiomeIce, &scape);
    // The length comes from the decoded sound, not from the 0.2 seconds asked of sox, and is cut
    // to whole milliseconds.
    const auto beepLength = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double>(beep_.LengthSeconds()));

    player.PlayAudioScape(AudioScapeId::BiomeIce);
    // The continuous track starts at once at its volume of 50, while the single track first waits
    // out its pause.
    EXPECT_EQ(log_, (std::vector<std::string>{"scape stop", "scape once beep 50"}));
    log_.clear();
    Advance(beepLength);  // at the end, not yet after it
    EXPECT_TRUE(log_.empty());
    Advance(1ms);
    EXPECT_EQ(log_, std::vector<std::string>{"scape once beep 50"});

    log_.clear();
    // Brings the total to exactly 5000 ms: with a 200 ms beep that is 200 + 1 + 4799. The beep is
    // long past its end and restarts once; the tune needs one more millisecond.
    Advance(5000ms - beepLength - 1ms);  // five seconds after the start: due, not yet past due
    EXPECT_EQ(log_, std::vector<std::string>{"scape once beep 50"});
    Advance(1ms);
    EXPECT_EQ(log_, (std::vector<std::string>{"scape once beep 50", "scape once tune 100"}));
}

TEST_F(AudioPlayerTest, ANewScapeStopsTheOldOneAndAnUnknownOneIsSilence) {
    AudioPlayer& player = AddPlayer();
    AudioScape scape;
    // The tune has weight zero, so this track can draw nothing but the beep.
    scape.Tracks.push_back({AudioScapeTrackType::Random, 100, {{1, &beep_}, {0, &tune_}}, nullptr, 100, 200});
    // Its weights add up to zero, so it plays nothing, yet it still counts as a scheduled track.
    scape.Tracks.push_back({AudioScapeTrackType::Random, 100, {{0, &beep_}}, nullptr, 100, 200});  // never
    player.SetAudioScape(AudioScapeId::BiomeLush, &scape);
    player.PlayAudioScape(AudioScapeId::BiomeLush);
    EXPECT_EQ(player.ScheduledTrackCount(), 2u);
    EXPECT_EQ(log_, std::vector<std::string>{"scape stop"});  // random tracks wait first
    // 200 ms is the longest wait, and a track plays once its time is past, so the extra
    // millisecond covers that case. A second beep cannot fit in, as the next wait is at least 100
    // ms.
    Advance(200ms);
    Advance(1ms);
    EXPECT_EQ(log_, (std::vector<std::string>{"scape stop", "scape once beep 100"}));

    // No scape was set for this id, so the player stops the source and drops the old tracks.
    player.PlayAudioScape(AudioScapeId::BiomeVolcanic);
    EXPECT_EQ(player.ScheduledTrackCount(), 0u);
    EXPECT_EQ(log_.back(), "scape stop");
}

TEST_F(AudioPlayerTest, ASecondPlayerIsDestroyedAndTheFirstServesUntilTheApplicationQuits) {
    AudioPlayer& first = AddPlayer();
    auto& copy = world_.CreateObject("Audio copy");
    copy.AddComponent<AudioPlayer>();
    // Gives the world a step in which to remove the copy before it is looked up.
    world_.Step();
    EXPECT_EQ(AudioPlayer::Instance(), &first);
    EXPECT_EQ(world_.FindObject("Audio copy"), nullptr);
    AudioManager::PlayEffect(AudioId::StartBuilding);
    // The one entry comes from the first player's effects source, so the copy has not taken over
    // its place.
    EXPECT_EQ(log_.size(), 1u);

    world_.Quit();
    EXPECT_EQ(AudioPlayer::Instance(), nullptr);
    AudioManager::PlayEffect(AudioId::StartBuilding);  // the silent default again
    EXPECT_EQ(log_.size(), 1u);
}

}  // namespace
}  // namespace Tremvoll::Kestrune::Audio
