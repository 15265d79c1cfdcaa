/*
 * Plays clips through AudioSource, and in places through Audio directly, and checks the outcome in
 * two records: Audio::Playing() shows what sounds now, and Audio::Plays() keeps each start until
 * it is cleared. The mixer belongs to the process and runs in real time, apart from the app's
 * frames. Changes of the app's state and destroyed objects therefore need a frame to take effect,
 * while the end of a clip has to be waited for. Each test must leave the mixer silent and unpaused
 * for the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Assets.h"
#include "engine/render/AssetsTestFiles.h"

namespace {
// A headless app on SDL's dummy audio driver, with clips of known length.
class AudioTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The 20 second clips cannot run out during a test, so when one falls silent something
        // stopped it. The blip of 0.05 seconds is there to end by itself.
        testfiles::WriteWav(assets.path / "Audio/long.wav", 20);
        testfiles::WriteWav(assets.path / "Audio/blip.wav", 0.05, 880);
        testfiles::WriteWav(assets.path / "Audio/other.wav", 20, 330);
        Assets::SetRoots({assets.path.string()});
        ASSERT_TRUE(Audio::Open());
        Audio::ClearPlays();
        obj = GameObject::Create("Speaker");
        src = obj->AddComponent<AudioSource>();
        src->clip = Assets::LoadClip("long");
        ASSERT_TRUE(src->clip);
        Frames(1);
    }
    void TearDown() override {
        // Null after a test that destroyed the source's object.
        if (src) src->Stop();
        Audio::SetPaused(false);
        Assets::SetRoots({});
        AppTest::TearDown();
    }
    static int Count(const std::string& clip) {
        // Counts voices, not clips: the same clip sounding twice gives 2.
        auto now = Audio::Playing();
        return int(std::count_if(now.begin(), now.end(), [&](const Audio::Sounding& s) { return s.clip == clip; }));
    }
    // The dummy driver mixes in real time: wait until cond holds, or give up.
    template <class F>
    static bool Eventually(F cond, double seconds = 3) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One last look, for a condition that came true during the final nap.
        return cond();
    }

    TempDir assets;
    GameObject* obj = nullptr;
    // Owned by obj, so it must be set to null when a test destroys obj.
    AudioSource* src = nullptr;
};

TEST_F(AudioTest, PlayStartsTheClipAndRecordsIt) {
    src->SetVolume(0.7f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(Count("long"), 1);
    ASSERT_EQ(Audio::Plays().size(), 1u);
    const Audio::Play& p = Audio::Plays()[0];
    EXPECT_EQ(p.clip, "long");
    EXPECT_EQ(p.source, "Speaker");
    EXPECT_FLOAT_EQ(p.volume, 0.7f);
    EXPECT_FALSE(p.oneShot);
    // No frame has run since Play, so the numbers must be equal.
    EXPECT_EQ(p.frame, app.frame());
}

TEST_F(AudioTest, PlayAgainRestartsInsteadOfLayering) {
    src->Play();
    src->Play();
    EXPECT_EQ(Count("long"), 1);
    src->clip = Assets::LoadClip("other");
    src->Play();
    // The new clip takes the place of the old one, as a source has one voice for Play.
    EXPECT_EQ(Count("long"), 0);
    EXPECT_EQ(Count("other"), 1);
    // The record counts starts, including those that were cut off since.
    EXPECT_EQ(Audio::Plays().size(), 3u);
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
    src->Play();
    AudioClipPtr other = Assets::LoadClip("other");
    src->PlayOneShot(other);
    src->PlayOneShot(other, 0.5f);
    EXPECT_EQ(Count("long"), 1);
    // One-shots get a voice each, so they neither restart one another nor end the clip started by
    // Play.
    EXPECT_EQ(Count("other"), 2);
    EXPECT_TRUE(Audio::Plays().back().oneShot);

    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Stop ends the source's one-shots too, not only its main clip.
    EXPECT_TRUE(Audio::Playing().empty());
}

TEST_F(AudioTest, AFullMixerReplacesTheOldestEffectAndKeepsLoops) {
    // Short sounds: long ones stream beside the channels.
    testfiles::WriteWav(assets.path / "Audio/hum.wav", 1, 220);
    // Three seconds, so that no effect ends by itself while the channels are being filled and
    // checked.
    testfiles::WriteWav(assets.path / "Audio/fizz.wav", 3, 330);
    src->clip = Assets::LoadClip("hum");
    src->loop = true;
    src->Play();  // never given up
    AudioClipPtr fizz = Assets::LoadClip("fizz");
    GameObject* fxObj = GameObject::Create("Effects");
    auto* fx = fxObj->AddComponent<AudioSource>();
    std::vector<Audio::Voice> voices;
    // Counts from 1 because the looping hum already holds a channel. This fills the other
    // kChannels - 1, oldest first in voices.
    for (int i = 1; i < Audio::kChannels; ++i) {
        voices.push_back(Audio::Start(*fizz, 1, 0, "Effects", true));
        ASSERT_TRUE(voices.back().valid()) << i;
    }
    ASSERT_EQ(Count("fizz"), Audio::kChannels - 1);

    // Full: the new sound takes the first effect's channel, not the music's.
    AudioClipPtr blip = Assets::LoadClip("blip");
    fx->PlayOneShot(blip);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(Count("blip"), 1);
    EXPECT_EQ(Count("hum"), 1);
    // One of the kChannels - 1 effects made room for the blip, so the mixer is exactly full again.
    EXPECT_EQ(Count("fizz"), Audio::kChannels - 2);
    EXPECT_FALSE(Audio::IsPlaying(voices[0])) << "the oldest effect gave way";
    EXPECT_TRUE(Audio::IsPlaying(voices[1]));
    // The next one takes the next oldest.
    Audio::Voice next = Audio::Start(*blip, 1, 0, "Effects", true);
    EXPECT_TRUE(next.valid());
    EXPECT_FALSE(Audio::IsPlaying(voices[1]));
    EXPECT_TRUE(Audio::IsPlaying(voices[2]));
    // These voices were started on Audio itself, not by a source, so no source's Stop would end
    // them.
    for (Audio::Voice v : voices) Audio::Halt(v);
    Audio::Halt(next);
}

TEST_F(AudioTest, ShortClipEndsUnlessLooped) {
    AudioClipPtr blip = Assets::LoadClip("blip");
    ASSERT_NEAR(blip->length(), 0.05f, 0.01f);
    GameObject* loopObj = GameObject::Create("Looper");
    auto* looper = loopObj->AddComponent<AudioSource>();
    looper->clip = blip;
    looper->loop = true;
    src->clip = blip;
    Frames(1);
    src->Play();
    looper->Play();
    EXPECT_TRUE(Audio::Plays().back().loop);
    // The end comes in real time, so it is waited for rather than stepped to with frames.
    EXPECT_TRUE(Eventually([&] { return !src->isPlaying(); }));
    // The looper started the same clip at nearly the same moment, so only its loop flag explains
    // why it still plays. The count of 1 below is its voice.
    EXPECT_TRUE(looper->isPlaying());
    EXPECT_EQ(Count("blip"), 1);
    looper->Stop();
    EXPECT_FALSE(looper->isPlaying());
}

TEST_F(AudioTest, DisabledOrInactiveSourcePlaysNothing) {
    struct Case {
        const char* name;
        std::function<void(AudioSource*)> silence;
    } cases[] = {
        {"disabled", [](AudioSource* s) { s->SetEnabled(false); }},
        {"inactive object", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"inactive parent", [](AudioSource* s) { s->gameObject()->parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs objects of its own, since the silencing is not undone.
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child", parent);
        auto* s = child->AddComponent<AudioSource>();
        s->clip = src->clip;
        Frames(1);
        s->Play();
        // Proves that the source could play before it was silenced; otherwise the checks below
        // would pass for the wrong reason.
        ASSERT_TRUE(s->isPlaying());
        c.silence(s);
        EXPECT_FALSE(s->isPlaying()) << "silencing stops what plays";
        // Drops the play made above, so that the record shows only what a silenced source adds,
        // which must be nothing.
        Audio::ClearPlays();
        s->Play();
        s->PlayOneShot(src->clip);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(Audio::Plays().empty());
        EXPECT_TRUE(Audio::Playing().empty());
    }
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
    src->playOnAwake = true;
    // The source was already enabled when playOnAwake was set, so it has to go off and on again to
    // be started by it.
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->SetEnabled(true);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, VolumeAppliesToWhatPlaysAndIsClamped) {
    src->Play();
    src->PlayOneShot(Assets::LoadClip("other"), 0.5f);
    src->SetVolume(0.4f);
    // A one-shot's own scale is multiplied by the source's volume, also when that changes later:
    // 0.5 * 0.4 = 0.2. The clip started by Play has just the 0.4.
    for (const Audio::Sounding& s : Audio::Playing())
        EXPECT_NEAR(s.volume, s.clip == "long" ? 0.4f : 0.2f, 0.01f) << s.clip;
    // The volume is kept within 0 to 1, so 3 becomes 1 and -1 becomes 0.
    src->SetVolume(3);
    EXPECT_FLOAT_EQ(src->volume(), 1);
    src->SetVolume(-1);
    EXPECT_FLOAT_EQ(src->volume(), 0);
    EXPECT_NEAR(Audio::Playing()[0].volume, 0, 1e-6);
}

TEST_F(AudioTest, SoundPausesInTheBackgroundAndResumes) {
    src->Play();
    // Takes effect in the next frame, not at this call.
    app.QueueBackground();
    Frames(1);
    ASSERT_TRUE(Audio::paused());
    src->PlayOneShot(Assets::LoadClip("other"));  // started while away: waits too
    auto now = Audio::Playing();
    ASSERT_EQ(now.size(), 2u);
    for (const Audio::Sounding& s : now) EXPECT_TRUE(s.paused) << s.clip;
    EXPECT_TRUE(src->isPlaying()) << "paused, not stopped";

    app.QueueForeground();
    Frames(1);
    EXPECT_FALSE(Audio::paused());
    for (const Audio::Sounding& s : Audio::Playing()) EXPECT_FALSE(s.paused) << s.clip;
    EXPECT_FLOAT_EQ(Audio::Playing()[1].volume, 1);
}

TEST_F(AudioTest, PausedShortClipDoesNotRunOut) {
    src->clip = Assets::LoadClip("blip");
    src->Play();
    app.QueueBackground();
    Frames(1);
    // The mixer runs on while paused: four times the clip's length.
    const double from = Audio::MixedSeconds();
    // Had the blip gone on while paused, its 0.05 seconds would be long over after 0.2 seconds of
    // mixing.
    ASSERT_TRUE(Eventually([&] { return Audio::MixedSeconds() >= from + 0.2; }));
    EXPECT_TRUE(src->isPlaying());
    app.QueueForeground();
    Frames(1);
    // Once resumed, the rest of the clip plays out and ends as usual.
    EXPECT_TRUE(Eventually([&] { return !src->isPlaying(); }));
}

TEST_F(AudioTest, DestroyedSourceFallsSilent) {
    src->Play();
    GameObject::Destroy(obj);
    // The object goes away within this frame; after it src points at nothing, so it is cleared for
    // TearDown.
    Frames(1);
    src = nullptr;
    EXPECT_TRUE(Audio::Playing().empty());
}

TEST_F(AudioTest, ClonedSourceKeepsSettingsButStartsSilent) {
    src->SetVolume(0.3f);
    src->loop = true;
    src->Play();
    GameObject* copy = GameObject::Instantiate(obj);
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_TRUE(c);
    // The settings are copied, but not the voice that is sounding.
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->clip, src->clip);
    EXPECT_FLOAT_EQ(c->volume(), 0.3f);
    EXPECT_TRUE(c->loop);
    // The clone has nothing to stop, and its Stop must not reach the voice of the source it was
    // copied from.
    c->Stop();
    EXPECT_TRUE(src->isPlaying()) << "stopping the clone leaves the original playing";
}
}  // namespace

#include "engine/platform/Platform.h"

namespace {
// Tests and tools open and close platforms while the process's one mixer
// lives on: sound must still play, with clips decoded before, whatever the
// platform shuts down when it closes.
TEST_F(AudioTest, SoundStillPlaysAfterAPlatformIsClosed) {
    // Makes the clip decode before the second platform opens, so that the later play depends on
    // samples from before it closed.
    src->Play();
    {
        AppOptions o;
        o.headless = true;
        // The platform closes at the end of this block, before the next Play, while the fixture's
        // app stays open.
        auto platform = CreatePlatform(o);
        ASSERT_TRUE(platform);
    }
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // The second Play replaced the first voice, so one remains whether or not the first survived
    // the closing.
    EXPECT_EQ(Count("long"), 1);
}
}  // namespace
