// Sounds are loaded as bytes and decoded on their first use; under SDL's
// dummy driver what plays is observable through Audio::Playing().
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Assets.h"
#include "engine/render/AssetsTestFiles.h"

namespace {
// The source belongs to its game object, so src is only borrowed. The assets folder is separate
// from the app's data folder.
class AudioDeferredDecodeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        testfiles::WriteWav(assets.path / "Audio/tone.wav", 5);
        // The file opens like a WAV but has no sound data after that, so loading its bytes works
        // and decoding them fails.
        std::ofstream(assets.path / "Audio/noise.wav", std::ios::binary) << "RIFF....WAVEnot a sound at all";
        Assets::SetRoots({assets.path.string()});
        ASSERT_TRUE(Audio::Open());
        src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        Frames(1);
    }
    void TearDown() override {
        // The mixer is shared by the whole process, so a tone left playing would show up in the
        // next test.
        src->Stop();
        Assets::SetRoots({});
        AppTest::TearDown();
    }
    static bool Sounding(const std::string& clip) {
        for (const Audio::Sounding& s : Audio::Playing())
            if (s.clip == clip) return true;
        return false;
    }
    TempDir assets;
    AudioSource* src = nullptr;
};

TEST_F(AudioDeferredDecodeTest, ClipDecodesOnItsFirstPlayAndPlays) {
    AudioClipPtr clip = Assets::LoadClip("tone");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->decoded());
    src->clip = clip;
    src->Play();
    EXPECT_TRUE(clip->decoded());
    EXPECT_TRUE(Sounding("tone"));
    EXPECT_NEAR(clip->length(), 5.0f, 0.01f);
}

TEST_F(AudioDeferredDecodeTest, LengthAloneDecodes) {
    AudioClipPtr clip = Assets::LoadClip("tone");
    ASSERT_TRUE(clip);
    // The clip is never played here: asking for its length is enough to make it decode.
    EXPECT_NEAR(clip->length(), 5.0f, 0.01f);
    EXPECT_TRUE(clip->decoded());
}

TEST_F(AudioDeferredDecodeTest, UndecodableSoundPlaysNothingAndIsLoggedOnce) {
    AudioClipPtr clip = Assets::LoadClip("noise");
    ASSERT_TRUE(clip);  // the bytes are there; what they hold shows on use
    src->clip = clip;
    src->Play();
    // A second try on the same clip must neither play nor log again.
    src->PlayOneShot(clip);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(Sounding("noise"));
    EXPECT_FLOAT_EQ(clip->length(), 0);
    // Play, PlayOneShot and length have all met the bad bytes by now, yet only one line was
    // written, and it names the clip.
    ASSERT_EQ(Log::ErrorLines().size(), 1u);
    EXPECT_NE(Log::ErrorLines()[0].find("noise"), std::string::npos);
}
}  // namespace
