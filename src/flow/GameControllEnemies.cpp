// The controller's enemy spawning: choosing by score band, building clones
// of the pool templates on a floor, and the top enemy's warning and drop.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Time.h"
#include "field/enemies/EnemyCtr.h"
#include "field/enemies/EnemySpawnRules.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"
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

// Picks what spawns on line l. Choose turns the score, the roll and the per-level live counts into
// a pool index, which goes to BuildEnemy through spawnAIIndex, so that field must be set before
// either call. A single enemy takes newPos. A pair ignores newPos.x and stands at d and -d,
// keeping the same y and z. Both pair flags are cleared before the early returns, so a call that
// spawns nothing leaves them false.
void GameControll::CauculateAiSpawn(Line* l, Vec3 newPos) {
    needSpwan2StandAi = false;
    needSpawn2FlyAI = false;
    if (!data || !l) return;
    int roll = Random::Range(0, 100);
    EnemySpawnPick pick = EnemySpawnRules::Choose(data->currentScore, roll, data->enemyLiveCountPerLv);
    if (pick.poolIndex < 0) return;
    // This pick arms the top enemy's countdown and then still goes on to BuildEnemy, which builds
    // nothing if the pool has no entry at that index.
    if (pick.poolIndex == EnemySpawnRules::kFollowPoolIndex) WhenToLiveTopEnemy();
    spawnAIIndex = pick.poolIndex;
    if (!pick.pair) {
        BuildEnemy(newPos, l);
        return;
    }
    if (pick.poolIndex == EnemySpawnRules::kFlyPoolIndex)
        needSpawn2FlyAI = true;
    else
        needSpwan2StandAi = true;
    float d = EnemySpawnRules::PairX(pick.poolIndex);
    BuildEnemy({d, newPos.y, newPos.z}, l);
    BuildEnemy({-d, newPos.y, newPos.z}, l);
}

void GameControll::BuildEnemy(Vec3 newPos, Line* l) {
    if (spawnAIIndex < 0 || spawnAIIndex >= int(enemyPools.size()) || !enemyPools[spawnAIIndex]) return;
    GameObject* tmpl = enemyPools[spawnAIIndex]->gameObject();
    GameObject* clone = GameObject::Instantiate(tmpl);
    EnemyCtr* e = clone->GetComponent<EnemyCtr>();
    // A template without an EnemyCtr cannot take a floor, so its clone is destroyed here instead
    // of staying in the scene outside enemyList.
    if (!e) {
        GameObject::Destroy(clone);
        return;
    }
    clone->transform.SetPosition(e->TakeFloor(l, newPos));
    clone->transform.SetRotation(Quat::Identity());
    // A clone copies its template's active flag, so one made from an inactive template has to be
    // switched on.
    if (!clone->activeSelf()) clone->SetActive(true);
    if (auto* body = clone->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    hasNewEnemy = true;
    enemyList.push_back(e);
}

// Arms the top enemy: TopEnemyLive then counts from zero and drops it. While the warning is
// showing, further calls return at once, so a second pick cannot restart the countdown; during a
// rush nothing is armed. Without a warning object the countdown is still armed.
void GameControll::WhenToLiveTopEnemy() {
    GameObject* warning = view ? view->warnning : nullptr;
    if (warning && warning->activeSelf()) return;
    if (player && player->isRush) return;
    if (EnemyCtr* top = topEnemy.get())
        if (auto* body = top->gameObject()->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    topEnemyIsRdy = true;
    topEnemyDelta = 0;
    // The side is fixed here, at warning time. With the right wall at 4 and the player at x = 1,
    // the drop is at x = 2. A missing player counts as the right side.
    bool right = !player || player->transform().position().x >= 0;
    topEnemyX = (right ? wallRightX : wallLeftX) * 0.5f;
    if (!warning) return;
    if (auto* rt = warning->GetComponent<RectTransform>()) rt->SetAnchoredPosition(right ? kWarningRight : kWarningLeft);
    warning->SetActive(true);
}

void GameControll::TopEnemyLive() {
    if (!topEnemyIsRdy) return;
    topEnemyDelta += Time::deltaTime();
    // Strictly greater: a total of exactly 3 seconds waits for one more call.
    if (topEnemyDelta <= kTopEnemyDelay) return;
    topEnemyIsRdy = false;
    topEnemyDelta = 0;
    // Called before screenTopY is read below, while topEnemyX is still the value from the warning,
    // even if the player has crossed over since.
    GetScreenHeightAndWeight();
    if (EnemyCtr* top = topEnemy.get()) {
        GameObject* go = top->gameObject();
        go->transform.SetPosition({topEnemyX, screenTopY, 0});
        go->SetActive(true);
    }
    // Hidden even when there is no top enemy, because WhenToLiveTopEnemy refuses to arm while the
    // warning is active.
    if (view && view->warnning) view->warnning->SetActive(false);
}

void GameControll::RemoveEnemy(EnemyCtr* enemy) {
    if (!enemy) return;
    // The entry must leave enemyList before the object is destroyed. An enemy that is not in the
    // list is still destroyed.
    auto it = std::find_if(enemyList.begin(), enemyList.end(), [&](const Ref<EnemyCtr>& r) { return r.raw() == enemy; });
    if (it != enemyList.end()) enemyList.erase(it);
    GameObject::Destroy(enemy->gameObject());
}
