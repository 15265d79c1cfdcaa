// The play field's camera: it eases up (and down) after the player and
// reports the screen's top and bottom edges.
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "field/enemies/EnemyCtr.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"

namespace {
constexpr float kAbovePlayer = 4;
constexpr float kEase = 2;
constexpr float kCameraZ = -10;
}  // namespace

void GameControll::CameraMove(Vec3 /*newPos*/) {
    if (!gameCamear || !player) return;
    // Nothing to follow before the first landing, and the view freezes on death.
    if ((player->currentLineID == 0 && !player->isRush) || player->state == PlayerState::dead) return;
    Transform& cam = gameCamear->transform();
    Vec3 target{0, player->transform().position().y + kAbovePlayer, kCameraZ};
    cam.SetPosition(Vec3::Lerp(cam.position(), target, Clamp(kEase * Time::deltaTime(), 0, 1)));
}

void GameControll::GetScreenHeightAndWeight() {
    if (!gameCamear) return;
    screenTopY = gameCamear->ViewportToWorldPoint({1, 1, 0}).y;
    screenBtmY = gameCamear->ViewportToWorldPoint({0, 0, 0}).y;
    if (topEnemy) topEnemy->transform().SetPosition({enemySpawner.topEnemyX, screenTopY, 0});
}
