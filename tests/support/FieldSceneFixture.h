#pragma once
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "services/GameServices.h"
#include "flow/GameDataBase.h"
#include "support/ScreenState.h"

// A headless app whose scene holds a controller (awake, never started: its
// start-up wires the whole UI) with its saved data, and a player whose own
// per-frame routine stays off; the game counts as playing. Frames last one
// physics step.
class FieldSceneTest : public AppTest {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartApp());
        services = std::make_unique<GameServices>(app);
        app.scene().Load([this](Scene& s) {
            GameObject* c = s.CreateObject("GameControll");
            c->tag = "GameController";
            data = c->AddComponent<GameDataBase>();
            ctr = c->AddComponent<GameControll>();
            ctr->services = services.get();
            ctr->data = data;
            ctr->SetEnabled(false);
            GameObject* p = s.CreateObject("Player");
            p->tag = "Player";
            BeforePlayer(s, p);
            player = p->AddComponent<PlayerCtr>();
            player->SetEnabled(false);
            ctr->player = player;
            ctr->playerObject = p;
            DressPlayer(s, p);
            Build(s);
        });
        EnterScreen(*ctr, GameStateEnum::PLAY);
    }
    // The player object's other components, made before the player's own (its
    // awake looks them up), and its children after.
    virtual void BeforePlayer(Scene&, GameObject*) {}
    virtual void DressPlayer(Scene&, GameObject*) {}
    // More objects for the scene, created while it loads.
    virtual void Build(Scene&) {}

    void Frames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) app.RunFrame(dt);
    }

    std::unique_ptr<GameServices> services;  // goes before the app
    GameControll* ctr = nullptr;
    GameDataBase* data = nullptr;
    PlayerCtr* player = nullptr;
};
