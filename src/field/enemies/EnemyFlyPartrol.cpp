/*
 * Fills the line's flyEnemy slot and leaves enemy untouched, so a flyer and a walker can share one
 * line.
 */
#include "field/enemies/EnemyFlyPartrol.h"

#include "field/Line.h"

Vec3 EnemyFlyPartrol::TakeFloor(Line* l, Vec3 spawn) {
    moveSpd = kFlySpeed;
    l->flyEnemy = this;
    currentLine = l;
    return {spawn.x, spawn.y + kFlyHeight, spawn.z};
}
