#pragma once
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "field/enemies/EnemyCtr.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"

// A headless app with a player and rope lines as plain stand-ins: their own
// per-frame code is switched off so only the enemies act. Frames are driven
// by hand.
class EnemyTest : public AppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartApp());
        app.scene().Load([](Scene&) {});
        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        p->SetLayer(PlayerCtr::kLayer);
        player = p->AddComponent<PlayerCtr>();
        player->SetEnabled(false);
        playerBody = p->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        playerCol = p->AddComponent<BoxCollider2D>(Vec2{0.8f, 1});
        p->transform.localPosition = {100, 100, 0};  // out of the way
    }

    // A full-width solid rope at height y for floor id.
    Line* MakeLine(int id, float y) {
        GameObject* g = GameObject::Create("Line" + std::to_string(id));
        g->tag = "Line";
        g->transform.localPosition = {0, y, 0};
        g->AddComponent<BoxCollider2D>(Vec2{10.8f, 0.1f});
        Line* l = g->AddComponent<Line>();
        l->SetEnabled(false);
        l->id = id;
        return l;
    }

    // An enemy of kind T standing at pos, already started (one frame run).
    template <class T>
    T* MakeEnemy(EnemyType type, EnemyState state, Vec3 pos, float gravity = 1) {
        GameObject* g = GameObject::Create("Enemy");
        g->tag = "Enemy";
        g->SetLayer(type == EnemyType::Follow ? kFollowEnemyLayer : kEnemyLayer);
        g->transform.localPosition = pos;
        g->AddComponent<SpriteRenderer>();
        g->AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
        auto* body = g->AddComponent<Rigidbody2D>();
        body->SetGravityScale(gravity);
        body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        T* e = g->AddComponent<T>();
        e->enemyType = type;
        e->state = state;
        return e;
    }

    // Puts the player standing on a floor.
    void Stand(Line* l, float x, float dy = 0.5f) {
        player->currentLine = l;
        player->currentLineID = l ? l->id : 0;
        float y = l ? l->transform().position().y : 0;
        player->gameObject()->transform.SetPosition({x, y + dy, 0});
    }

    static Collision2D HitBy(GameObject* other) {
        Collision2D c;
        c.gameObject = other;
        c.collider = other->GetComponent<Collider2D>();
        return c;
    }

    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) app.RunFrame(dt);
    }

    PlayerCtr* player = nullptr;
    Rigidbody2D* playerBody = nullptr;
    BoxCollider2D* playerCol = nullptr;
};
