/*
 * Parks a hidden band below the player's line and, while needMoveUp is set, shows it, sounds it
 * and moves it upwards. PlayerCtr::Linger raises that flag and Update lowers it, after which the
 * band goes back to following the line from below.
 */
#include "field/enemies/EnemyBottomKill.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"

void EnemyBottomKill::StartUp() {
    EnemyCtr::StartUp();
    // The band faces nowhere: undo the random facing every enemy gets, so it
    // is never drawn mirrored (a screen-wide mirrored copy for nothing).
    Vec3& s = gameObject()->transform.localScale;
    s.x = std::fabs(s.x);
    render = gameObject()->GetComponent<SpriteRenderer>();
    startPos = transform().position();
    parts_ = gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
}

void EnemyBottomKill::ShowImage(bool on) {
    if (render) render->SetEnabled(on);
    // Called every frame, so parts already in the wanted state are left alone.
    for (SpriteRenderer* r : parts_)
        if (r->enabled() != on) r->SetEnabled(on);
}

void EnemyBottomKill::Update() {
    // On floors with an id below 2 the band neither moves nor changes its image.
    if (!player || player->currentLineID < 2) return;
    Transform& t = gameObject()->transform;
    Line* line = player->currentLine.get();
    if (needMoveUp) {
        if (enemySound && !enemySound->isPlaying() && EffectsOn()) enemySound->Play();
        ShowImage(true);
        t.Translate(newPos * (Time::deltaTime() * moveSpd));
        // With the band at y 4, a line above y 19 ends the rise, as does having no line.
        if (!line || line->transform().position().y > t.position().y + kGiveUpBelow) {
            if (enemySound) enemySound->Stop();
            needMoveUp = false;
        }
    } else {
        ShowImage(false);
        if (line) {
            if (enemySound) enemySound->Stop();
            Vec3 lp = line->transform().position();
            rdyPos = {0, lp.y - kWaitBelow, lp.z};
            t.SetPosition(rdyPos);
        }
    }
    // Must stay last: the rising branch starts a silent sound again each frame.
    if (player->state == PlayerState::dead && enemySound && enemySound->isPlaying()) enemySound->Stop();
}

void EnemyBottomKill::RemapRefs(RefRemap& map) {
    EnemyCtr::RemapRefs(map);
    map(render);
    // Taken by reference so that map can rewrite the stored pointers, not copies.
    for (SpriteRenderer*& r : parts_) map(r);
}
