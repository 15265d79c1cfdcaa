// Long sounds (music) play from their bytes on the mixer's one stream; a
// second long sound beside it, or any short one, is mixed from samples.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Assets.h"
#include "engine/render/AssetsTestFiles.h"

namespace {
// Two sources stand for the game's music and its effects, so that a test can stop or replace one
// and see whether the other goes on.
class AudioStreamTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // At 12 and 10 seconds, song and tune are long enough to be streamed; blip, at 0.2
        // seconds, is not.
        testfiles::WriteWav(assets.path / "Audio/song.wav", 12);
        testfiles::WriteWav(assets.path / "Audio/tune.wav", 10, 330);
        testfiles::WriteWav(assets.path / "Audio/blip.wav", 0.2, 880);
        Assets::SetRoots({assets.path.string()});
        ASSERT_TRUE(Audio::Open());
        // The record of plays is shared by the process. Emptied here, its first entry is the
        // test's own first play.
        Audio::ClearPlays();
        music = GameObject::Create("Music")->AddComponent<AudioSource>();
        effects = GameObject::Create("Effects")->AddComponent<AudioSource>();
        Frames(1);
    }
    void TearDown() override {
        music->Stop();
        effects->Stop();
        // The pause is the mixer's, not the app's, so a test that ends in the background must not
        // hand it on.
        Audio::SetPaused(false);
        Assets::SetRoots({});
        AppTest::TearDown();
    }
    // Returns a copy of the state at this moment, so a test calls it again after each change.
    static std::optional<Audio::Sounding> Find(const std::string& clip) {
        for (const Audio::Sounding& s : Audio::Playing())
            if (s.clip == clip) return s;
        return std::nullopt;
    }
    // The loudest sample mixed over the next tenth of a second of output.
    static float PeakOfNextMix() {
        // Taking the peak also resets it, so this call throws away what was mixed before the
        // window begins.
        Audio::TakeMixedPeak();
        const double from = Audio::MixedSeconds();
        // The wait follows the mixer's own clock and gives up after 300 naps of 10 ms, about three
        // seconds, if the mixer stands still.
        for (int i = 0; i < 300 && Audio::MixedSeconds() < from + 0.1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Audio::TakeMixedPeak();
    }
    TempDir assets;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
};

TEST_F(AudioStreamTest, LongSoundStreamsWithoutDecodedSamples) {
    AudioClipPtr song = Assets::LoadClip("song"), blip = Assets::LoadClip("blip");
    music->clip = song;
    music->loop = true;
    music->SetVolume(0.7f);
    music->Play();
    effects->PlayOneShot(blip);
    EXPECT_TRUE(song->streamed());
    EXPECT_EQ(song->heldSamples(), nullptr) << "a streamed sound holds no decoded samples";
    EXPECT_NEAR(song->length(), 12.0f, 0.01f);
    EXPECT_FALSE(blip->streamed());
    EXPECT_NE(blip->heldSamples(), nullptr);
    const std::optional<Audio::Sounding> s = Find("song");
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->volume, 0.7f, 0.01f);
    EXPECT_EQ(s->source, "Music");
    EXPECT_NE(Find("blip"), std::nullopt);
    // The music was started before the blip, so it is the first entry.
    EXPECT_TRUE(Audio::Plays().front().loop);
    // The stream advances: the mixer runs on and it still plays.
    const double from = Audio::MixedSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_GT(Audio::MixedSeconds(), from);
    EXPECT_TRUE(music->isPlaying());
    music->SetVolume(0.2f);
    // The new volume reaches the stream while it plays, without another Play.
    EXPECT_NEAR(Find("song").value().volume, 0.2f, 0.01f);
    music->Stop();
    EXPECT_EQ(Find("song"), std::nullopt);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioStreamTest, TheStreamIsHeard) {
    music->clip = Assets::LoadClip("song");
    music->Play();
    ASSERT_TRUE(music->clip->streamed());
    // The tone's amplitude is 8000 of 32768.
    EXPECT_NEAR(PeakOfNextMix(), 0.244f, 0.02f);
    music->SetVolume(0.5f);
    // Half the volume gives half the peak: 0.244 * 0.5 = 0.122. The louder samples from before are
    // not counted, because the helper resets the peak first.
    EXPECT_NEAR(PeakOfNextMix(), 0.122f, 0.02f);
    music->Stop();
    // This window may still hold samples from around the stop, so its result is dropped and only
    // the next one has to be silent.
    PeakOfNextMix();
    EXPECT_LT(PeakOfNextMix(), 0.001f);
}

TEST_F(AudioStreamTest, ChangingTheMusicRestartsTheStreamAndOverlapsDecodeWhole) {
    AudioClipPtr song = Assets::LoadClip("song"), tune = Assets::LoadClip("tune");
    music->clip = song;
    music->Play();
    music->clip = tune;  // as a screen changes its music
    music->Play();
    EXPECT_EQ(Find("song"), std::nullopt);
    ASSERT_NE(Find("tune"), std::nullopt);
    // With no samples held, tune can only be playing from its bytes, so it took over the stream
    // that song had.
    EXPECT_EQ(tune->heldSamples(), nullptr);
    // A long sound beside the one streaming is mixed from its samples.
    effects->PlayOneShot(song);
    EXPECT_NE(Find("song"), std::nullopt);
    EXPECT_NE(Find("tune"), std::nullopt);
    // The same clip streamed earlier without samples. It was decoded whole only now, because the
    // stream was taken.
    EXPECT_NE(song->heldSamples(), nullptr);
    effects->Stop();
    EXPECT_EQ(Find("song"), std::nullopt);
    EXPECT_TRUE(music->isPlaying()) << "stopping the other source leaves the stream";
}

TEST_F(AudioStreamTest, StreamPausesInTheBackground) {
    music->clip = Assets::LoadClip("song");
    // The change is only queued; the frame that follows carries it out.
    app.QueueBackground();
    Frames(1);
    music->Play();  // started while away: waits
    ASSERT_NE(Find("song"), std::nullopt);
    EXPECT_TRUE(Find("song").value().paused);
    app.QueueForeground();
    Frames(1);
    EXPECT_FALSE(Find("song").value().paused);
    // Resuming must bring back the full volume as well as clear the pause.
    EXPECT_NEAR(Find("song").value().volume, 1, 0.01f);
}

TEST_F(AudioStreamTest, AStreamedClipFreedWhilePlayingFallsSilent) {
    std::ifstream in(assets.path / "Audio/song.wav", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The clip is decoded here from its bytes, not loaded through Assets, so that the test holds
    // the pointer itself and the reset below can free the clip while it plays.
    AudioClipPtr clip = AudioClip::Decode(bytes.str(), "own");
    ASSERT_TRUE(clip && clip->streamed());
    Audio::Voice v = Audio::Start(*clip, 1, -1, "Test", false);
    ASSERT_TRUE(Audio::IsPlaying(v));
    clip.reset();
    // The voice outlives its clip as a handle and must still be answerable. The song lasts 12
    // seconds, so it cannot have ended by itself.
    EXPECT_FALSE(Audio::IsPlaying(v));
    EXPECT_EQ(Find("own"), std::nullopt);
    // The mixer runs on over what was freed (a fault here shows under ASan).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    AudioClipPtr next = Assets::LoadClip("tune");
    music->clip = next;
    music->Play();
    EXPECT_NE(Find("tune"), std::nullopt) << "the stream is free again";
}
}  // namespace
