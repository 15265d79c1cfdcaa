#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "support/ScreenState.h"

// A headless app whose scene holds just a controller (awake, never started)
// and a player; lines are added by hand and driven one physics step a frame.
class FieldTest : public AppTest {
protected:
    static constexpr float kLeft = -5.4f, kRight = 5.4f;
    static constexpr double kStep = 0.02;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartApp());
        app.scene().Load([this](Scene& s) {
            GameObject* c = s.CreateObject("GameControll");
            c->tag = "GameController";
            data = c->AddComponent<GameDataBase>();
            ctr = c->AddComponent<GameControll>();
            ctr->data = data;
            // Its start-up wires the whole UI; these tests only need its fields.
            ctr->SetEnabled(false);
            GameObject* p = s.CreateObject("Player");
            p->tag = "Player";
            player = p->AddComponent<PlayerCtr>();
            // The lines only read the player's fields; its own steps stay off.
            player->SetEnabled(false);
            ctr->player = player;
            ctr->playerObject = p;
            Build(s);
        });
        EnterScreen(*ctr, GameStateEnum::PLAY);
    }
    // More objects for the scene, created while it loads.
    virtual void Build(Scene&) {}

    static SpritePtr RopeSprite() {
        auto img = std::make_shared<Image>();
        img->width = 1080;
        img->height = 8;
        img->rgba.assign(size_t(img->width) * img->height * 4, 255);
        auto s = std::make_shared<Sprite>();
        s->image = img;
        return s;
    }

    // A rope half anchored at x at the floor height y, set up as the floor builder does.
    Line* MakeLine(float x, float y, int id, bool half) {
        GameObject* g = GameObject::Create("Line");
        g->tag = "Line";
        g->AddComponent<SpriteRenderer>()->sprite = RopeSprite();
        Line* l = g->AddComponent<Line>();
        g->transform.SetPosition({x, y, 0});
        if (!half) l->ResetLine(id);
        else g->SetLayer(Line::kPassableLayer);
        l->setUpEnds({kLeft, y, 0}, {kRight, y, 0}, 0, id, half);
        return l;
    }

    void PlacePlayer(float x, float y) { player->gameObject()->transform.SetPosition({x, y, 0}); }
    void Frames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) app.RunFrame(dt);
    }

    GameControll* ctr = nullptr;
    GameDataBase* data = nullptr;
    PlayerCtr* player = nullptr;
};
