// The controller's pickup operations: counting cans, coins and revive cards,
// the flying icons, and the rush after ten cans (its start and each step of
// the flight; arriving ends the invulnerability).
#include <algorithm>
#include <string>

#include "engine/core/Saturating.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "field/CatCanMove.h"
#include "field/enemies/EnemyCtr.h"
#include "field/Line.h"
#include "field/LineGroup.h"
#include "field/PlayerCtr.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

namespace {
constexpr int kCansForRush = 10;
constexpr float kRushHeight = 33;
// The rush clears the enemies on these floors above the player's.
constexpr int kRushClearFrom = 5, kRushClearTo = 7;

// Takes a pointer to the clip member instead of the clip, so callers need no manager of their own;
// without one, nothing plays.
void PlayOneShot(AudioClipPtr AudioManager::*clip) {
    if (AudioManager* a = AudioManager::Instance()) a->OneShotSound(a->*clip);
}

void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

void GameControll::AddCatCan() {
    // The count before the increment is the index of the gauge icon to light: the third can finds
    // 2 held and lights child 2. A count beyond the grid lights nothing but is still added.
    if (view && view->catCanGrid && data->catCanNum >= 0 &&
        size_t(data->catCanNum) < view->catCanGrid->childCount())
        view->catCanGrid->GetChild(size_t(data->catCanNum))->SetActive(true);
    data->catCanNum = SaturatingAdd(data->catCanNum, 1);
    PlayOneShot(&AudioManager::eatCan);
    // Only the exact step to ten starts the rush. The code below resets the count to 0, so the
    // next rush needs ten new cans.
    if (data->catCanNum != kCansForRush) return;

    // BeHero is called here and again by PlayerRush on arrival, so the two calls belong together.
    BeHero();
    if (player) player->StartRush();
    int base = player ? player->currentLineID : 0;
    auto onCleared = [base](const Line* l) {
        return l && l->id >= base + kRushClearFrom && l->id <= base + kRushClearTo;
    };
    if (lineGroupCtr) {
        for (int f = base + kRushClearFrom; f <= base + kRushClearTo; ++f) {
            // Looked up with find, since indexing the map would add an empty entry for a floor
            // that has no line yet.
            auto it = lineGroupCtr->lineDic.find(f);
            if (it == lineGroupCtr->lineDic.end() || !it->second) continue;
            Line* l = it->second;
            if (l->enemy) RemoveEnemy(l->enemy);
            if (l->flyEnemy) RemoveEnemy(l->flyEnemy);
            if (Line* other = l->anotherLine) {
                if (other->enemy) RemoveEnemy(other->enemy);
                if (other->flyEnemy) RemoveEnemy(other->flyEnemy);
            }
        }
    }
    // RemoveEnemy takes out the entries it matches, but the list may hold other empty references,
    // and the loop below dereferences each entry.
    std::erase_if(enemyList, [](const Ref<EnemyCtr>& r) { return !r; });
    // A second pass catches enemies whose currentLine is on a cleared floor though no line above
    // pointed to them. They are gathered first because RemoveEnemy erases from enemyList, which
    // would invalidate the loop over it.
    std::vector<EnemyCtr*> doomed;
    for (auto& e : enemyList)
        if (onCleared(e->currentLine)) doomed.push_back(e);
    for (EnemyCtr* e : doomed) RemoveEnemy(e);

    float py = player ? player->transform().position().y : 0;
    // The flight's target, at x = 0 and 33 above the player's present height; PlayerRush passes it
    // to FlyRush on each step.
    newRushPos = {0, py + kRushHeight, 0};
    data->catCanNum = 0;
    if (view && view->catCanGrid)
        for (size_t i = 0; i < view->catCanGrid->childCount(); ++i) view->catCanGrid->GetChild(i)->SetActive(false);
}

void GameControll::AddGoldCoin() {
    data->GoldCoin(SaturatingAdd(data->GoldCoin(), 1));
    PlayOneShot(&AudioManager::wheelRound);
    if (view && view->gameGoldCoinTxt) view->gameGoldCoinTxt->text = std::to_string(data->goldCoin);
}

void GameControll::AddReviveCard() {
    // At most one card comes from pickups. With one in hand the call changes nothing, so the
    // touched card also stays visible.
    if (data->playerReviveCard > 0) return;
    PlayOneShot(&AudioManager::eatReviveCard);
    data->playerReviveCard = SaturatingAdd(data->playerReviveCard, 1);
    if (view) {
        Show(view->reviveCard, false);
        if (view->gameReviveIMG) {
            view->gameReviveIMG->SetEnabled(true);
            Show(view->gameReviveIMG->gameObject(), true);
        }
    }
}

void GameControll::ReviveCardOn(Vec3 pos) {
    if (!view || !view->reviveCard) return;
    view->reviveCard->transform.SetPosition(pos);
    view->reviveCard->SetActive(true);
}

// Sets the count to exactly 1 whatever it was, without a sound, and shows the card object that
// AddReviveCard would hide.
void GameControll::NewReviveCard() {
    data->playerReviveCard = 1;
    if (!view) return;
    if (view->gameReviveIMG) {
        view->gameReviveIMG->SetEnabled(true);
        Show(view->gameReviveIMG->gameObject(), true);
    }
    Show(view->reviveCard, true);
}

// Sends a can or coin icon flying from pos. An inactive icon in canMoveObj is free and is reused;
// otherwise the pool grows by one.
void GameControll::OpenCanMove(Vec2 pos, bool isGold, bool isLeftTopGold) {
    // Stays true when no free icon was found, including when a copy is made below.
    needCreatCatCanmove = true;
    SpritePtr picture = view ? (isGold ? view->goldSpr : view->catCanSpr) : nullptr;
    for (auto& ref : canMoveObj) {
        GameObject* icon = ref;
        if (!icon || icon->activeSelf()) continue;
        if (auto* mover = icon->GetComponent<CatCanMove>()) mover->Launch(pos, isGold, isLeftTopGold, picture);
        needCreatCatCanmove = false;
        return;
    }
    // Every icon is in flight: the pool grows by a copy of its first element.
    if (canMoveObj.empty() || !canMoveObj.front()) return;
    GameObject* first = canMoveObj.front();
    // The copy gets the same parent as the first icon, and Launch then gives it its own start and
    // picture, as the first may be in mid-flight.
    GameObject* icon = GameObject::Instantiate(first, first->parent());
    if (auto* mover = icon->GetComponent<CatCanMove>()) mover->Launch(pos, isGold, isLeftTopGold, picture);
    // Kept in the pool, so later launches can reuse it once it is inactive.
    canMoveObj.push_back(icon);
}

void GameControll::PlayerRush() {
    // FlyRush moves the player one frame's step and returns true when the flight is over. A player
    // must exist, as the pointer is not checked here.
    if (player->FlyRush(newRushPos, Time::deltaTime())) BeHero();
}
