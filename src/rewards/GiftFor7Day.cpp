/*
 * Runs a seven-step gift calendar on top of the key-value store: a day counts as collected once
 * its key, giftKey plus 0 to 6, exists. OnEnterFunc rebuilds the panel from those keys, clears the
 * taken flag when the stored date has passed, and opens at most one uncollected day. GetGift
 * records and pays a day, stores the flag and today's date, then runs OnEnterFunc again to redraw.
 * The flag, isTakeGift in the shared data, is 1 after a collection and holds back the following
 * day until the date changes.
 */
#include "rewards/GiftFor7Day.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "services/TrackEventPlugin.h"

namespace {
Settings& Store() { return GameControll::Store(); }
}  // namespace

GiftFor7Day::GiftFor7Day(GameControll* c) : FuncControl(c) {
    giftKey = "WhiskbotGift";
    panel = view->giftFor7DayPanel;
    funcBtn = view->giftfor7Days;
    getGiftBtn = Under<Button>(panel, "GetGoldBtn");
    GameObject* grid = panel->FindChild("GiftGrid");
    for (int i = 0; i < 7; ++i) {
        GameObject* day = grid && size_t(i) < grid->childCount() ? grid->GetChild(size_t(i)) : nullptr;
        Button* b = day ? day->GetComponent<Button>() : nullptr;
        if (!b) {
            Log::Error("GiftFor7Day: missing day button " + std::to_string(i));
            continue;
        }
        // This list and the two mark lists below grow in step, so one position means the same day
        // in all three; a mark that was not found still takes its place as null.
        view->giftListBtn.push_back(b);
        const std::string key = giftKey + std::to_string(i);
        // Key and index are captured by value, because both end with this loop step while the
        // listener lives on.
        b->onClick.AddListener([this, key, i] { GetGift(key, i); });
        checkMask.push_back(Under<UiImage>(day, "GiftHasMask"));
        checkHaveMark.push_back(Under<UiImage>(day, "HaveMark"));
    }
    funcBtn->onClick.AddListener([this] { OnEnterFunc(); });
    closeBtn = Under<Button>(panel, "Close");
    closeBtn->onClick.AddListener([this] { OnExitFunc(); });
    ShowFuncBtn();
    tip = Under<UiImage>(view->menuView, "Gift7Day/CanGetGift");
}

// Each day opens only after the one before it, so the key of day 6 means the whole calendar is
// collected and the entry button can go.
void GiftFor7Day::ShowFuncBtn() { funcBtn->gameObject()->SetActive(!Store().HasKey(giftKey + "6")); }

void GiftFor7Day::OnEnterFunc() {
    TrackEventPlugin::TrackEvent("button_click_gaygift", "", "");
    if (Store().HasKey(SaveKey::SevenDayGiftDate)) {
        data->get7dayGiftDate = Store().GetInt(SaveKey::SevenDayGiftDate);
    } else {
        Store().SetInt(SaveKey::SevenDayGiftDate, ctr->Today());
        data->get7dayGiftDate = ctr->Today();
    }
    if (Store().HasKey(SaveKey::SevenDayGift)) {
        // Only a strictly later day clears the flag. With 100 stored, a Today() of 100 or 99 keeps
        // the saved flag and 101 resets it to 0.
        if (ctr->Today() > data->get7dayGiftDate) {
            data->isTakeGift = 0;
            Store().SetInt(SaveKey::SevenDayGift, 0);
        } else {
            data->isTakeGift = Store().GetInt(SaveKey::SevenDayGift);
        }
    } else {
        Store().SetInt(SaveKey::SevenDayGift, 0);
        data->isTakeGift = 0;
    }
    getGiftBtn->interactable = false;
    for (size_t i = 0; i < view->giftListBtn.size(); ++i) {
        Button* day = view->giftListBtn[i];
        if (Store().HasKey(giftKey + std::to_string(i))) {
            day->interactable = false;
            checkMask[i]->gameObject()->SetActive(true);
            checkHaveMark[i]->gameObject()->SetActive(true);
            continue;
        }
        // Day 0 needs no predecessor. With keys 0 and 1 stored, flag 0 opens day 2, while flag 1
        // opens nothing until the next date.
        const bool open = i == 0 || (Store().HasKey(giftKey + std::to_string(i - 1)) && data->isTakeGift == 0);
        day->interactable = open;
        checkMask[i]->gameObject()->SetActive(!open);
        checkHaveMark[i]->gameObject()->SetActive(false);
        if (open) {
            getGiftBtn->interactable = true;
            // This runs on every entry; without clearing, the listeners would pile up and one tap
            // would collect several times.
            getGiftBtn->onClick.RemoveAllListeners();
            // The day's own action; firing the day button's click would play
            // the click sound twice.
            const std::string key = giftKey + std::to_string(i);
            const int index = int(i);
            getGiftBtn->onClick.AddListener([this, key, index] { GetGift(key, index); });
            break;
        }
    }
    panel->SetActive(true);
    getGiftBtn->gameObject()->SetActive(data->isTakeGift == 0);
}

void GiftFor7Day::OnExitFunc() { panel->SetActive(false); }

void GiftFor7Day::GetGift(const std::string& key, int index) {
    TrackEventPlugin::TrackEvent("button_click_getdaygift", "", "");
    // The presence of the key marks the day as collected; the calendar never reads its value.
    Store().SetInt(key, index);
    // Index 6 grants the look; indices 0 to 5 pay 20, 30, 40, 50, 60 and 70 gold.
    if (index > 5) {
        Store().SetInt(SaveKey::HasSkin(kLookId), 0);
        ctr->GetSkinMsgOut(kLookId);
        panel->SetActive(false);
    } else {
        data->todayx2Gift = index;
        Store().SetInt(SaveKey::Todayx2Gift, index);
        ctr->AddPlayerGold(GoldFor(index));
        if (AudioManager* a = AudioManager::Instance()) a->OneShotSound(a->getItem);
        if (size_t(index) < view->giftListBtn.size())
            if (auto* rt = view->giftListBtn[size_t(index)]->gameObject()->GetComponent<RectTransform>()) {
                Vec2 at = rt->screenCenter();
                if (Camera* cam = Camera::main()) at = cam->ScreenToWorldPoint({at.x, at.y, 0}).xy();
                ctr->OpenCanMove(at, true, true);
            }
    }
    Store().SetInt(SaveKey::SkinNum, data->skinItemNum);
    Store().SetInt(SaveKey::AnimalNum, data->animalItemNum);
    if (size_t(index) < checkMask.size()) {
        checkMask[size_t(index)]->gameObject()->SetActive(true);
        checkHaveMark[size_t(index)]->gameObject()->SetActive(true);
    }
    // Flag and date must be stored before OnEnterFunc below, which reads both back; otherwise the
    // redraw would still see an untaken day and open the next one.
    Store().SetInt(SaveKey::SevenDayGift, 1);
    data->isTakeGift = 1;
    Store().SetInt(SaveKey::SevenDayGiftDate, ctr->Today());
    ctr->SkinAnimalItemTxt();
    OnEnterFunc();
    ShowFuncBtn();
    tip->gameObject()->SetActive(data->get7dayGiftDate < ctr->Today());
}

void GiftFor7Day::OnUpdateFunc() {
    if (ctr->gameState == GameStateEnum::MENU) tip->gameObject()->SetActive(data->isTakeGift == 0);
}

// Works from the store alone and changes nothing, so the answer is right even before the panel has
// been opened on a new date. The first day without a key is the sole candidate: with days 0 to 2
// collected it returns 3, or -1 if day 2 was taken today.
int GiftFor7Day::AvailableDay() const {
    const bool newDay =
        Store().HasKey(SaveKey::SevenDayGiftDate) && ctr->Today() > Store().GetInt(SaveKey::SevenDayGiftDate);
    const bool takenToday = Store().GetInt(SaveKey::SevenDayGift) == 1 && !newDay;
    for (int i = 0; i < 7; ++i)
        if (!Store().HasKey(giftKey + std::to_string(i))) return i == 0 || !takenToday ? i : -1;
    return -1;
}
