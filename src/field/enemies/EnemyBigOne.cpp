/*
 * Runs the shared enemy steps, then cancels a chase once the player's floor id differs from its
 * own.
 */
#include "field/enemies/EnemyBigOne.h"

#include "field/Line.h"
#include "field/PlayerCtr.h"

void EnemyBigOne::Update() {
    StateUpdate();
    CosOfPlayerChangeForward();
    Line* mine = currentLine.get();
    if (mine && player && player->currentLineID != mine->id) {
        moveSpd = 0;
        state = EnemyState::idle;
    }
}
