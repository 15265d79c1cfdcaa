/*
 * Runs the prize wheel from the button press to the payout. A press starts OnClickRound, which
 * draws the prize name and arms the strip; OnUpdateFunc then moves the strip frame by frame until
 * the picture with that name reaches the stop window, and GetResult works out the payment from the
 * name. spinPending covers the whole span, rdyRound the moving strip and the wait before payment,
 * and betDone ends the motion. A stored flag marks a prize drawn but not yet paid, which the
 * constructor settles at the next start.
 */
#include "rewards/WheelStore.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGraphic.h"  // before Button.h: Selectable needs it complete
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/GameWords.h"
#include "rewards/SkinStore.h"
#include "services/TrackEventPlugin.h"

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

WheelStore::WheelStore(GameControll* c) : FuncControl(c) {
    giftMaxNum = 10;
    wheelTime = 5000;
    panel = view->menuView->FindChild("WheelBetPanel");
    pool_ = panel->FindChild("Pool");
    contain = pool_->GetComponent<GridLayoutGroup>();
    RebuildItems();
    funcBtn = view->wheelStoreBtn;
    funcBtn->onClick.AddListener([this] { OnEnterFunc(); });
    wheelTxt = Under<Text>(panel, "WheelBG/Text");
    wheelTxt2 = Under<Text>(panel, "WheelBG/Text2");
    getGiftBtn = Under<Button>(panel, "WheelBG");
    getGiftBtn->onClick.AddListener([this] { OnClickBtn(); });
    lightRing = Under<UiImage>(panel, "LightRing");
    btnIMG = getGiftBtn->gameObject()->GetComponent<UiImage>();
    close = Under<Button>(panel, "Close");
    close->onClick.AddListener([this] { OnExitFunc(); });

    // The app stopped between a draw and its payout: pay a consolation.
    if (data->wheeling == 1) {
        // The upper bound is exclusive, as in the 0..99 odds draw, so this gives one or two. The
        // drawn prize name is not stored, hence a fresh draw.
        ctr->ChangeSkinItem(Random::Range(1, 3));
        GameControll::Store().SetInt(SaveKey::OnWheel, 0);
        data->wheeling = 0;
    }
}

// allItem follows the pool's child order, which MoveStrip relies on: it takes the front entry as
// the leftmost when it wraps an item. Children without a RectTransform are left out.
void WheelStore::RebuildItems() {
    allItem.clear();
    for (auto& child : pool_->children())
        if (auto* rt = child->GetComponent<RectTransform>()) allItem.push_back(rt);
}

// Odds 0 to 84 give tier 1, 85 to 94 tier 2, 95 to 97 tier 3, and 98 or 99 the whole skin. Within
// a tier one draw in three is for animal cards: odds 90 with tierDraw 0 gives "2_Animal". The
// result has to equal a pool child's name, since MoveStrip stops on that name.
std::string WheelStore::PrizeFor(int odds, int tierDraw) {
    if (odds >= 98) return "Skin";
    int tier = odds <= 84 ? 1 : odds <= 94 ? 2 : 3;
    return std::to_string(tier) + (tierDraw == 0 ? "_Animal" : "_Skin");
}

// "3_Skin" gives 3, while "Skin" has no underscore and gives 0. stoi throws on a prefix that is no
// number or overflows an int; that counts as 0 too.
int WheelStore::CardCount(const std::string& name) {
    size_t us = name.find('_');
    if (us == std::string::npos) return 0;
    try {
        return std::stoi(name.substr(0, us));
    } catch (...) {
        return 0;
    }
}

void WheelStore::OnEnterFunc() {
    betDone = true;
    wheelTime = 5000;
    TrackEventPlugin::TrackEvent("button_click_gift", "", "");
    TxtChange();
    panel->SetActive(true);
}

// "Close" hides the panel; it is not interactable while a spin is pending.
void WheelStore::OnExitFunc() {
    if (spinPending || rdyRound) return;
    panel->SetActive(false);
}

void WheelStore::TxtChange() {
    const bool cn = ctr->CurrentIsCN();
    if (data->todayFreeWheelInt < 3) {
        wheelTxt2->gameObject()->SetActive(true);
        btnIMG->sprite = view->wheelFree;
        wheelTxt2->text = std::to_string(3 - data->todayFreeWheelInt);
        wheelTxt->text = FillIn(words::kWheelFree.In(cn), {3 - data->todayFreeWheelInt, data->todayWheelBetInt});
        return;
    }
    wheelTxt2->gameObject()->SetActive(false);
    if (data->todayWheelBetInt < giftMaxNum) {
        btnIMG->sprite = view->wheelNormal;
        wheelTxt->text = FillIn(words::kWheelAdvert.In(cn), {data->todayWheelBetInt});
    } else {
        btnIMG->sprite = view->wheelLock;
        wheelTxt->text = words::kWheelTomorrow.In(cn);
    }
}

void WheelStore::OnClickBtn() {
    if (spinPending) return;
    lightRing->color = {1, 1, 1, 0.4f};
    betDone = false;
    contain->SetEnabled(false);
    if (data->todayFreeWheelInt > 2) return;
    data->todayFreeWheelInt += 1;
    GameControll::Store().SetInt(SaveKey::TodayFreeWheel, data->todayFreeWheelInt);
    // NOTE: the preparation waits 0.2 s before the strip runs. A panel closed
    // in that gap would never run its strip, and a second press would spend
    // a second free spin: Close and spin refuse from the press on.
    spinPending = true;
    close->interactable = false;
    getGiftBtn->interactable = false;
    StartRoutine(ctr, OnClickRound());
}

Routine WheelStore::OnClickRound() {
    co_await WaitForSeconds{0.1};
    wheelOdds = Random::Range(0, 100);
    giftName = PrizeFor(wheelOdds, Random::Range(0, 3));
    RebuildItems();
    data->todayWheelBetInt = SaturatingAdd(data->todayWheelBetInt, 1);
    GameControll::Store().SetInt(SaveKey::TodayWheel, data->todayWheelBetInt);
    // Set before the strip moves: from here until GetResult clears it, a restart finds a spin that
    // was drawn but not paid.
    GameControll::Store().SetInt(SaveKey::OnWheel, 1);
    data->wheeling = 1;
    co_await WaitForSeconds{0.1};
    close->interactable = false;
    getGiftBtn->interactable = false;
    wheelTime = 5000;
    contain->SetEnabled(false);
    timeCtr = 0;
    rdyRound = true;
    endTime = 2.5f;
}

void WheelStore::OnUpdateFunc() {
    if (!panel->activeInHierarchy()) return;
    getGiftBtn->interactable = !(data->todayWheelBetInt >= giftMaxNum || rdyRound || spinPending);
    if (!rdyRound || betDone) return;
    float dt = Time::deltaTime();
    timeCtr += dt;
    // The strip runs at 5000 units a second for the first second, then 3000, 2000 after 2 s and
    // 1000 after 2.5 s. endTime is 2.5 as well, so about 5000 + 3000 + 1000 = 9000 units pass
    // before a stop is allowed.
    if (timeCtr > 2.5f)
        wheelTime = 1000;
    else if (timeCtr > 2)
        wheelTime = 2000;
    else if (timeCtr > 1)
        wheelTime = 3000;
    MoveStrip(dt);
}

void WheelStore::MoveStrip(float dt) {
    const float step = wheelTime * dt;
    const float f = std::min(1.0f, dt * 25);
    for (size_t i = 0; i < allItem.size(); ++i) {
        RectTransform* item = allItem[i];
        Vec2 p = item->anchoredPosition();
        const float before = p.x;
        p.x += step;
        item->SetAnchoredPosition(p);
        if (p.x > 160 && p.x < 540) {
            item->SetLocalScale(Lerp(item->localScale(), {1.5f, 1.5f}, f));
            item->transform().localScale.z = 0;
        } else if (p.x >= 540 && p.x <= 940) {
            item->SetLocalScale(Lerp(item->localScale(), {1, 1}, f));
        }
        // Stop when the prize is in the window, or crossed it during this
        // frame: a slow frame moves the strip further than the window is wide.
        const bool inWindow = p.x >= kStopMin && p.x <= kStopMax;
        // At 30 frames a second the last speed moves the strip about 33 units a frame, more than
        // the 21 units of the window: an item going from 510 to 543 is never inside it but counts
        // as crossed.
        const bool crossed = before < kStopMin && p.x > kStopMax;
        if (!betDone && timeCtr >= endTime && (inWindow || crossed) && item->gameObject()->name == giftName) Stop(item);
        if (p.x >= kWrapX) {
            if (AudioManager* a = AudioManager::Instance()) a->OneShotSound(a->wheelRound);
            tempTran = item;
            // Moving entry i to the front shifts the entries before it up by one, so the next i is
            // still the next item to move, with none skipped or moved twice. The former first item
            // is then at index 1, and the wrapped one goes one spacing to its left.
            allItem.erase(allItem.begin() + long(i));
            allItem.insert(allItem.begin(), item);
            item->gameObject()->SetAsFirstSibling();
            float firstX = allItem.size() > 1 ? allItem[1]->anchoredPosition().x : p.x;
            item->SetAnchoredPosition({firstX - kSpacing, p.y});
        }
    }
    // This waits for the end of the loop because CentrePrize rebuilds allItem, which the loop is
    // walking.
    if (stopped_) CentrePrize();
}

// The grid snaps the items in child order. An item that wraps later in the
// stopping frame shifts that order by one, which would snap the prize a slot
// off the mark: turn the ring so the prize is the grid's centre child.
void WheelStore::CentrePrize() {
    GameObject* prize = stopped_->gameObject();
    stopped_ = nullptr;
    const int centre = kCentreChild;
    // A prize at child index 5 sends two front children to the back and lands on 3; one at index 1
    // takes two from the back instead. The guards end the loops after one full turn.
    for (size_t guard = 0; guard < pool_->childCount() && prize->GetSiblingIndex() > centre; ++guard)
        pool_->GetChild(0)->SetAsLastSibling();
    for (size_t guard = 0; guard < pool_->childCount() && prize->GetSiblingIndex() < centre; ++guard)
        pool_->GetChild(pool_->childCount() - 1)->SetAsFirstSibling();
    RebuildItems();
}

void WheelStore::Stop(RectTransform* item) {
    stopped_ = item;
    contain->SetEnabled(true);
    betDone = true;
    lightRing->color = Color::White();
    // GetResult takes the name by value, so the routine keeps its own copy across the wait.
    StartRoutine(ctr, GetResult(item->gameObject()->name));
}

Routine WheelStore::GetResult(std::string name) {
    co_await WaitForSeconds{0.5};
    close->interactable = true;
    rdyRound = false;
    spinPending = false;
    GameControll::Store().SetInt(SaveKey::OnWheel, 0);
    data->wheeling = 0;
    const int n = CardCount(name);
    // The underscore in the search matters: the whole-skin prize "Skin" must not match here, so
    // that it falls through to CheckSkin below.
    if (name.find("_Skin") != std::string::npos) {
        ctr->ChangeSkinItem(n);
    } else if (name.find("_Animal") != std::string::npos) {
        if (ctr->CheckAnimalAllHave())
            ctr->ChangeSkinItem(n);
        else
            ctr->ChangeAnimalItem(n);
    } else if (SkinStore* store = ctr->skinStore()) {
        store->CheckSkin();
    }
    TxtChange();
    ctr->SkinAnimalItemTxt();
}
