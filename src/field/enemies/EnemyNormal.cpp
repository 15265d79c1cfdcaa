/*
 * Updates the standing enemy's movement first, then checks for the player.
 */
#include "field/enemies/EnemyNormal.h"

void EnemyNormal::Update() {
    StateUpdate();
    CosOfPlayerChangeForward();
}
