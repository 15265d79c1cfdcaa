// The end of a life: the death sequence, the revive card, the gold revive
// and giving up into the results.
#include <string>

#include "engine/core/Saturating.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "field/enemies/EnemyBottomKill.h"
#include "field/enemies/EnemyCtr.h"
#include "field/PlayerCtr.h"
#include "flow/AudioManager.h"
#include "flow/states/FSMSystem.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/GameWords.h"
#include "flow/RunRules.h"
#include "rewards/FuncControl.h"
#include "rewards/SkinStore.h"

namespace {
// The player falls through everything, then faster once the screen changes.
constexpr float kDeathGravity = 2, kOverGravity = 5;
// Seconds of the death fall before the game-over screen.
constexpr double kDeathFall = 1.5;
// Hidden once the camera is this far above the fallen player.
constexpr float kOutOfSight = 20;
}  // namespace

void GameControll::OverGame() {
    // NOTE: one physics step can report several fatal contacts; the first
    // one ends the life, the others find the player already dead.
    if (player && player->state == PlayerState::dead) return;
    if (view->fireWork) {
        view->fireWork->Stop(true);
        view->fireWork->gameObject()->SetActive(false);
    }
    StartRoutine(this, DeadRoutine());
}

Routine GameControll::DeadRoutine() {
    if (player) {
        if (player->rig) {
            player->rig->SetGravityScale(kDeathGravity);
            player->rig->SetVelocity({0, 0});
        }
        if (player->playerCol) player->playerCol->SetTrigger(true);
        player->state = PlayerState::dead;
        if (player->arrowSprite) player->arrowSprite->SetActive(false);
    }
    if (bottomKill) bottomKill->needMoveUp = false;
    if (view->warnning) view->warnning->SetActive(false);
    if (AudioManager* a = AudioManager::Instance()) a->OneShot2Sound(a->beHit);
    co_await WaitForSeconds{kDeathFall};
    if (EnemyCtr* top = topEnemy.get()) top->gameObject()->SetActive(false);
    enemySpawner.Disarm();
    if (player && player->rig) player->rig->SetGravityScale(kOverGravity);
    mFsm->PerformTransition(Transition::GameOver);
}

// Tells whether a gold revive can be offered. The money check comes last because it has side
// effects: the price and its text are refreshed only when the scores and the revive count already
// qualify.
bool GameControll::GetAds() {
    return data->bestScore >= RunRules::kMinScore && data->currentScore >= RunRules::kMinScore &&
           data->canUseAdsCount < RunRules::kMaxGoldRevives && HaveEnoughMoneyToRevive();
}

// Besides answering, this stores the price for the current revive count in needReviveMoney and
// shows it; WatchRevive relies on that stored value.
bool GameControll::HaveEnoughMoneyToRevive() {
    needReviveMoney = RunRules::RevivePrice(data->canUseAdsCount);
    if (view->needReviveGold) view->needReviveGold->text = std::to_string(needReviveMoney);
    return data->PlayerHaveGoldCoin() >= needReviveMoney;
}

// A run that would have been offered a gold revive but for the gold says so
// on the results in one line: what the revive costs and what the player had.
void GameControll::NoteMissedRevive(bool offered) {
    GameObject* note = view->overPanel->FindChild("ReviveNote");
    auto* text = note ? note->GetComponent<Text>() : nullptr;
    if (!text) return;
    const int price = RunRules::RevivePrice(data->canUseAdsCount);
    const int gold = data->PlayerHaveGoldCoin();
    const bool shortOfGold = !offered && data->bestScore >= RunRules::kMinScore &&
                             data->currentScore >= RunRules::kMinScore &&
                             data->canUseAdsCount < RunRules::kMaxGoldRevives && gold < price;
    note->SetActive(shortOfGold);
    if (!shortOfGold) return;
    text->text = FillIn(words::kNoRevive.In(CurrentIsCN()), {price, gold});
}

void GameControll::WatchRevive() {
    if (data->canUseAdsCount >= RunRules::kMaxGoldRevives || !HaveEnoughMoneyToRevive()) return;
    // The price is copied first because the revive below raises canUseAdsCount, from which the
    // price is worked out; a later recalculation would charge for the next revive instead.
    int price = needReviveMoney;
    OnClickWatchRewardForLive();
    AddPlayerGold(-price);
}

void GameControll::OnClickWatchRewardForLive() {
    if (player) player->Revive();
    PlayGame();
    data->canUseAdsCount = SaturatingAdd(data->canUseAdsCount, 1);
}

// Unlike the gold revive, this leaves canUseAdsCount alone, so it neither uses up one of the
// limited gold revives nor raises their price.
void GameControll::PlayerHaveReviveCard() {
    if (player) player->Revive();
    PlayGame();
}

void GameControll::OnClickGiveUp() {
    view->gameGoldCoinTxt->gameObject()->SetActive(false);
    view->mainGoldCoinTxt->gameObject()->SetActive(true);
    playerhavecoinTemp = 0;
    view->OverPanelChange(true);
    // A run that crossed midnight counts for the day it ended on: the new
    // day's reset comes before the result is stored, not at the next load.
    if (CheckIsNewDate()) data->ApplyDailyReset(Store(), st);
    CheckBestToday();
    if (AudioManager* a = AudioManager::Instance(); a && a->short2Audio) a->short2Audio->Stop();
    view->deadAdPanel->SetActive(false);
    if (CheckBestScore()) {
        view->currentBestBanner->SetActive(true);
        view->bestBanner->SetActive(false);
        if (view->fireWork) {
            view->fireWork->gameObject()->SetActive(true);
            view->fireWork->Play();
        }
        if (AudioManager* a = AudioManager::Instance()) a->OneShot2Sound(a->fireWork);
    } else {
        view->currentBestBanner->SetActive(false);
        view->bestBanner->SetActive(true);
        view->bestScore->text = std::to_string(data->bestScore);
    }
    view->playerIdle->SetActive(true);
    view->floorTxt->SetEnabled(false);
    view->currentScore->text = std::to_string(data->currentScore);
    if (deadGiftFunc) deadGiftFunc->OnEnterFunc();
    data->goldCoin = RunRules::GiveUpGold(data->goldCoin, data->currentScore);
    playerhavecoinTemp = data->PlayerHaveGoldCoin();
    view->mainGoldCoinTxt->text = std::to_string(playerhavecoinTemp);
    data->playerHaveGoldCoin = SaturatingAdd(data->playerHaveGoldCoin, data->goldCoin);
    if (data->playerHaveGoldCoin < 0) data->playerHaveGoldCoin = 0;
    Store().SetInt(SaveKey::GoldCoin, data->playerHaveGoldCoin);
    tempCoin = 0;
    bool affordable = skinStore() && skinStore()->CheckEnoughtMoney();
    if (view->deadStoreRedtip) view->deadStoreRedtip->SetEnabled(affordable);
    checkOutDone = false;
    if (data->goldCoin > 0) StartRoutine(this, DisplayCoin());
}

// CameraMove stops following a dead player, so the gap grows as the body falls. With the camera at
// y = 30, a player at y = 9 is 21 below and gets hidden; at exactly 20 it stays.
void GameControll::PlayerEnable() {
    GameObject* obj = player ? player->gameObject() : nullptr;
    if (!obj || !obj->activeSelf() || !gameCamear) return;
    if (gameCamear->transform().position().y - obj->transform.position().y > kOutOfSight) obj->SetActive(false);
}
