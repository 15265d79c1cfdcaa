/*
 * Runs the behaviour enemies share. StartUp caches the neighbouring components and the player,
 * StateUpdate advances the frame animation and walks while the state is fol, and the collision
 * handler either turns the enemy round or joins it to a line. leftOrRight is the shared heading:
 * the walking step is multiplied by it and the sprite's mirroring is derived from it. Hooks such
 * as PlayerArrived are called from inside these methods, so what an override changes is already in
 * force for the code after the call.
 */
#include "field/enemies/EnemyCtr.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"
#include "field/FieldHost.h"

void EnemyCtr::StartUp() {
    GameObject* go = gameObject();
    enemyCol = go->GetComponent<Collider2D>();
    spr = go->GetComponent<SpriteRenderer>();
    enemySound = go->GetComponent<AudioSource>();
    rig = go->GetComponent<Rigidbody2D>();
    if (GameObject* p = GameObject::FindWithTag("Player")) player = p->GetComponent<PlayerCtr>();
    Vec3& s = go->transform.localScale;
    // Read before the mirroring below, so scaleX keeps the template's sign. ChangeForwardSprite
    // rebuilds the scale from it each time instead of flipping the current value, so repeated
    // calls with the same heading change nothing.
    scaleX = s.x;
    scaleY = s.y;
    // The template's art faces left; walking right mirrors it.
    if (Random::Range(0, 2) == 0) {
        leftOrRight = -1;
    } else {
        leftOrRight = 1;
        s.x = -s.x;
    }
}

void EnemyCtr::ChangeForwardSprite() {
    Vec3& s = gameObject()->transform.localScale;
    s.x = leftOrRight == 1 ? -scaleX : scaleX;
    s.y = scaleY;
}

void EnemyCtr::ChangeAniSpr(const std::vector<SpritePtr>& frames, float delta) {
    // Callers add the elapsed time to aniDelta beforehand. It restarts from 0 without carrying the
    // excess over, so a frame lasts slightly longer than delta.
    if (aniDelta <= delta) return;
    if (!frames.empty()) {
        // One index serves whichever list is passed in, so it is brought back into range before
        // use in case this list is shorter.
        if (aniIndex >= int(frames.size())) aniIndex = 0;
        if (spr) spr->sprite = frames[aniIndex];
        aniIndex = aniIndex + 1 >= int(frames.size()) ? 0 : aniIndex + 1;
    }
    aniDelta = 0;
}

void EnemyCtr::StateUpdate() {
    // tempState holds the state seen on the previous pass, so a change made anywhere between two
    // updates restarts the animation here.
    if (state != tempState) {
        tempState = state;
        aniIndex = 0;
        aniDelta = 0;
    }
    aniDelta += Time::deltaTime();
    if (state == EnemyState::fol)
        OnMove();
    else if (state == EnemyState::idle)
        ChangeAniSpr(idle, 0.2f);
    WhenToDestory();
}

Vec3 EnemyCtr::TakeFloor(Line* l, Vec3 spawn) {
    currentLine = l;
    return spawn;
}

Vec3 EnemyCtr::StandOn(Line* l, Vec3 at, float speed) {
    moveSpd = speed;
    // The link goes both ways: the line's slot names this enemy, and currentLine supplies the id
    // that PlayerOnMyLine compares.
    l->enemy = this;
    currentLine = l;
    return at;
}

void EnemyCtr::OnMove() {
    ChangeAniSpr(moveList, 0.2f);
    float step = leftOrRight * Time::deltaTime() * moveSpd;
    Transform& t = gameObject()->transform;
    // An override must still answer true when rig is null, because the other path moves the body.
    if (WalksByTransform()) {
        t.Translate(t.right() * step);
        return;
    }
    rig->SetPosition(rig->position() + forward * step);
}

float EnemyCtr::PlayerY() const { return player ? player->transform().position().y : 0; }

float EnemyCtr::PlayerVelocityY() const {
    if (!player) return 0;
    auto* body = player->gameObject()->GetComponent<Rigidbody2D>();
    return body ? body->velocity().y : 0;
}

FieldHost* EnemyCtr::Host() const { return player ? player->ctr : nullptr; }

bool EnemyCtr::EffectsOn() const {
    FieldHost* h = Host();
    return h && h->EffectsOn();
}

bool EnemyCtr::PlayerOnMyLine() const {
    Line* mine = currentLine.get();
    return player && mine && player->currentLine && player->currentLineID == mine->id;
}

void EnemyCtr::CosOfPlayerChangeForward() {
    if (!PlayerOnMyLine() || player->isJumping) return;
    float myX = transform().position().x, myY = transform().position().y;
    if (std::fabs(PlayerY() - myY) >= 1) return;
    // Runs on each call that gets this far, even after the enemy has turned. forwardToPlayer only
    // stops the turn below from repeating, until the next contact with a line clears it.
    PlayerArrived();
    if (forwardToPlayer || PlayerVelocityY() >= 15) return;
    float px = player->transform().position().x;
    if (myX < px)
        leftOrRight = 1;
    else if (myX > px)
        leftOrRight = -1;
    forwardToPlayer = true;
    state = EnemyState::fol;
    ChangeForwardSprite();
    NoticedPlayer();
}

void EnemyCtr::WhenToDestory() {
    if (!player || !player->currentLine) return;
    // An enemy at y 10 is removed once the player is above y 30.
    if (PlayerY() > transform().position().y + 20) GameObject::Destroy(gameObject());
}

void EnemyCtr::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    bool wall = other->CompareTag("Wall");
    // A waiting enemy ignores bumps from other enemies, so the heading it took at the wall
    // survives the pause; a wall turns it regardless.
    if (wall || (other->CompareTag("Enemy") && !needWait)) {
        leftOrRight = -leftOrRight;
        ChangeForwardSprite();
        if (wall) TurnedAtWall();
        return;
    }
    Line* line = other->GetComponent<Line>();
    if (!line) return;
    forwardToPlayer = false;
    currentLine = line;
    line->enemy = this;
    if (!currentLineCol) currentLineCol = c.collider;
    StoodOn(line);
}

void EnemyCtr::RemapRefs(RefRemap& map) {
    map(rig);
    map(spr);
    map(enemySound);
    map(enemyCol);
    map(currentLineCol);
}
