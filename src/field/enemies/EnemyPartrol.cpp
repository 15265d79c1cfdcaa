/*
 * Switches a patroller between standing on its line and gliding over it with their collision
 * ignored. StoodOn starts the glide and PlayerArrived ends it. The ignored collider pair is itself
 * the record of the current mode, so both test it before changing anything.
 */
#include "field/enemies/EnemyPartrol.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"

void EnemyPartrol::Update() {
    StateUpdate();
    CosOfPlayerChangeForward();
}

bool EnemyPartrol::WalksByTransform() const {
    return Physics2D::GetIgnoreLayerCollision(kEnemyLayer, Line::kPassableLayer) || !rig;
}

void EnemyPartrol::PlayerArrived() {
    if (!enemyCol || !currentLineCol || !Physics2D::GetIgnoreCollision(enemyCol, currentLineCol)) return;
    Physics2D::IgnoreCollision(enemyCol, currentLineCol, false);
    if (rig) rig->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
}

void EnemyPartrol::StoodOn(Line* l) {
    if (!enemyCol || !currentLineCol || !player || player->currentLineID == l->id ||
        Physics2D::GetIgnoreCollision(enemyCol, currentLineCol))
        return;
    Physics2D::IgnoreCollision(enemyCol, currentLineCol, true);
    // With the line's collision ignored nothing would hold the enemy up, so its height is frozen
    // instead.
    if (rig) rig->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    gameObject()->transform.Translate({0, kGlideLift, 0});
}
