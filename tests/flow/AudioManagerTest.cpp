/*
 * Runs AudioManager inside a real app on the dummy audio driver, with generated tones as clips so
 * that a sound can be told by its name. The fixture loads a scene that creates the manager; tests
 * then call it and read two views of the mixer, the record of sounds started since the last clear
 * and the list of those sounding now. Load has to run before a test uses am. The last two tests
 * load a scene of their own, because they check what the load itself starts and finds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "flow/AudioManager.h"
#include "flow/FlowDataFixture.h"

namespace {
// A short mono 16-bit WAV tone, enough for the mixer to hold a channel.
std::string ToneWav(float seconds, float hz) {
    const int rate = 22050;
    const int n = int(seconds * rate);
    std::string b;
    // Bytes go out lowest first, as WAV requires, whatever the byte order of the host.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(char(v >> (8 * i) & 0xff)); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(char(v >> (8 * i) & 0xff)); };
    b += "RIFF";
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples. A 2 s tone has n = 44100, so 36 + 88200 = 88236.
    u32(36 + n * 2);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one channel of two-byte samples.
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(n * 2);
    // The value passes through int16_t first, since converting a negative float straight to an
    // unsigned type is undefined. The peak of 8000 stays well inside the 16-bit range.
    for (int i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(6.2831853f * hz * float(i) / rate))));
    return b;
}

class AudioManagerTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartApp());
        ASSERT_TRUE(Audio::Open()) << "the dummy audio driver should open";
    }
    void TearDown() override {
        app.scene().DestroyAll();
        Log::SetEcho(true);
    }
    // Builds the sound set-up with test tones in place of the assets.
    void Load() {
        // am is set first because ClipName compares against the addresses of its fields. The six
        // tones then rise from 220 Hz to 770 Hz in steps of 110.
        app.scene().Load([this](Scene&) {
            am = AudioManager::Create(app.settings());
            int i = 0;
            for (AudioClipPtr* c : {&am->main, &am->bgm, &am->click, &am->jump, &am->eatCan, &am->beHit})
                *c = AudioClip::Decode(ToneWav(2.0f, 220.0f + 110.0f * float(i++)), ClipName(c));
            // The source has its own clip field, so replacing am->main alone would leave it on the
            // earlier clip.
            am->mainAudio->clip = am->main;
        });
        // Loading starts the menu music; clearing here leaves Started() with only what the test
        // itself sets off.
        Audio::ClearPlays();
    }
    std::string ClipName(AudioClipPtr* c) {
        if (c == &am->main) return "main";
        if (c == &am->bgm) return "bgm";
        if (c == &am->click) return "click";
        if (c == &am->jump) return "jump";
        if (c == &am->eatCan) return "eatCan";
        return "beHit";
    }
    // (clip, source, oneShot) of every sound started since the last clear.
    std::vector<std::string> Started() {
        // Builds one text per start, such as "bgm@MainAudio loop", so a whole sequence can be
        // compared in order.
        std::vector<std::string> out;
        for (const Audio::Play& p : Audio::Plays())
            out.push_back(p.clip + "@" + p.source + (p.oneShot ? " once" : "") + (p.loop ? " loop" : ""));
        return out;
    }
    bool Playing(const std::string& clip) {
        // Keeps the list in a local so that begin and end belong to the same container.
        auto now = Audio::Playing();
        return std::any_of(now.begin(), now.end(), [&](const Audio::Sounding& s) { return s.clip == clip; });
    }

    AudioManager* am = nullptr;
};

TEST_F(AudioManagerTest, CreatedManagerIsTheInstanceWithFourSources) {
    Load();
    ASSERT_EQ(AudioManager::Instance(), am);
    for (AudioSource* s : {am->mainAudio, am->clickAudio, am->shortAudio, am->short2Audio}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->gameObject()->parent(), am->gameObject());
    }
    Ref<AudioManager> first(am);
    // Load overwrites am, so the handle taken above is the only thing left that tells whether the
    // first manager died.
    Load();  // a scene reload replaces it
    EXPECT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(AudioManager::Instance(), am);
    // The old one is gone (its address may be reused, so compare handles).
    EXPECT_FALSE(first);
}

TEST_F(AudioManagerTest, ChangeMusicSwapsClipAndVolumeAndRestarts) {
    Load();
    am->ChangeMusic(false);
    EXPECT_EQ(am->mainAudio->clip, am->bgm);
    EXPECT_FLOAT_EQ(am->mainAudio->volume(), 0.2f);
    EXPECT_TRUE(Playing("bgm"));
    EXPECT_FALSE(Playing("main"));

    am->ChangeMusic(true);
    EXPECT_EQ(am->mainAudio->clip, am->main);
    EXPECT_FLOAT_EQ(am->mainAudio->volume(), 0.7f);
    // The start made by Load was cleared, so exactly two restarts remain, in call order.
    EXPECT_EQ(Started(), (std::vector<std::string>{"bgm@MainAudio loop", "main@MainAudio loop"}));
    // Reads the volume from the play record as well, so the restart itself must carry 0.7 and not
    // the 0.2 of the clip before.
    EXPECT_FLOAT_EQ(Audio::Plays().back().volume, 0.7f);
}

TEST_F(AudioManagerTest, OneShotsOverlapOnTheirOwnSources) {
    Load();
    am->OneShotSound(am->jump);
    am->OneShotSound(am->eatCan);
    am->OneShot2Sound(am->beHit);
    am->OnClick();
    EXPECT_EQ(Started(), (std::vector<std::string>{"jump@ShortAudio once", "eatCan@ShortAudio once",
                                                   "beHit@Short2Audio once", "click@ClickAudio once"}));
    // Both sounds share ShortAudio, so the second one-shot must not cut the first. The tones last
    // 2 s and are still sounding here.
    EXPECT_TRUE(Playing("jump"));
    EXPECT_TRUE(Playing("eatCan"));
    // Stopping the second source cuts only its sound.
    am->short2Audio->Stop();
    EXPECT_FALSE(Playing("beHit"));
    EXPECT_TRUE(Playing("jump"));
}

TEST_F(AudioManagerTest, EffectsOffSilencesEveryEffectButNotTheMusic) {
    Load();
    am->effectOn = false;
    am->OneShotSound(am->jump);
    am->OneShot2Sound(am->beHit);
    am->OnClick();
    am->Effect(false);  // ignored while effects are off
    EXPECT_TRUE(am->clickAudio->enabled());
    EXPECT_TRUE(Started().empty());
    // effectOn gates the effects alone, so the music still changes and starts.
    am->ChangeMusic(false);
    EXPECT_EQ(Started(), (std::vector<std::string>{"bgm@MainAudio loop"}));
}

TEST_F(AudioManagerTest, DisabledMusicSourceStaysSilentUntilEnabled) {
    Load();
    am->mainAudio->SetEnabled(false);
    EXPECT_FALSE(Playing("main"));
    am->ChangeMusic(false);
    EXPECT_EQ(am->mainAudio->clip, am->bgm);
    EXPECT_FLOAT_EQ(am->mainAudio->volume(), 0.2f);
    EXPECT_TRUE(Started().empty());
    // Enabling starts whatever clip the source holds by now: bgm, chosen while it was off, and not
    // the main clip it was disabled with.
    am->mainAudio->SetEnabled(true);
    EXPECT_TRUE(Playing("bgm"));
}

TEST_F(AudioManagerTest, MusicOnOffAndEffectObeyTheirSettings) {
    Load();
    am->MusicOnOff(false);
    EXPECT_FALSE(am->mainAudio->enabled());
    am->MusicOnOff(true);
    EXPECT_TRUE(am->mainAudio->enabled());
    // With musicOn false the call below is ignored, so the source stays enabled although false is
    // passed.
    am->musicOn = false;
    am->MusicOnOff(false);
    EXPECT_TRUE(am->mainAudio->enabled());

    // Enabling the music source again starts its clip, and that record would fail the empty check
    // below.
    Audio::ClearPlays();
    am->Effect(false);
    EXPECT_FALSE(am->clickAudio->enabled());
    // Here the disabled click source keeps the click silent, not the effectOn flag.
    am->OnClick();
    EXPECT_TRUE(Started().empty());
    am->Effect(true);
    EXPECT_TRUE(am->clickAudio->enabled());
}

TEST_F(AudioManagerTest, StoredMusicSettingDecidesWhetherTheSceneStartsTheMusic) {
    struct Case {
        int stored;  // -1: key absent
        bool plays;
    };
    // An absent key must act like a stored 1. The store is emptied for each case so that nothing
    // carries over from the one before.
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        app.settings().DeleteAll();
        if (c.stored >= 0) app.settings().SetInt("WhiskbotMusic", c.stored);
        // Cleared before the load, unlike in Load(), because the start made by the load is what
        // this test looks for.
        Audio::ClearPlays();
        AudioClipPtr tone = AudioClip::Decode(ToneWav(1.0f, 440), "main");
        app.scene().Load([&](Scene&) {
            am = AudioManager::Create(app.settings());
            am->main = tone;
            am->mainAudio->clip = tone;
        });
        EXPECT_EQ(am->mainAudio->enabled(), c.plays) << c.stored;
        EXPECT_EQ(Playing("main"), c.plays) << c.stored;
        EXPECT_EQ(Started(), c.plays ? std::vector<std::string>{"main@MainAudio loop"} : std::vector<std::string>{});
        // The volume is the menu's 0.7 even when the stored setting keeps the source off.
        EXPECT_FLOAT_EQ(am->mainAudio->volume(), 0.7f);
    }
}
// The generated sounds are found under the names the fields carry.
TEST_F(AudioManagerTest, LoadClipsFindsEveryGeneratedClip) {
    Log::ClearCaptured();
    // Skips the fixture's Load(), which would put test tones over the clips being checked.
    app.scene().Load([this](Scene&) { am = AudioManager::Create(app.settings()); });
    const std::pair<const char*, AudioClipPtr*> clips[] = {
        {"main", &am->main},
        {"bgm", &am->bgm},
        {"click", &am->click},
        {"eatCan", &am->eatCan},
        {"eatReviveCard", &am->eatReviveCard},
        {"followEnemyRdy", &am->followEnemyRdy},
        {"followEnemyJump", &am->followEnemyJump},
        {"getItem", &am->getItem},
        {"rushEnemy", &am->rushEnemy},
        {"beHit", &am->beHit},
        {"jump", &am->jump},
        {"wheelRound", &am->wheelRound},
        {"fireWork", &am->fireWork},
    };
    for (auto& [name, clip] : clips) {
        // Stops at a missing clip, since the next lines dereference it.
        ASSERT_TRUE(*clip) << name;
        EXPECT_EQ((*clip)->name(), name);
        EXPECT_GT((*clip)->length(), 0.05f) << name;
    }
    EXPECT_THAT(Log::ErrorLines(), ::testing::IsEmpty());
    // The scene starts the menu music on the music source.
    EXPECT_EQ(am->mainAudio->clip, am->main);
    EXPECT_TRUE(Playing("main"));
}
}  // namespace
