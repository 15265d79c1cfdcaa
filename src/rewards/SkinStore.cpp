/*
 * Runs the shop for looks and the random draws that grant them. A look is owned when its key
 * exists in the store; dontHaveSkinID caches the ids without one, is rebuilt on entry and is
 * pruned by the draws. While the shop is visible outside play, the update asks the scroll view
 * which cell is centred and makes that look the selection, currentSkinIDOnClick. Use, Buy and the
 * missing-gold tip all act on that selection.
 */
#include "rewards/SkinStore.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "engine/render/Animator.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "field/IdlePlayer.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/GameWords.h"
#include "rewards/SkinCatalog.h"
#include "services/TrackEventPlugin.h"
#include "widgets/SkinScrollView.h"

namespace {
template <class T>
T* ComponentAt(GameObject* panel, const char* path) {
    GameObject* g = panel->FindChild(path);
    if (!g) return nullptr;
    return g->GetComponent<T>();
}

// Objects active in themselves under root, in hierarchy order: the store is
// built while its panel is hidden, so activity is judged below the panel.
template <class F>
void WalkActive(GameObject* g, F& visit) {
    // The root is visited whatever its own state; an inactive child drops out together with
    // everything below it.
    visit(g);
    for (auto& ch : g->children())
        if (ch->activeSelf()) WalkActive(ch.get(), visit);
}

// Switches just the image, whereas Activate below switches the whole object with its children.
// Both accept null, so callers need not test for parts the scene lacks.
void Show(UiImage* img, bool on) {
    if (img) img->SetEnabled(on);
}
void Activate(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

// The sixteen keys are built once, on first use, because the per-frame update asks for them
// repeatedly. An id outside 0..15 gets a static string too, so the returned reference stays valid,
// and IsOwned reports such an id as not owned.
const std::string& SkinStore::OwnedKey(int id) {
    static const std::array<std::string, SkinCatalog::kCount> keys = [] {
        std::array<std::string, SkinCatalog::kCount> k;
        for (int i = 0; i < SkinCatalog::kCount; ++i) k[size_t(i)] = SaveKey::HasSkin(i);
        return k;
    }();
    static const std::string none;
    return id >= 0 && id < SkinCatalog::kCount ? keys[size_t(id)] : none;
}

bool SkinStore::IsOwned(int id) {
    const std::string& key = OwnedKey(id);
    return !key.empty() && GameControll::Store().HasKey(key);
}

SkinStore::SkinStore(GameControll* c)
    : FuncControl(c), skinPrice(SkinCatalog::kPrice.begin(), SkinCatalog::kPrice.end()),
      animalSkin(SkinCatalog::kAnimalSkin.begin(), SkinCatalog::kAnimalSkin.end()) {
    panel = view->skinPanel;
    funcBtn = view->skinStoreBtn;
    view->skinStoreBtn->onClick.AddListener([this] { OnEnterFunc(); });
    view->deadStoreBtn->onClick.AddListener([this] { OnEnterFunc(); });
    // Look 0 is owned from the start; its key has to exist before the loop below collects the
    // unowned ids.
    GameControll::Store().SetInt(OwnedKey(0), 0);

    GameObject* cells = panel->FindChild("SkinView");
    auto visit = [this](GameObject* g) {
        if (g->name == "Lock") {
            // Both lists take an entry for every "Lock", even when a component is missing, so that
            // position n is the same cell in each. The ids come from hierarchy order alone, so the
            // cells must stand in id order.
            allLockIMG.push_back(g->GetComponent<UiImage>());
            allAnimator.push_back(g->GetComponent<Animator>());
        } else if (g->name == "LockIMG") {
            canUnLockIMG.push_back(g->GetComponent<UiImage>());
        } else if (g->name == "IMGAnimal") {
            idleAnima.push_back(g->GetComponent<IdlePlayer>());
        }
    };
    if (cells) WalkActive(cells, visit);
    // A scene without its sixteen cells is broken; keep indexing safe anyway.
    allLockIMG.resize(SkinCatalog::kCount);
    allAnimator.resize(SkinCatalog::kCount);
    canUnLockIMG.resize(SkinCatalog::kCount);
    idleAnima.resize(SkinCatalog::kCount);

    for (int id = 0; id < SkinCatalog::kCount; ++id) {
        if (!IsOwned(id)) dontHaveSkinID.push_back(id);
        Activate(canUnLockIMG[size_t(id)], false);
    }
    // Until a cell is centred, the selection is the look in use.
    currentSkinIDOnClick = data->currentSkinIDOnUse;

    scrollView = cells ? cells->GetComponent<SkinScrollView>() : nullptr;
    useSkinBtn = ComponentAt<Button>(panel, "Use");
    buySkinBtn = ComponentAt<Button>(panel, "Buy");
    specialBtn = ComponentAt<UiImage>(panel, "SpecialBtn");
    Light = ComponentAt<UiImage>(panel, "Light");
    closeBtn = ComponentAt<Button>(panel, "Back");
    canUseFrame = ComponentAt<Button>(panel, "CanLock");
    haveSkinIMG = ComponentAt<UiImage>(panel, "Have");

    useSkinBtn->onClick.AddListener([this] {
        // -1 keeps the centred look as the choice.
        OnClickSkinBtn(-1);
        TrackEventPlugin::TrackEvent("button_click_changepifu", "", "");
    });
    // NOTE: OnExitFunc hides nothing outside the results screen, so "Back"
    // hides the panel itself first.
    closeBtn->onClick.AddListener([this] {
        panel->SetActive(false);
        OnExitFunc();
    });
    buySkinBtn->onClick.AddListener([this] { BuySkin(); });
    shortOfGoldBtn = ComponentAt<Button>(panel, "Buy/Short");
    if (shortOfGoldBtn) shortOfGoldBtn->onClick.AddListener([this] { ShowGoldMissing(); });
}

// Buy for a look on sale; its interactability says whether the gold suffices,
// and a tap on it disabled answers with the gold missing.
void SkinStore::ShowBuy(bool shown, bool affordable) {
    buySkinBtn->gameObject()->SetActive(shown);
    buySkinBtn->interactable = affordable;
    Activate(shortOfGoldBtn, shown && !affordable);
}

void SkinStore::ShowGoldMissing() {
    const int id = currentSkinIDOnClick;
    if (id < 0 || id >= SkinCatalog::kCount || IsOwned(id)) return;
    // A look at 400 with 150 gold held gives 250; zero or less means the gold suffices and no tip
    // is shown.
    const int missing = skinPrice[size_t(id)] - data->PlayerHaveGoldCoin();
    if (missing <= 0) return;
    ctr->AdswrongTip(FillIn(words::kGoldMissing.In(ctr->CurrentIsCN()), {missing}));
}

void SkinStore::OnEnterFunc() {
    // Other panels can grant looks too, so the list is rebuilt before the lock images are drawn
    // from it.
    RefreshUnowned();
    for (int id = 0; id < SkinCatalog::kCount; ++id)
        Show(allLockIMG[size_t(id)],
             std::find(dontHaveSkinID.begin(), dontHaveSkinID.end(), id) != dontHaveSkinID.end());
    TrackEventPlugin::TrackEvent("button_click_pifu", "", "");
    panel->SetActive(true);
}

void SkinStore::OnUpdateFunc() {
    // currentCenterSkin uses scrollView without testing it, so this check has to stay in front of
    // the call.
    if (ctr->gameState != GameStateEnum::PLAY && scrollView && scrollView->gameObject()->activeInHierarchy())
        currentCenterSkin(0);
}

// Works in two parts. The first runs only when another look has come to the centre: it puts the
// previous cell back to rest and starts the new one. The second runs on every call, so a purchase
// or a change in gold shows without scrolling. The parameter is not used.
void SkinStore::currentCenterSkin(int) {
    int c = scrollView->GetActiveLogicIndex();
    // An index outside the catalogue leaves the selection and the widgets as they were.
    if (c < 0 || c >= SkinCatalog::kCount) return;
    // tempInt holds the look centred last time; a negative value means there is no previous cell
    // to put back.
    int p = tempInt;
    size_t ci = size_t(c);
    currentSkinIDOnClick = c;
    int gold = data->PlayerHaveGoldCoin();
    if (c != p) {
        if (p >= 0) {
            size_t pi = size_t(p);
            if (idleAnima[pi]) idleAnima[pi]->needPlay = false;
            Activate(canUnLockIMG[pi], false);
            if (allAnimator[pi]) allAnimator[pi]->SetEnabled(false);
            if (!IsOwned(p) && allLockIMG[pi]) allLockIMG[pi]->sprite = view->lockIMG;
        }
        tempInt = c;
        if (idleAnima[ci]) idleAnima[ci]->needPlay = true;
        if (!IsOwned(c)) {
            ShowBuy(c != SkinCatalog::kGiftOnlySkin, gold >= skinPrice[ci]);
            if (buySkinBtn->interactable) {
                if (allLockIMG[ci]) allLockIMG[ci]->sprite = view->lockIMG;
                if (canUnLockIMG[ci]) canUnLockIMG[ci]->sprite = view->canUnlock;
            }
        }
    }
    // CheckIfCanUse judges the selection, so it must follow the assignment of currentSkinIDOnClick
    // above.
    useSkinBtn->interactable = CheckIfCanUse();
    bool owned = IsOwned(c);
    // The seven-day gift's look, not yet owned, shows its marker alone where
    // Buy and Use would be.
    const bool giftOnly = c == SkinCatalog::kGiftOnlySkin && !owned;
    if (specialBtn) specialBtn->gameObject()->SetActive(giftOnly);
    Activate(useSkinBtn, !giftOnly);
    if (owned) {
        ShowBuy(false, false);
        Activate(canUnLockIMG[ci], false);
        Show(allLockIMG[ci], false);
        if (idleAnima[ci]) {
            idleAnima[ci]->needPlay = true;
            idleAnima[ci]->isLock = false;
        }
        Activate(canUseFrame, false);
        Show(Light, true);
    } else {
        // With 500 gold, look 1 at 400 is affordable and look 2 at 800 is not. This picks the
        // marker's sprite and decides whether the frame reacts to taps.
        bool affordable = gold >= skinPrice[ci];
        Show(Light, false);
        Activate(canUseFrame, true);
        Activate(canUnLockIMG[ci], true);
        // The seven-day gift's look is not for sale: its marker takes Buy's place.
        ShowBuy(c != SkinCatalog::kGiftOnlySkin, affordable);
        Show(allLockIMG[ci], true);
        if (canUseFrame) canUseFrame->interactable = affordable;
        if (affordable) {
            if (allAnimator[ci]) allAnimator[ci]->SetEnabled(true);
            if (idleAnima[ci]) idleAnima[ci]->isLock = true;
            if (canUnLockIMG[ci]) canUnLockIMG[ci]->sprite = view->canBuy;
        } else if (canUnLockIMG[ci]) {
            canUnLockIMG[ci]->sprite = view->cantBuy;
        }
    }
}

// Besides answering, this shows or hides the "Have" image, which marks the look in use. A look
// that is already in use cannot be chosen again.
bool SkinStore::CheckIfCanUse() {
    bool inUse = currentSkinIDOnClick == data->currentSkinIDOnUse;
    Show(haveSkinIMG, inUse);
    return IsOwned(currentSkinIDOnClick) && !inUse;
}

// Expects the selection to be an unowned look the gold covers, the state in which ShowBuy leaves
// the button interactable. The closing OnEnterFunc rebuilds the unowned list and the lock images.
void SkinStore::BuySkin() {
    int id = currentSkinIDOnClick;
    ctr->GetSkinMsgOut(id);
    int price = skinPrice[size_t(id)];
    ctr->AddPlayerGold(-price);
    // Prices above 200 are reported under their own name, such as button_click_buy800; a 200 look
    // sends no purchase event here.
    if (price > 200) TrackEventPlugin::TrackEvent("button_click_buy" + std::to_string(price), "", "");
    view->mainGoldCoinTxt->text = std::to_string(data->PlayerHaveGoldCoin());
    OnEnterFunc();
}

void SkinStore::OnClickSkinBtn(int index) {
    // Values below 1, such as the Use button's -1, leave the selection alone.
    if (index >= 1) currentSkinIDOnClick = index;
    data->currentSkinIDOnUse = currentSkinIDOnClick;
    GameControll::Store().SetInt(SaveKey::SkinIDOnUSe, data->currentSkinIDOnUse);
    if (ctr->player) ctr->player->GetPlayerSprite();
    panel->SetActive(false);
    view->giftFor7DayPanel->SetActive(false);
    OnExitFunc();
}

void SkinStore::OnExitFunc() {
    // On the results screen, leaving the shop also leaves the results: the back button is clicked
    // from code so that its own listeners do the rest. In other states there is nothing more to
    // do.
    if (ctr->gameState != GameStateEnum::OVER) return;
    view->overPanel->SetActive(false);
    view->backToMainBtn->Click();
}

// Id 0 is skipped because the constructor makes it owned. The lowest price among the others is
// 200, so 199 gold always gives false.
bool SkinStore::CheckEnoughtMoney() {
    int gold = data->PlayerHaveGoldCoin();
    for (int id = 1; id < SkinCatalog::kCount; ++id)
        if (!IsOwned(id) && skinPrice[size_t(id)] <= gold) return true;
    return false;
}

void SkinStore::RefreshUnowned() {
    dontHaveSkinID.clear();
    for (int id = 0; id < SkinCatalog::kCount; ++id)
        if (!IsOwned(id)) dontHaveSkinID.push_back(id);
}

void SkinStore::RemoveUnowned(int id) { std::erase(dontHaveSkinID, id); }

// Grants one random unowned look and returns whether it did. Variants of characters already owned
// come first; if none is left, the draw falls back to everything unowned, characters included.
bool SkinStore::CheckSkin() {
    // NOTE: looks granted elsewhere since the last rebuild (the seven-day
    // gift, the popup) would otherwise be drawn again from the stale list.
    std::erase_if(dontHaveSkinID, [](int id) { return IsOwned(id); });
    // With nothing left to grant, the item count is set to zero in memory and in the store, and
    // the controller is told to update its text.
    if (dontHaveSkinID.empty()) {
        data->skinItemNum = 0;
        GameControll::Store().SetInt(SaveKey::SkinNum, 0);
        ctr->SkinAnimalItemTxt();
        return false;
    }
    std::vector<int> candidates;
    for (int b : animalSkin) {
        if (!IsOwned(b)) continue;
        // Variants are the three ids after their character: owning just 0 and 4 gives the
        // candidates 1, 2, 3, 5, 6 and 7.
        for (int v = b + 1; v <= b + 3; ++v)
            if (!IsOwned(v)) candidates.push_back(v);
    }
    const std::vector<int>& pool = candidates.empty() ? dontHaveSkinID : candidates;
    // The pool has at least one entry, since the empty list returned above. The indexing relies on
    // Range leaving out its upper bound.
    int id = pool[size_t(Random::Range(0, int(pool.size())))];
    GameControll::Store().SetInt(OwnedKey(id), 0);
    ctr->GetSkinMsgOut(id);
    RemoveUnowned(id);
    return true;
}

bool SkinStore::CheckAnimal() {
    // NOTE: with every character owned the redraw below would never end;
    // nothing is granted then and the caller keeps its cards.
    if (ctr->CheckAnimalAllHave()) return false;
    int b = 0;
    // Draws again until it hits a character not yet owned; the check above guarantees that one
    // exists, so the loop can end.
    do {
        b = animalSkin[size_t(Random::Range(0, int(animalSkin.size())))];
    } while (IsOwned(b));
    GameControll::Store().SetInt(OwnedKey(b), 0);
    ctr->GetSkinMsgOut(b);
    // Keeps the cached list in step with the key just written, without a full rebuild.
    RemoveUnowned(b);
    ctr->SkinAnimalItemTxt();
    return true;
}
