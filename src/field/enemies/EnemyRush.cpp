/*
 * Times the pause between rushes on top of the shared update. RushRoutine must run before
 * StateUpdate, which then acts on the state just set in the same frame.
 */
#include "field/enemies/EnemyRush.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"

void EnemyRush::Update() {
    RushRoutine();
    StateUpdate();
}

void EnemyRush::RushRoutine() {
    if (needWait) {
        state = EnemyState::idle;
        waitTime += Time::deltaTime();
        // The longer limit is tested first, as 2.1 would also pass the 1.5 test and the pause
        // would never end.
        if (waitTime > 2) {
            if (std::fabs(transform().position().y - PlayerY()) < 5 && EffectsOn() && enemySound) enemySound->Play();
            waitTime = 0;
            needWait = false;
            state = EnemyState::fol;
        } else if (waitTime > 1.5f) {
            if (spr) spr->SetEnabled(false);
            if (rushAni) rushAni->SetActive(true);
        }
        return;
    }
    // The hidden sprite marks a wind-up still on show, so the swap back happens once, on the first
    // update after the pause.
    if (spr && !spr->enabled()) {
        spr->SetEnabled(true);
        if (rushAni) rushAni->SetActive(false);
    }
}

Vec3 EnemyRush::TakeFloor(Line* l, Vec3 spawn) {
    return StandOn(l, {spawn.x, spawn.y - kRushDrop, spawn.z}, kRushSpeed);
}

void EnemyRush::RemapRefs(RefRemap& map) {
    EnemyCtr::RemapRefs(map);
    map(rushAni);
}
