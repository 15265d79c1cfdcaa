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
#include "support/FieldSceneFixture.h"

// The controller and player scene; lines are added by hand and driven one
// physics step a frame. The player's fields are all the lines read.
class FieldTest : public FieldSceneTest {
protected:
    static constexpr float kLeft = -5.4f, kRight = 5.4f;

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
};
