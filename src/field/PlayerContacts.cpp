// The physics side of the player: landing and scoring on rope lines, death on
// enemies, killer zones and lower floors, pickups, and the revive.
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "field/FieldHost.h"
#include "field/enemies/EnemyCtr.h"
#include "field/enemies/EnemyBottomKill.h"
#include "field/Line.h"
#include "field/Linectr.h"
#include "field/Pickup.h"
#include "field/PlayerCtr.h"

namespace {
// Revive clears enemies and pickups below this height above the player.
constexpr float kReviveClearAbove = 4;
constexpr float kReviveHeight = 2;
}  // namespace

void PlayerCtr::OnCollisionEnter2D(const Collision2D& c) {
    // Playing() is false without a controller, so ctr can be used below without a check.
    if (!Playing() || state == PlayerState::dead) return;
    if (!c.gameObject || !c.gameObject->CompareTag("Enemy") || ctr->IsHero()) return;
    EnemyCtr* enemy = c.gameObject->GetComponent<EnemyCtr>();
    // Kept for Revive, which removes a killer of type Follow; it is null when the object has no
    // EnemyCtr.
    killMeEnemy = enemy;
    if (c.rigidbody) c.rigidbody->SetVelocity({0, 0});
    ctr->OverGame();
    if (enemy) enemy->KilledPlayer();
}

void PlayerCtr::OnCollisionStay2D(const Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Line")) return;
    if (Line* line = c.gameObject->GetComponent<Line>()) {
        TouchLine(line);
        return;
    }
    // The start floor: floor 0, before any landing. NOTE: the run's first hop
    // starts while touching it, so only a body no longer rising ends a jump here.
    Linectr* start = c.gameObject->GetComponent<Linectr>();
    if (!start) return;
    touchLine = nullptr;
    bool rising = rig && rig->velocity().y > 0;
    if (start->id == currentLineID && isJumping && !currentLine && !rising &&
        transform().position().y - start->transform().position().y < kStandHeight)
        state = PlayerState::idle;
    else if (start->id < currentLineID && ctr)
        ctr->OverGame();
}

void PlayerCtr::TouchLine(Line* line) {
    touchLine = line;
    float myY = transform().position().y;
    if (line->id == currentLineID) {
        Line* cur = currentLine.get();
        // Height is taken from the line landed on, since another line may carry the same id; the
        // touched line serves if that one is gone.
        float lineY = cur ? cur->transform().position().y : line->transform().position().y;
        if (isJumping && myY - lineY < kStandHeight) state = PlayerState::idle;
        return;
    }
    if (line->id < currentLineID) {
        if (ctr) ctr->OverGame();
        return;
    }
    bool moving = rig && rig->velocity().Length() != 0;
    // A moving body must be near the line's height to land: with the line at 10, a player at 11.2
    // lands (1.2 < 1.47) while one at 11.6 flies on. A body at rest lands without this test.
    if (moving && !(myY - line->transform().position().y < kStandHeight)) return;
    Land(line);
}

void PlayerCtr::Land(Line* line) {
    currentLine = line;
    // Floors can be skipped: going from floor 3 to 5 passes a gain of 2 to the controller.
    int gained = line->id - currentLineID;
    currentLineID = line->id;
    state = PlayerState::idle;
    if (currentLineID >= 2 && learn && learn->activeSelf()) learn->SetActive(false);
    ctr->Landed(currentLineID, gained);
}

void PlayerCtr::OnTriggerEnter2D(Collider2D* other) {
    if (!Playing() || state == PlayerState::dead || !other) return;
    GameObject* obj = other->gameObject();
    if (EnemyCtr* e = obj->GetComponent<EnemyCtr>(); e && e->IsHazard()) {
        if (ctr->IsHero()) return;
        ctr->OverGame();
    }
    if (ctr->IsHero()) return;
    if (obj->GetComponent<Pickup>()) ctr->PickedUp(obj);
}

void PlayerCtr::ResetIdle() {
    isCtrForce = false;
    state = PlayerState::idle;
    gameObject()->SetActive(true);
}

void PlayerCtr::Revive() {
    Line* line = currentLine.get();
    Vec3 pos = transform().position();
    if (line) {
        auto clear = [](Line* l) {
            if (EnemyCtr* e = l->enemy.get()) GameObject::Destroy(e->gameObject());
            if (EnemyCtr* e = l->flyEnemy.get()) GameObject::Destroy(e->gameObject());
        };
        clear(line);
        // The player's collisions ignore the passable layer, so the floor, with its other half if
        // there is one, is made solid before the player is put above it; otherwise it could fall
        // through.
        line->gameObject()->SetLayer(Line::kSolidLayer);
        float y = line->transform().position().y + kReviveHeight;
        if (Line* other = line->anotherLine.get()) {
            other->gameObject()->SetLayer(Line::kSolidLayer);
            clear(other);
            pos = {0, y, 0};
        } else {
            // A floor of one line revives the player halfway between that line and the centre: a
            // line at x = -3 gives -1.5.
            pos = {line->transform().position().x * 0.5f, y, 0};
        }
    }
    transform().SetPosition(pos);
    // A Follow killer need not be one of the floor's own enemies, so it is removed separately.
    if (EnemyCtr* k = killMeEnemy.get(); k && k->enemyType == EnemyType::Follow) GameObject::Destroy(k->gameObject());
    if (playerCol) playerCol->SetTrigger(false);
    ResetIdle();
    if (!ctr) return;
    // Linger does nothing until the score passes this value, so a revived player can rest until it
    // gains points.
    deadScore = ctr->CurrentScore();
    ctr->Revived(pos.y + kReviveClearAbove);
}
