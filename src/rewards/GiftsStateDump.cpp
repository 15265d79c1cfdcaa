/*
 * Adds the state of the reward panels to the app's JSON state dump. Installing hands the app a
 * filler; when that runs, it looks up each panel by type in the controller's list and writes a
 * section for those it finds. The values are read from the shared data, the store, the panels and
 * the scene's widgets, and none of them is changed.
 */
#include "rewards/GiftsStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "rewards/DeadGift.h"
#include "rewards/GiftFor7Day.h"
#include "rewards/WheelStore.h"

namespace {
// Returns the first panel in the list that is a T, or null, in which case the caller leaves that
// section out.
template <class T>
T* Panel(GameControll* ctr) {
    for (auto& f : ctr->funcControlList)
        if (auto* p = dynamic_cast<T*>(f.get())) return p;
    return nullptr;
}

void FillGiftsState(nlohmann::json& j) {
    GameControll* ctr = GameControll::Instance();
    if (!ctr || !ctr->data) return;
    GameDataBase* d = ctr->data;
    if (auto* w = Panel<WheelStore>(ctr))
        j["wheel"] = {{"todayFree", d->todayFreeWheelInt}, {"todayBet", d->todayWheelBetInt},
                      {"wheeling", d->wheeling},           {"rdyRound", w->rdyRound},
                      {"betDone", w->betDone},             {"giftName", w->giftName},
                      {"label", w->wheelTxt ? w->wheelTxt->text : ""}};
    if (auto* g = Panel<GiftFor7Day>(ctr)) {
        nlohmann::json collected = nlohmann::json::array();
        // Lists the indices whose key exists, so days 0 and 1 collected give [0, 1].
        for (int i = 0; i < 7; ++i)
            if (GameControll::Store().HasKey(g->giftKey + std::to_string(i))) collected.push_back(i);
        j["gift7"] = {{"collected", collected},
                      {"isTakeGift", d->isTakeGift},
                      {"date", d->get7dayGiftDate},
                      {"available", g->AvailableDay()}};
    }
    if (Panel<DeadGift>(ctr)) {
        Button* b = ctr->view->deadGiftBtn;
        Text* t = ctr->view->deadGiftTxt;
        j["deadGift"] = {{"index", d->todayDeadGiftIndex},
                         {"date", d->todayDeadGiftDate},
                         {"interactable", b && b->gameObject()->activeInHierarchy() && b->interactable},
                         {"countdown", t && t->gameObject()->activeInHierarchy() ? t->text : ""}};
    }
}
}  // namespace

void InstallGiftsStateDump(App* app) {
    if (app) app->SetStateFiller("gifts", FillGiftsState);
}
