#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameEntry.h"
#include "engine/platform/App.h"
#include "engine/ui/Button.h"
#include "engine/core/Log.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

// The real game scene in a headless app, past the start screen and into a
// run. Frames are 1/50 s: one physics step each.
class GameSceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCaptured();
        char tmpl[] = "/tmp/whiskbot-scene-XXXXXX";
        dataDir = mkdtemp(tmpl);
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir;
        o.seed = 7;
        ASSERT_EQ(app.Configure(o), 0);
        GameControll::already1stLoad = true;
        GameControll::needRestartStatic = false;
        app.scene().Load(SetUpGame(app));
        Frames(2);
        ctr = GameControll::Instance();
        ASSERT_NE(ctr, nullptr);
        data = ctr->data;
        view = ctr->view;
        player = ctr->player;
        ASSERT_EQ(ctr->gameState, GameStateEnum::MENU);
    }
    void TearDown() override {
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(kFrame);
    }
    void Seconds(double s) { Frames(int(s / kFrame + 0.5)); }
    void StartRun() {
        view->playBtn->onClick.Invoke();
        Frames(1);
        ASSERT_EQ(ctr->gameState, GameStateEnum::PLAY);
    }
    // Ends the life as a fatal contact does and waits out the death sequence.
    void Die() {
        ctr->OverGame();
        Seconds(1.6);
    }
    int StoredGold() { return app.settings().GetInt(SaveKey::GoldCoin); }

    std::string dataDir;
    App app;
    GameControll* ctr = nullptr;
    GameDataBase* data = nullptr;
    GameView* view = nullptr;
    PlayerCtr* player = nullptr;
};
