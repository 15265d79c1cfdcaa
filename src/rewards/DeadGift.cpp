/*
 * Pays a gold gift from the game-over screen, then makes the player wait for the next one. The
 * index of the next gift and the time the wait began live in the shared saved data. A click pays
 * by the current index, then raises it and restarts the wait; the per-frame update compares these
 * values with the clock and shows either a live button or a countdown. Init resets both when the
 * controller reports a new date.
 */
#include "rewards/DeadGift.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Saturating.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "rewards/SkinStore.h"
#include "services/TrackEventPlugin.h"

DeadGift::DeadGift(GameControll* c) : FuncControl(c) {
    panel = view->overPanel;
    funcBtn = view->deadGiftBtn;
    funcBtn->onClick.AddListener([this] { OnClickBtn(); });
    timerSec = ctr->LastNow();
    goldTip = view->overView->FindChild("BG/AddGoldTip");
    if (!goldTip) Log::Error("DeadGift: missing BG/AddGoldTip");
    Init();
}

int DeadGift::GoldFor(int index) {
    // Both ends are open, so every index has an amount: 0 to 8 pay 10, 20, 30, 30, 50, 50, 100,
    // 100, 100.
    if (index <= 0) return 10;
    if (index == 1) return 20;
    if (index <= 3) return 30;
    if (index <= 5) return 50;
    return 100;
}

std::string DeadGift::Countdown(double secondsLeft) {
    // nearbyint rounds half to even in the default rounding mode.
    // The components of a time span: hours within the day, minutes, seconds.
    const long long s = std::llround(std::nearbyint(std::max(0.0, secondsLeft)));
    // Whole days are dropped: 90000 seconds is 25 hours and reads 1:0:0, the same as 3600.
    return std::to_string(s / 3600 % 24) + ":" + std::to_string(s / 60 % 60) + ":" + std::to_string(s % 60);
}

std::string DeadGift::SecondsText(double seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", seconds);
    return buf;
}

void DeadGift::Init() {
    if (!ctr->CheckIsNewDate()) return;
    timerSec = Clock::Now();
    GameControll::Store().SetString(SaveKey::Second, SecondsText(timerSec));
    data->todayDeadGiftIndex = 0;
    // The wait for gift 0 therefore runs from the moment of the reset.
    data->todayDeadGiftDate = timerSec;
}

void DeadGift::OnEnterFunc() {
    Init();
    TrackEventPlugin::TrackEvent("page_view_jiesuan", "", "");
}

void DeadGift::OnUpdateFunc() {
    timerSec = ctr->StampNow();
    if (!panel->activeInHierarchy()) return;
    // The index goes straight into the cooldown table, so it is brought into 0..8 first.
    const int index = std::clamp(data->todayDeadGiftIndex, 0, 8);
    // An entry in todayDeadGiftTimeFreezed takes precedence over the built-in cooldown of that
    // index.
    const double wait = data->todayDeadGiftTimeFreezed.count(index) ? data->todayDeadGiftTimeFreezed[index]
                                                                    : GameDataBase::kDeadGiftCooldown[size_t(index)];
    if (timerSec - data->todayDeadGiftDate >= wait) {
        view->deadGiftTxt->gameObject()->SetActive(false);
        funcBtn->interactable = true;
        return;
    }
    funcBtn->interactable = false;
    // Collected at 1000 with a wait of 300, at 1100 this leaves 1000 - 1100 + 300 = 200 seconds,
    // shown as 0:3:20.
    deltaTime = data->todayDeadGiftDate - timerSec + wait;
    ts = std::llround(std::nearbyint(deltaTime));
    std::string text = Countdown(deltaTime);
    if (view->deadGiftTxt->text != text) view->deadGiftTxt->text = text;
    view->deadGiftTxt->gameObject()->SetActive(true);
}

void DeadGift::OnClickBtn() {
    TrackEventPlugin::TrackEvent("button_click_getjsift", "", "");
    // GetGift reads the index, so it has to pay before the index moves on.
    GetGift();
    // Index 8 is the last; further gifts on the same day stay there and pay 100.
    data->todayDeadGiftIndex = std::min(SaturatingAdd(data->todayDeadGiftIndex, 1), 8);
    GameControll::Store().SetInt(SaveKey::TodayDeadGift, data->todayDeadGiftIndex);
    data->todayDeadGiftDate = ctr->StampNow();
    GameControll::Store().SetString(SaveKey::Second, SecondsText(data->todayDeadGiftDate));
    funcBtn->gameObject()->SetActive(false);
    if (goldTip) GameObject::Destroy(goldTip, 1.5f);
}

void DeadGift::GetGift() {
    const int amount = GoldFor(data->todayDeadGiftIndex);
    ctr->AddPlayerGold(amount);
    if (goldTip) {
        if (GameObject* t = goldTip->FindChild("Text"))
            if (auto* label = t->GetComponent<Text>()) label->text = std::to_string(amount);
        goldTip->SetActive(true);
    }
    ctr->AddCountedGold(amount);
    view->mainGoldCoinTxt->text = std::to_string(data->PlayerHaveGoldCoin());
    if (AudioManager* a = AudioManager::Instance()) a->OneShot2Sound(a->getItem);
    if (SkinStore* store = ctr->skinStore())
        if (view->deadStoreRedtip) view->deadStoreRedtip->SetEnabled(store->CheckEnoughtMoney());
}
