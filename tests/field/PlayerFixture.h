#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/platform/App.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "support/FieldSceneFixture.h"

// The controller and player scene, the player with a weightless body, an
// arrow with eight dots and its overcharge image. Its per-frame routine runs
// only when a test calls Step.
class PlayerTest : public FieldSceneTest {
protected:
    static constexpr float kMaxNormal = 1000, kMaxPower = 1400, kSensitivity = 2;

    void BeforePlayer(Scene&, GameObject* p) override {
        p->SetLayer(PlayerCtr::kLayer);
        p->AddComponent<SpriteRenderer>();
        p->AddComponent<BoxCollider2D>(Vec2{0.8f, 1.0f});
        body = p->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    }
    void DressPlayer(Scene& s, GameObject* p) override {
        player->ctr = ctr;
        player->maxNormalPower = kMaxNormal;
        player->maxPower = kMaxPower;
        player->jumpSensitiviy = kSensitivity;
        player->arrowSprite = s.CreateObject("Arrow", p);
        for (int i = 0; i < 8; ++i)
            player->arrowList.push_back(
                s.CreateObject("Dot" + std::to_string(i), player->arrowSprite)->AddComponent<SpriteRenderer>());
        GameObject* shake = s.CreateObject("Shake", p);
        player->shake = shake->AddComponent<SpriteRenderer>();
        shake->SetActive(false);
    }

    // Pointer samples as Update builds them from Input.
    static PointerSample Down(Vec2 at) { return {true, true, false, at}; }
    static PointerSample Held(Vec2 at) { return {false, true, false, at}; }
    static PointerSample Up(Vec2 at) { return {false, false, true, at}; }
    static PointerSample None(Vec2 at = {540, 960}) { return {false, false, false, at}; }

    // One full gesture through the player's per-frame routine: press at from,
    // drag to to (held for holdFrames frames), release there.
    void Gesture(Vec2 from, Vec2 to, int holdFrames = 1) {
        float dt = float(kStep);
        player->Step(dt, Down(from));
        for (int i = 0; i < holdFrames; ++i) player->Step(dt, Held(to));
        player->Step(dt, Up(to));
    }
    int DotsShown() const {
        int n = 0;
        for (size_t i = 1; i < player->arrowList.size(); ++i) n += player->arrowList[i]->gameObject()->activeSelf();
        return n;
    }

    Rigidbody2D* body = nullptr;
};
