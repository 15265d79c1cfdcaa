// The walls at the screen's edges ride with the camera, so enemies far up the
// climb turn at them as they do at the start; the wisp, which passes through
// everything while faded, turns at the edges by itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "support/GameSceneFixture.h"
#include "field/Line.h"
#include "field/enemies/EnemyCtr.h"
#include "field/enemies/EnemyGhost.h"

namespace {

constexpr float kEdge = 5.4f;
constexpr float kHigh = 200;  // about floor 35

class WallTurnTest : public GameSceneTest {
protected:
    // The camera where the climb has taken it, and a full-width rope there.
    void SetUp() override {
        GameSceneTest::SetUp();
        if (HasFatalFailure()) return;
        StartRun();
        ctr->gameCamear->transform().SetPosition({0, kHigh, -10});
        GameObject* rope = GameObject::Create("HighLine");
        rope->tag = "Line";
        rope->transform.localPosition = {0, kHigh, 0};
        rope->AddComponent<BoxCollider2D>(Vec2{10.8f, 0.1f});
        line = rope->AddComponent<Line>();
        line->SetEnabled(false);
        line->id = 35;
    }
    // A clone of the pool's enemy of this kind at x on the high rope, moving right.
    EnemyCtr* Spawn(EnemyType type, float x, float above) {
        auto it = std::find_if(ctr->enemyPools.begin(), ctr->enemyPools.end(),
                               [&](EnemyCtr* e) { return e && e->enemyType == type; });
        EXPECT_NE(it, ctr->enemyPools.end());
        GameObject* g = GameObject::Instantiate((*it)->gameObject());
        auto* e = g->GetComponent<EnemyCtr>();
        e->TakeFloor(line, {x, kHigh + above, 0});
        g->transform.SetPosition({x, kHigh + above, 0});
        g->SetActive(true);
        Frames(1);  // started: it has picked its own direction
        e->leftOrRight = 1;
        e->ChangeForwardSprite();
        return e;
    }
    // Runs s seconds; returns the largest x the enemy reached.
    float Watch(EnemyCtr* e, double s) {
        float most = e->transform().position().x;
        for (int i = 0; i < int(s / kFrame); ++i) {
            Frames(1);
            most = std::max(most, e->transform().position().x);
        }
        return most;
    }
    Line* line = nullptr;
};

TEST_F(WallTurnTest, AWalkingEnemyTurnsAtTheWallFarUpTheClimb) {
    EnemyCtr* e = Spawn(EnemyType::Partrol, 4, 0.5f);
    float most = Watch(e, 3);
    EXPECT_LT(most, kEdge);
    EXPECT_EQ(e->leftOrRight, -1);
    EXPECT_LT(e->transform().position().x, 4);  // walking back
}

TEST_F(WallTurnTest, AFlyingEnemyTurnsAtTheWallFarUpTheClimb) {
    EnemyCtr* e = Spawn(EnemyType::FlyPartrol, 3, 2.5f);
    EXPECT_LT(Watch(e, 2), kEdge);
    EXPECT_EQ(e->leftOrRight, -1);
}

TEST_F(WallTurnTest, TheFadedWispTurnsAtTheScreensEdge) {
    auto* ghost = static_cast<EnemyGhost*>(Spawn(EnemyType::Ghost, 4.6f, 2.5f));
    // Faded for its whole crossing: the wall's contact cannot turn it.
    ghost->phaseTime = EnemyGhost::kSolidTime + EnemyGhost::kFlickerTime;
    float most = ghost->transform().position().x;
    for (int i = 0; i < int(EnemyGhost::kFadedTime / kFrame) - 2; ++i) {
        Frames(1);
        ASSERT_EQ(ghost->phase, EnemyGhost::Phase::faded);
        most = std::max(most, ghost->transform().position().x);
    }
    EXPECT_LE(most, kEdge);
    EXPECT_EQ(ghost->leftOrRight, -1);
}

}  // namespace
