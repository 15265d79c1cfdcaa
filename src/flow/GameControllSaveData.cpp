// The controller's side of the saved data: it owns the clock values (st,
// dateNowInt, dateHaveInt) and hands the store to GameDataBase.
#include "engine/core/Clock.h"
#include "engine/storage/Settings.h"
#include "flow/GameControll.h"
#include "field/PlayerCtr.h"
#include "flow/GameDataBase.h"

void GameControll::CheckSaveData() {
    st = Clock::Now();
    dateNowInt = Clock::ToFields(st).DateNumber();
    data->CheckSaveData(Store(), st, dateNowInt, dateHaveInt);
    // The player takes the skin in use. Tests load the data without a player.
    if (player) {
        player->InitPlayerAni();
        player->GetPlayerSprite();
    }
}

bool GameControll::CheckIsNewDate() {
    st = Clock::Now();
    dateNowInt = Clock::ToFields(st).DateNumber();
    return GameDataBase::CheckIsNewDate(Store(), dateNowInt, dateHaveInt);
}

void GameControll::CheckHaveKey(const std::string& keyName, int& dataNum) {
    GameDataBase::CheckHaveKey(Store(), keyName, dataNum);
}

void GameControll::SetPlayerPref(const std::string& key, int val) { Store().SetInt(key, val); }

void GameControll::DeletGameSave() { GameDataBase::DeletGameSave(Store()); }

double GameControll::StampNow() {
    st = Clock::Now();
    return st;
}
