/*
 * Checks that the music and effects toggles act on the sound at once, are stored, and are read
 * back when the scene loads. Start builds the services and the game scene; the tests then flip
 * toggles and compare three things: the AudioManager's state, the stored value, and what the audio
 * layer reports. That layer gives both the clips sounding now and a list of plays since the last
 * clear, which catches a clip that started and stopped again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameEntry.h"
#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/UiGraphic.h"  // before Toggle.h: Selectable needs it complete
#include "engine/ui/Toggle.h"
#include "flow/AudioManager.h"
#include "flow/FlowDataFixture.h"
#include "flow/GameControll.h"
#include "flow/GameView.h"
#include "services/GameServices.h"

namespace {
// The sound toggles of the settings panel in the real game scene, with the
// real store and the dummy audio driver.
class SettingToggles : public AppTest {
protected:
    void SetUp() override {
        AppOptions o;
        o.seed = 3;
        ASSERT_NO_FATAL_FAILURE(StartApp(o));
    }
    void TearDown() override {
        // The scene was set up with a reference to services, so its objects go first, while
        // services still exists.
        app.scene().DestroyAll();
        Log::SetEcho(true);
    }
    // Kept apart from SetUp so that a test can write settings before the scene reads them.
    void Start() {
        // Cleared before loading, so that a clip started during the load is on the list.
        Audio::ClearPlays();
        services = std::make_unique<GameServices>(app);
        app.scene().Load(SetUpGame(app, *services));
        Frames(3);
        ASSERT_NE(GameControll::Instance(), nullptr);
        ASSERT_NE(AudioManager::Instance(), nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(1.0 / 60.0);
    }
    // Looked up on each call and not kept, because a reload replaces the controller and its view.
    GameView& view() { return *GameControll::Instance()->view; }
    AudioManager& audio() { return *AudioManager::Instance(); }
    bool Sounding(const std::string& clip) {
        auto now = Audio::Playing();
        return std::any_of(now.begin(), now.end(), [&](const Audio::Sounding& s) { return s.clip == clip; });
    }
    // Searches the history since the last Audio::ClearPlays, so it also finds clips that have
    // already ended.
    bool StartedSinceClear(const std::string& clip) {
        const auto& plays = Audio::Plays();
        return std::any_of(plays.begin(), plays.end(), [&](const Audio::Play& p) { return p.clip == clip; });
    }

    std::unique_ptr<GameServices> services;
};

TEST_F(SettingToggles, FirstStartHasBothOnAndTheMenuMusicPlaying) {
    Start();
    EXPECT_TRUE(view().musicTog->isOn());
    EXPECT_TRUE(view().effectTog->isOn());
    EXPECT_TRUE(audio().mainAudio->enabled());
    EXPECT_TRUE(audio().musicOn);
    EXPECT_TRUE(audio().effectOn);
    EXPECT_TRUE(Sounding("main"));
}

TEST_F(SettingToggles, MusicOffStopsAndStoresAndSurvivesAReload) {
    Start();
    view().musicTog->SetIsOn(false);
    EXPECT_FALSE(audio().mainAudio->enabled());
    EXPECT_FALSE(audio().musicOn);
    EXPECT_FALSE(Sounding("main"));
    // The fallback of -1 shows that the 0 was really stored.
    EXPECT_EQ(app.settings().GetInt("WhiskbotMusic", -1), 0);

    Audio::ClearPlays();
    app.scene().RequestReload();
    // The reload is only requested above; these frames carry it out and let the new scene start.
    Frames(3);
    EXPECT_FALSE(view().musicTog->isOn());
    EXPECT_FALSE(audio().mainAudio->enabled());
    EXPECT_FALSE(StartedSinceClear("main")) << "music must not start, even for a frame";

    view().musicTog->SetIsOn(true);
    EXPECT_TRUE(audio().mainAudio->enabled());
    EXPECT_TRUE(Sounding("main"));
    EXPECT_EQ(app.settings().GetInt("WhiskbotMusic", -1), 1);
}

TEST_F(SettingToggles, EffectsOffSilencesEffectsAndLeavesTheMusic) {
    Start();
    view().effectTog->SetIsOn(false);
    EXPECT_FALSE(audio().effectOn);
    EXPECT_EQ(app.settings().GetInt("WhiskbotEffect", -1), 0);
    // Empties the history but leaves the music sounding, so the list below holds just what the
    // three calls start.
    Audio::ClearPlays();
    audio().OneShotSound(audio().jump);
    audio().OneShot2Sound(audio().beHit);
    audio().OnClick();
    EXPECT_TRUE(Audio::Plays().empty());
    EXPECT_TRUE(Sounding("main"));
    EXPECT_TRUE(audio().mainAudio->enabled());

    view().effectTog->SetIsOn(true);
    EXPECT_EQ(app.settings().GetInt("WhiskbotEffect", -1), 1);
    audio().OneShotSound(audio().jump);
    // Nothing was added while effects were off, so this play comes from the call just above.
    EXPECT_TRUE(StartedSinceClear("jump"));
}

// The values are written before Start, so the toggles must take them from the settings. Music must
// not start at all, which the play history shows.
TEST_F(SettingToggles, StoredSettingsShowOnTheTogglesAtStart) {
    app.settings().SetInt("WhiskbotMusic", 0);
    app.settings().SetInt("WhiskbotEffect", 0);
    Start();
    EXPECT_FALSE(view().musicTog->isOn());
    EXPECT_FALSE(view().effectTog->isOn());
    EXPECT_FALSE(audio().mainAudio->enabled());
    EXPECT_FALSE(audio().effectOn);
    EXPECT_FALSE(StartedSinceClear("main"));
    // Setting the toggles up stored nothing new.
    EXPECT_EQ(app.settings().GetInt("WhiskbotMusic", -1), 0);
    EXPECT_EQ(app.settings().GetInt("WhiskbotEffect", -1), 0);
}
}  // namespace
