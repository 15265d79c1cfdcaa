/*
 * Runs the shared state step, then CosOfPlayerChangeForward for non-FlyPartrol types.
 */
#include "field/enemies/EnemyNormal.h"

void EnemyNormal::Update() {
    StateUpdate();
    if (enemyType != EnemyType::FlyPartrol) CosOfPlayerChangeForward();
}
