/*
 * Checks how the camera follows the player, where the top enemy waits, and when LightAnima changes
 * its sprite. The camera tests set the player's place, floor and state first. Follow then runs a
 * frame and calls CameraMove by hand, so the move works with that frame's time step. LightAnima is
 * driven by the app's frames alone.
 */
#include "field/LineGroupFixture.h"
#include "engine/render/Sprite.h"
#include "engine/core/Time.h"
#include "field/LightAnima.h"
#include "field/enemies/EnemyTop.h"

namespace {

class CameraFollowTest : public LineGroupTest {
protected:
    Vec3 Cam() const { return cam->transform().position(); }
    void Follow(double dt) {
        app.RunFrame(dt);
        ctr->CameraMove({123, 456, 0});  // the argument is ignored
    }
};

TEST_F(CameraFollowTest, WaitsForTheFirstLandingThenEasesFourAbove) {
    cam->transform().SetPosition({0, -1.6f, -10});
    // The player stands at x = 1, yet the camera's target keeps x = 0; only the height follows, to
    // 8 + 4 = 12.
    PlacePlayer(1, 8);
    Follow(1.0 / 60);
    EXPECT_EQ(Cam(), Vec3(0, -1.6f, -10)) << "floor 0: the camera stays";

    player->currentLineID = 1;
    Follow(0.1);
    // One step closes 2 x 0.1 of the gap to (0, 12, -10).
    EXPECT_NEAR(Cam().y, -1.6f + (12 + 1.6f) * 0.2f, 1e-4);
    EXPECT_EQ(Cam().x, 0);
    EXPECT_EQ(Cam().z, -10);

    Follow(0.5);
    EXPECT_FLOAT_EQ(Cam().y, 12) << "a frame of 0.5 s or more jumps to the target";
}

TEST_F(CameraFollowTest, FollowsTheRushFromFloorZeroAndFreezesOnDeath) {
    cam->transform().SetPosition({0, 0, -10});
    PlacePlayer(0, 20);
    // A rush lifts the floor 0 wait: the target is 20 + 4 = 24, reached in one frame of 0.5 s.
    player->isRush = true;
    Follow(0.5);
    EXPECT_FLOAT_EQ(Cam().y, 24);

    player->isRush = false;
    player->currentLineID = 3;
    // Alive on floor 3, the player would pull the camera down towards -26; dead, the camera stays
    // at 24.
    player->state = PlayerState::dead;
    PlacePlayer(0, -30);
    Follow(0.5);
    EXPECT_FLOAT_EQ(Cam().y, 24);
}

TEST_F(CameraFollowTest, TheTopEnemyWaitsAtTheCamerasTopEdge) {
    GameObject* g = GameObject::Create("TopKill");
    auto* top = g->AddComponent<EnemyTop>();
    top->SetEnabled(false);
    ctr->topEnemy = top;
    for (float camY : {10.f, 200.f}) {
        cam->transform().SetPosition({0, camY, -10});
        ctr->GetScreenHeightAndWeight();
        // The top edge is 9.6 above the camera's centre, so the enemy waits at 19.6 and then at
        // 209.6.
        EXPECT_NEAR(g->transform.position().y, camY + 9.6f, 1e-4) << camY;
    }
}

TEST_F(CameraFollowTest, LightAnimaChangesFrameOnlyOncePastTheInterval) {
    GameObject* g = GameObject::Create("Light");
    auto* sr = g->AddComponent<SpriteRenderer>();
    auto* anim = g->AddComponent<LightAnima>();
    anim->isSpriterender = true;
    for (int i = 0; i < 3; ++i) anim->rightLight.push_back(std::make_shared<Sprite>());
    app.RunFrame(0.001);  // starts it
    // Clears whatever the starting frame added, so the count below begins at zero.
    anim->delta = 0;
    // 0.04 s frames: 0.08 and 0.1 (not past 0.1) change nothing; 0.12 does.
    for (int i = 0; i < 2; ++i) app.RunFrame(0.04);
    EXPECT_EQ(sr->sprite, nullptr);
    app.RunFrame(0.04);
    EXPECT_EQ(sr->sprite, anim->rightLight[0]);
    EXPECT_EQ(anim->delta, 0);
    // Six frames make two changes, from index 0 to 2; three more wrap round to 0.
    for (int i = 0; i < 6; ++i) app.RunFrame(0.04);
    EXPECT_EQ(sr->sprite, anim->rightLight[2]);
    for (int i = 0; i < 3; ++i) app.RunFrame(0.04);
    EXPECT_EQ(sr->sprite, anim->rightLight[0]) << "wraps after the last frame";
}

}  // namespace
