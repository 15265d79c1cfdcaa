// The rush flight: after ten cans the player flies up several floors,
// invulnerable, with its body out of the simulation.
#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Time.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"

namespace {
constexpr float kRushEase = 1.5f;
// The flight ends this close below its target.
constexpr float kRushArrive = 1;
}  // namespace

void GameControll::PlayerRush() {
    Transform& t = player->transform();
    Vec3 pos = t.position();
    t.SetPosition(Vec3::Lerp(pos, newRushPos, Clamp(kRushEase * Time::deltaTime(), 0, 1)));
    Vec3 s = t.localScale;
    t.localScale = {t.position().x > 0 ? -1.f : 1.f, s.y, s.z};
    if (t.position().y <= newRushPos.y - kRushArrive) return;
    if (Rigidbody2D* body = player->rig) {
        body->SetVelocity({0, 0});
        body->SetSimulated(true);
    }
    player->isRush = false;
    BeHero();
    if (player->playerCol) player->playerCol->SetTrigger(false);
}
