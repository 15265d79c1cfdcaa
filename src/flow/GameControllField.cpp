// The controller as the play field sees it: the values the field reads and
// the events it reports (landed, revived, picked up).
#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "field/LineGroup.h"
#include "field/Pickup.h"
#include "field/PlayerCtr.h"
#include "field/enemies/EnemyBottomKill.h"
#include "field/enemies/EnemyCtr.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

namespace {
// A can is left in place while this many are held.
constexpr int kMostCansHeld = 9;
}  // namespace

bool GameControll::IsPlaying() const { return gameState == GameStateEnum::PLAY; }
bool GameControll::IsOver() const { return gameState == GameStateEnum::OVER; }
bool GameControll::IsHero() const { return isHero; }
// This and the next two readers answer 0 until data is set, so the field may ask early.
int GameControll::CurrentScore() const { return data ? data->currentScore : 0; }
int GameControll::SkinInUse() const { return data ? data->currentSkinIDOnUse : 0; }
int GameControll::CatCansHeld() const { return data ? data->catCanNum : 0; }
LineGroup* GameControll::Lines() const { return lineGroupCtr; }
EnemyBottomKill* GameControll::BottomKill() const { return bottomKill; }
Camera* GameControll::FieldCamera() const { return gameCamear; }

// Without an AudioManager, effects count as off.
bool GameControll::EffectsOn() const {
    AudioManager* a = AudioManager::Instance();
    return a && a->effectOn;
}

void GameControll::PlayFieldSound(FieldSound s, AudioSource* source) {
    AudioManager* a = AudioManager::Instance();
    if (!a) return;
    switch (s) {
        case FieldSound::jump: a->OneShotSound(a->jump); return;
        case FieldSound::followEnemyRdy:
        case FieldSound::followEnemyJump:
            // These two sounds play on the caller's own source instead of through the manager's
            // OneShotSound, so the effects switch is checked here, and a null source plays
            // nothing.
            if (!a->effectOn || !source) return;
            source->PlayOneShot(s == FieldSound::followEnemyJump ? a->followEnemyJump : a->followEnemyRdy);
            return;
    }
}

// Books a landing. The score is raised first, because the label, the bloom cycle and the score
// mark check come after it; records gets the floor number instead of the score.
void GameControll::Landed(int floor, int gained) {
    data->currentScore = SaturatingAdd(data->currentScore, gained);
    if (view && view->floorTxt) view->floorTxt->text = std::to_string(data->currentScore);
    bloomCycle.FloorReached(data->currentScore);
    records.FloorReached(floor);
    // Three more lines are spawned than floors gained: a gain of 1 makes 4, and a gain of 0 still
    // makes 3.
    for (int i = 0; i < gained + 3; ++i)
        if (lineGroupCtr) lineGroupCtr->SpawnLine();
    CheckNewScoreMark();
}

void GameControll::Revived(float clearBelow) {
    if (view && view->fireWork) view->fireWork->gameObject()->SetActive(true);
    if (bottomKill) bottomKill->needMoveUp = false;
    // Destroys directly instead of calling RemoveEnemy, which would erase from enemyList while
    // erase_if is walking it. Empty references are dropped first, since the position check
    // dereferences them. An enemy exactly at clearBelow stays.
    std::erase_if(enemyList, [&](const Ref<EnemyCtr>& e) {
        if (!e) return true;
        if (e->transform().position().y < clearBelow) {
            GameObject::Destroy(e->gameObject());
            return true;
        }
        return false;
    });
    pickups.SweepBelow(clearBelow);
}

// Sorts a touched object by its Pickup kind; null or an object without a Pickup is ignored. Cans
// and coins are destroyed here after their position has been handed to the flying icon. The revive
// card is not destroyed: AddReviveCard hides the view's card, which ReviveCardOn can place again.
void GameControll::PickedUp(GameObject* obj) {
    Pickup* pickup = obj ? obj->GetComponent<Pickup>() : nullptr;
    if (!pickup) return;
    switch (pickup->kind) {
        case PickupKind::ReviveCard: AddReviveCard(); return;
        case PickupKind::CatCan:
            // With 9 held the next can is still taken. It makes ten, which starts the rush and
            // sets the count back to 0 inside AddCatCan.
            if (data->catCanNum > kMostCansHeld) return;
            AddCatCan();
            OpenCanMove(obj->transform.position().xy(), false, false);
            GameObject::Destroy(obj);
            return;
        case PickupKind::GoldCoin:
            OpenCanMove(obj->transform.position().xy(), true, false);
            AddGoldCoin();
            GameObject::Destroy(obj);
            return;
    }
}

int GameControll::LineGridDelta() const { return lineGridDelta; }
bool GameControll::IsReviveCardFloor(int floor) const { return pickups.IsReviveCardFloor(floor); }
bool GameControll::HoldsReviveCard() const { return data && data->playerReviveCard > 0; }
GameObject* GameControll::PickupTemplate(bool gold) const { return pickups.Template(gold); }

// The top enemy drops at half of one of these values, so they have to be set before
// WhenToLiveTopEnemy runs.
void GameControll::SetWalls(float left, float right) {
    wallLeftX = left;
    wallRightX = right;
}
float GameControll::WallLeftX() const { return wallLeftX; }
float GameControll::WallRightX() const { return wallRightX; }

void GameControll::NewEnemyLevel() {
    // Zeroes the counts but keeps their number, so the list handed to EnemySpawnRules::Choose has
    // the same size as before.
    if (data) std::fill(data->enemyLiveCountPerLv.begin(), data->enemyLiveCountPerLv.end(), 0);
}

bool GameControll::SpawnEnemy(Line* l, Vec3 pos) {
    enemySpawner.hasNewEnemy = false;
    CauculateAiSpawn(l, pos);
    return enemySpawner.hasNewEnemy;
}

void GameControll::AddPickup(GameObject* pickup) { pickups.Add(pickup); }
