#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameEntry.h"
#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/ui/Button.h"
#include "engine/core/Log.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "services/GameServices.h"

// The real game scene in a headless app, past the start screen and into a
// run. Frames are 1/50 s: one physics step each.
class GameSceneTest : public AppTest {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        AppOptions o;
        o.seed = 7;
        o.language = language;
        ASSERT_NO_FATAL_FAILURE(StartApp(o));
        GameControll::already1stLoad = true;
        GameControll::needRestartStatic = false;
        services = std::make_unique<GameServices>(app);
        app.scene().Load(SetUpGame(app, *services));
        Frames(2);
        ctr = GameControll::Instance();
        ASSERT_NE(ctr, nullptr);
        data = ctr->data;
        view = ctr->view;
        player = ctr->player;
        ASSERT_EQ(ctr->gameState, GameStateEnum::MENU);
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

    std::unique_ptr<GameServices> services;  // goes before the app
    GameControll* ctr = nullptr;
    GameDataBase* data = nullptr;
    GameView* view = nullptr;
    PlayerCtr* player = nullptr;
    // The device language; a fixture sets it before SetUp (empty: the host's).
    std::string language;
};
