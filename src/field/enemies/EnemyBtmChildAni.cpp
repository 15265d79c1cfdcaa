/*
 * Steps through moveList on a timer and calls none of the base's walking or removal steps; an
 * empty list leaves the sprite as it is.
 */
#include "field/enemies/EnemyBtmChildAni.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"

void EnemyBtmChildAni::Update() {
    aniDelta += Time::deltaTime();
    if (aniDelta <= 0.2f || moveList.empty()) return;
    if (aniIndex >= int(moveList.size())) aniIndex = 0;
    if (spr) spr->sprite = moveList[aniIndex];
    aniIndex = (aniIndex + 1) % int(moveList.size());
    aniDelta = 0;
}
