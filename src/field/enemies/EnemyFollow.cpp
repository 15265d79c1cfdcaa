/*
 * Chases the player from line to line with its own state machine. In idle it checks how far ahead
 * the player is, in fol it walks towards lastPlayerPos, in wait it crouches, and in jump it flies
 * to the raised target before returning to idle. lastPlayerPos carries the aim through that whole
 * chain, and FollowPlayer chooses it from the difference between the two line ids. Take-off points
 * are kept in each line's jumpPos, so they outlast a single frame.
 */
#include "field/enemies/EnemyFollow.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "field/FieldHost.h"
#include "field/Line.h"
#include "field/LineGroup.h"
#include "field/PlayerCtr.h"

void EnemyFollow::StartUp() {
    EnemyCtr::StartUp();
    col = gameObject()->GetComponent<Collider2D>();
    // These settings belong to the layers and not to this object, so repeating them for each
    // follower adds nothing.
    Physics2D::IgnoreLayerCollision(kFollowEnemyLayer, kEnemyLayer, true);
    Physics2D::IgnoreLayerCollision(kFollowEnemyLayer, kFollowEnemyLayer, true);
}

void EnemyFollow::Update() {
    WhenToDestory();
    // StateUpdate reads the line's id, so it must not run without a line. The removal test above
    // runs either way.
    if (currentLine) StateUpdate();
}

void EnemyFollow::StateUpdate() {
    if (!player) return;
    Collider2D* playerCol = player->gameObject()->GetComponent<Collider2D>();
    // A dead or rushing player is a trigger: nothing to follow.
    if (playerCol && playerCol->isTrigger()) state = EnemyState::idle;
    // The base StateUpdate is not called from this override, so the last state seen is tracked
    // separately in tempsState.
    if (state != tempsState) {
        tempsState = state;
        aniIndex = 0;
        aniDelta = 0;
    }
    float dt = Time::deltaTime();
    aniDelta += dt;
    Transform& t = gameObject()->transform;
    switch (state) {
        case EnemyState::idle: {
            ChangeAniSpr(idle, 0.2f);
            // Unsigned on purpose: a player below the enemy's floor wraps to
            // a huge distance and is ignored.
            unsigned ahead = unsigned(player->currentLineID - currentLine->id);
            if (ahead <= 2) {
                lastPlayerPos = {player->transform().position().x, t.position().y, 0};
                state = EnemyState::fol;
                leftOrRight = t.position().x > lastPlayerPos.x ? -1 : 1;
                ChangeForwardSprite();
            }
            break;
        }
        case EnemyState::fol:
            FollowPlayer();
            break;
        case EnemyState::jump: {
            Vec3 p = t.position();
            Vec3 to = lastPlayerPos - p;
            float maxStep = kJumpSpeed * dt;
            float len = to.Length();
            // Moves at most 11 * dt, or 0.22 in a 0.02 second frame. Once no more than that
            // remains it takes the target itself, which prevents overshooting and also avoids
            // dividing by a zero length.
            t.SetPosition(len <= maxStep ? lastPlayerPos : p + to * (maxStep / len));
            if (spr) spr->sprite = jumpSpr;
            if (std::fabs(t.position().y - lastPlayerPos.y) < 0.1f) {
                // Undoes what the wait state switched for the leap, so the enemy is solid and
                // simulated again before it goes idle.
                if (col) col->SetTrigger(false);
                if (rig) rig->SetSimulated(true);
                state = EnemyState::idle;
                if (spr) spr->sprite = downSpr;
            }
            break;
        }
        case EnemyState::wait:
            waitDelta += dt;
            ChangeAniSpr(wait, 0.2f);
            if (waitDelta > 0.2f) {
                waitDelta = 0;
                // The leap moves the transform directly, so the body's simulation is paused and
                // the collider becomes a trigger that can pass through the line above.
                if (rig) rig->SetSimulated(false);
                if (col) col->SetTrigger(true);
                state = EnemyState::jump;
                PlaySound(true);
            }
            break;
    }
    WhenToDestory();
}

void EnemyFollow::FollowPlayer() {
    // Walks on the heading left by the previous call. The heading is then taken from the old aim
    // before a new one is chosen below, so a new aim steers the walk two calls later.
    OnMove();
    Transform& t = gameObject()->transform;
    leftOrRight = lastPlayerPos.x < t.position().x ? -1 : 1;
    ChangeForwardSprite();

    Line* mine = currentLine.get();
    Line* playerLine = player->currentLine.get();
    int P = player->currentLineID, L = mine->id;
    if (P == L) {
        if (!player->isJumping && std::fabs(PlayerY() - t.position().y) < 1)
            lastPlayerPos = player->transform().position();
        else if (player->isJumping)
            lastPlayerPos = mine->jumpPos;
    } else if (P == L + 1) {
        // A zero vector means that no take-off point has been stored for this line yet.
        if (mine->jumpPos != Vec3{}) {
            lastPlayerPos = mine->jumpPos;
        } else {
            float lineY = playerLine ? playerLine->transform().position().y : PlayerY();
            // With the player's line at y 12 the take-off point lies at y 6. The raise of 6.8 on
            // arrival then puts the landing target at 12.8, just above that line.
            mine->jumpPos = {player->transform().position().x, lineY - 6, 0};
            lastPlayerPos = mine->jumpPos;
        }
        if (playerLine && playerLine->isBranch()) lastPlayerPos.x = playerLine->transform().position().x * 0.5f;
    } else if (P == L + 2) {
        FieldHost* host = Host();
        LineGroup* lines = host ? host->Lines() : nullptr;
        Line* next = lines ? lines->FloorLine(L + 1) : nullptr;
        // Two lines ahead, the aim changes only if the line in between is a branch; otherwise the
        // earlier aim stands. That line's own jumpPos is stored 6 higher, ready for the following
        // leap.
        if (next && next->isBranch()) {
            mine->jumpPos.x = next->transform().position().x * 0.5f;
            lastPlayerPos = mine->jumpPos;
            next->jumpPos = lastPlayerPos + Vec3{0, 6, 0};
        }
    } else if (P >= L + 3) {
        GameObject::Destroy(gameObject());
        return;
    }
    if (targetPos) targetPos->transform.SetPosition(lastPlayerPos);
    if (CheckArraive()) {
        lastPlayerPos.y += kJumpHeight;
        state = EnemyState::wait;
        PlaySound(false);
    }
}

bool EnemyFollow::CheckArraive() const {
    // Compares x alone, since the target may lie at another height. The id test keeps the enemy
    // from leaping while the player is on the same line or a lower one.
    return currentLine && player && std::fabs(transform().position().x - lastPlayerPos.x) < 0.3f &&
           currentLine->id < player->currentLineID;
}

void EnemyFollow::PlaySound(bool jumping) {
    if (FieldHost* host = Host())
        host->PlayFieldSound(jumping ? FieldSound::followEnemyJump : FieldSound::followEnemyRdy, enemySound);
}

void EnemyFollow::RemapRefs(RefRemap& map) {
    EnemyCtr::RemapRefs(map);
    map(col);
    map(targetPos);
}
