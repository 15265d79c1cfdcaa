// The controller's side of the saved data: it owns the clock values (st,
// dateNowInt, dateHaveInt) and hands the store to GameDataBase.
#include "engine/Clock.h"
#include "engine/Settings.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"

// NOTE: the player joins the build later; until its header exists the skin
// set-up at the end of the load is skipped.
#if __has_include("field/PlayerCtr.h")
#include "field/PlayerCtr.h"
#define WHISKBOT_HAVE_PLAYER 1
#endif

void GameControll::CheckSaveData() {
    st = Clock::Now();
    dateNowInt = Clock::ToFields(st).DateNumber();
    data->CheckSaveData(Store(), st, dateNowInt, dateHaveInt);
#ifdef WHISKBOT_HAVE_PLAYER
    if (player) {
        player->InitPlayerAni();
        player->GetPlayerSprite();
    }
#endif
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
