// Enemy spawning: choosing by score band, building clones of the pool
// templates on a floor, and the top enemy's warning and drop.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Time.h"
#include "field/enemies/EnemyCtr.h"
#include "field/enemies/EnemySpawnRules.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"
#include "flow/EnemySpawner.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

namespace {
// The top enemy drops this long after its warning appears.
constexpr float kTopEnemyDelay = 3;
// Where the warning sits, relative to its anchor, on the player's side.
constexpr Vec2 kWarningRight{200, -666};
constexpr Vec2 kWarningLeft{-200, -666};
}  // namespace

// The pair flags are cleared before any check, so a request that ends early never leaves the last
// pair's flag standing. A negative pool index means this floor gets no enemy, and spawnAIIndex
// then keeps its earlier value.
void EnemySpawner::CauculateAiSpawn(Line* l, Vec3 newPos) {
    needSpwan2StandAi = false;
    needSpawn2FlyAI = false;
    if (!ctr_.data || !l) return;
    int roll = Random::Range(0, 100);
    EnemySpawnPick pick = EnemySpawnRules::Choose(ctr_.data->currentScore, roll, ctr_.data->enemyLiveCountPerLv);
    if (pick.poolIndex < 0) return;
    // This pick also arms the top enemy, then carries on to build its own pool entry like the
    // others.
    if (pick.poolIndex == EnemySpawnRules::kFollowPoolIndex) WhenToLiveTopEnemy();
    // BuildEnemy takes its template from spawnAIIndex, so this must be set before either build
    // below.
    spawnAIIndex = pick.poolIndex;
    if (!pick.pair) {
        BuildEnemy(newPos, l);
        return;
    }
    if (pick.poolIndex == EnemySpawnRules::kFlyPoolIndex)
        needSpawn2FlyAI = true;
    else
        needSpwan2StandAi = true;
    // A pair ignores newPos.x and stands mirrored about x = 0: a PairX of 2 puts one enemy at 2
    // and the other at -2, at the same height.
    float d = EnemySpawnRules::PairX(pick.poolIndex);
    BuildEnemy({d, newPos.y, newPos.z}, l);
    BuildEnemy({-d, newPos.y, newPos.z}, l);
}

// Clones the chosen pool template onto floor l. An index outside the pool list or an empty slot
// builds nothing, and a clone without an EnemyCtr is destroyed again, so enemyList only receives
// real enemies here.
void EnemySpawner::BuildEnemy(Vec3 newPos, Line* l) {
    if (spawnAIIndex < 0 || spawnAIIndex >= int(ctr_.enemyPools.size()) || !ctr_.enemyPools[spawnAIIndex]) return;
    GameObject* tmpl = ctr_.enemyPools[spawnAIIndex]->gameObject();
    GameObject* clone = GameObject::Instantiate(tmpl);
    EnemyCtr* e = clone->GetComponent<EnemyCtr>();
    if (!e) {
        GameObject::Destroy(clone);
        return;
    }
    // TakeFloor gives the final position from the line and the requested one. The clone is placed
    // before it is switched on, so one cloned from an inactive template never becomes active at
    // the template's own spot.
    clone->transform.SetPosition(e->TakeFloor(l, newPos));
    clone->transform.SetRotation(Quat::Identity());
    if (!clone->activeSelf()) clone->SetActive(true);
    if (auto* body = clone->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    hasNewEnemy = true;
    ctr_.enemyList.push_back(e);
}

// Does nothing while a warning is showing, which keeps a second request from restarting the
// countdown, or while the player is rushing. Without a warning object the drop is still armed,
// just unannounced.
void EnemySpawner::WhenToLiveTopEnemy() {
    GameObject* warning = ctr_.view ? ctr_.view->warnning : nullptr;
    if (warning && warning->activeSelf()) return;
    if (ctr_.player && ctr_.player->isRush) return;
    if (EnemyCtr* top = ctr_.topEnemy.get())
        if (auto* body = top->gameObject()->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    topEnemyIsRdy = true;
    topEnemyDelta = 0;
    bool right = !ctr_.player || ctr_.player->transform().position().x >= 0;
    // Halfway between the centre and the wall on the player's side: with the right wall at x = 4
    // the drop is at 2. A player at exactly 0, or none at all, counts as right.
    topEnemyX = (right ? ctr_.wallRightX : ctr_.wallLeftX) * 0.5f;
    if (!warning) return;
    if (auto* rt = warning->GetComponent<RectTransform>()) rt->SetAnchoredPosition(right ? kWarningRight : kWarningLeft);
    warning->SetActive(true);
}

void EnemySpawner::TopEnemyLive() {
    if (!topEnemyIsRdy) return;
    topEnemyDelta += Time::deltaTime();
    // The delay must be passed, not just reached: at exactly 3 seconds the drop waits one more
    // frame.
    if (topEnemyDelta <= kTopEnemyDelay) return;
    topEnemyIsRdy = false;
    topEnemyDelta = 0;
    // Refreshes screenTopY first, because the camera may have climbed since the warning and the
    // drop has to start at the present top edge.
    ctr_.GetScreenHeightAndWeight();
    if (EnemyCtr* top = ctr_.topEnemy.get()) {
        GameObject* go = top->gameObject();
        go->transform.SetPosition({topEnemyX, ctr_.screenTopY, 0});
        go->SetActive(true);
    }
    if (ctr_.view && ctr_.view->warnning) ctr_.view->warnning->SetActive(false);
}

void EnemySpawner::Disarm() {
    topEnemyIsRdy = false;
    topEnemyDelta = 0;
}
