// Controller operations of the item cards and the reward popup: the two
// gauges in the menu, adding cards, announcing cards and new looks, and
// redeeming ten cards for a look.
#include <string>

#include "engine/core/Saturating.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "field/IdlePlayer.h"
#include "field/PlayerCtr.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/GameWords.h"
#include "rewards/SkinCatalog.h"
#include "rewards/SkinStore.h"

namespace {
constexpr int kRedeemSize = 10;
// A redeem shows each card frame this long, with a pause before and after.
constexpr double kCardFrameTime = 0.1;
constexpr double kCardRevealPause = 1.0;

void PlayGetItem() {
    if (AudioManager* a = AudioManager::Instance()) a->OneShotSound(a->getItem);
}

// Ids 0, 4, 8 and 12 are the characters themselves, the others their skins.
bool IsCharacter(int id) { return id % 4 == 0; }

// Writes the label child `name` of a popup page, when the page has one.
void SetPageText(GameObject* page, const char* name, const std::string& text) {
    if (GameObject* child = page->FindChild(name))
        if (auto* t = child->GetComponent<Text>()) t->text = text;
}
}  // namespace

SkinStore* GameControll::skinStore() const { return static_cast<SkinStore*>(skinFunc); }

void GameControll::WireItemPopup() {
    // NOTE: nothing else closes the popup: its backdrop and its close
    // buttons hide it (the use button does too, in OnClickUseSkin).
    auto close = [this] { view->getSthItemPanel->SetActive(false); };
    if (auto* b = view->getSthItemPanel->GetComponent<Button>()) b->onClick.AddListener(close);
    for (GameObject* page : {view->getItemsBG, view->getSkinBG})
        if (GameObject* c = page->FindChild("Close"))
            if (auto* b = c->GetComponent<Button>()) b->onClick.AddListener(close);
}

// While every character is owned a character card buys nothing: each one in
// hand becomes a skin card, as the wheel pays its character prizes then. A
// redeem spends its ten cards first; what is left is turned when it ends.
void GameControll::TurnStrandedAnimalCards() {
    if (redeemRunning || data->animalItemNum <= 0 || !CheckAnimalAllHave()) return;
    data->skinItemNum = SaturatingAdd(data->skinItemNum, data->animalItemNum);
    data->animalItemNum = 0;
    Store().SetInt(SaveKey::SkinNum, data->skinItemNum);
    Store().SetInt(SaveKey::AnimalNum, 0);
}

void GameControll::SkinAnimalItemTxt() {
    TurnStrandedAnimalCards();
    view->skinProcess->fillAmount = float(data->skinItemNum) / kRedeemSize;
    view->animalProcess->fillAmount = float(data->animalItemNum) / kRedeemSize;
    view->skinNumTxt->text = std::to_string(data->skinItemNum);
    view->animalNumTxt->text = std::to_string(data->animalItemNum);
    // A redeem is offered, in place of its gauge, from ten cards on.
    bool skinReady = data->skinItemNum >= kRedeemSize;
    bool animalReady = data->animalItemNum >= kRedeemSize && !CheckAnimalAllHave();
    view->getSkinItemBtn->gameObject()->SetActive(skinReady);
    view->skinProcessOBJ->SetActive(!skinReady);
    view->getAnimalItemBtn->gameObject()->SetActive(animalReady);
    view->animaProcessOBJ->SetActive(!animalReady);
}

bool GameControll::CheckAnimalAllHave() {
    for (int b : SkinCatalog::kAnimalSkin)
        if (!SkinStore::IsOwned(b)) return false;
    return true;
}

void GameControll::ChangeSkinItem(int num) {
    data->skinItemNum = SaturatingAdd(data->skinItemNum, num);
    Store().SetInt(SaveKey::SkinNum, data->skinItemNum);
    SkinAnimalItemTxt();
    GetItemsMsgOut(num, true);
}

void GameControll::ChangeAnimalItem(int num) {
    data->animalItemNum = SaturatingAdd(data->animalItemNum, num);
    Store().SetInt(SaveKey::AnimalNum, data->animalItemNum);
    SkinAnimalItemTxt();
    GetItemsMsgOut(num, false);
}

void GameControll::GetItemsMsgOut(int num, bool isSkin) {
    view->itemIMG->sprite = isSkin ? view->skinitemIMG : view->animaItemIMg;
    view->itemTxt->sprite = isSkin ? view->skinItemTxt : view->animalItemTxt;
    view->getItemsNumTxt->text = std::to_string(num);
    SetPageText(view->getItemsBG, "Title", (isSkin ? words::kWonSkinCards : words::kWonHeroCards).In(CurrentIsCN()));
    view->getItemsBG->SetActive(true);
    view->getSkinBG->SetActive(false);
    view->getSthItemPanel->SetActive(true);
    PlayGetItem();
}

void GameControll::GetSkinMsgOut(int skinIndex) {
    if (skinIndex < 0 || skinIndex >= SkinCatalog::kCount) return;
    SetPageText(view->getSkinBG, "Title",
                (IsCharacter(skinIndex) ? words::kWonHero : words::kWonSkin).In(CurrentIsCN()));
    if (player && size_t(skinIndex) < player->animaSkin.size())
        view->getSkinIMG->sprite = player->animaSkin[size_t(skinIndex)];
    if (auto* idle = view->getSkinIMG->gameObject()->GetComponent<IdlePlayer>()) {
        idle->isSkinAni = true;
        idle->skinID = skinIndex;
        idle->LoadSkin();
    }
    if (GameObject* name = view->getSkinBG->FindChild("Name"))
        if (auto* t = name->GetComponent<Text>()) {
            const SkinCatalog::Name& n = SkinCatalog::kNames[size_t(skinIndex)];
            t->text = CurrentIsCN() ? n.zh : n.en;
        }
    Store().SetInt(SkinStore::OwnedKey(skinIndex), 0);
    // A new owner may have stranded character cards; the gauges follow.
    SkinAnimalItemTxt();
    view->getItemsBG->SetActive(false);
    view->getSkinBG->SetActive(true);
    view->getSthItemPanel->SetActive(true);
    view->giftFor7DayPanel->SetActive(false);
    // Only the latest grant is offered. Its handler alone is replaced: the
    // button's click sound, bound with the scene, stays.
    view->useThisSkinBtn->onClick.RemoveListener(useThisSkinListener);
    useThisSkinListener =
        view->useThisSkinBtn->onClick.AddListener([this, skinIndex] { OnClickUseSkin(skinIndex); });
    PlayGetItem();
}

void GameControll::OnClickUseSkin(int skinIndex) {
    view->getSthItemPanel->SetActive(false);
    if (SkinStore* s = skinStore()) s->OnClickSkinBtn(skinIndex);
}

// NOTE: a second press while a redeem animates would start a second redeem
// that spends ten more cards unchecked; one redeem at a time, and only with
// ten cards in hand.
void GameControll::OnClickGetSkinGift() {
    if (redeemRunning || data->skinItemNum < kRedeemSize) return;
    redeemRunning = true;
    StartRoutine(this, OnClickGetSkin());
}

void GameControll::ClickGetAnimalGift() {
    if (redeemRunning || data->animalItemNum < kRedeemSize || CheckAnimalAllHave()) return;
    redeemRunning = true;
    StartRoutine(this, OnClickGetAnimalGift());
}

Routine GameControll::PlayCardFrames(UiImage* target, std::vector<SpritePtr> frames) {
    indexCardAni = 0;
    while (size_t(indexCardAni) < frames.size()) {
        target->sprite = frames[size_t(indexCardAni)];
        indexCardAni += 1;
        co_await WaitForSeconds{kCardFrameTime};
    }
}

Routine GameControll::OnClickGetSkin() {
    view->cardAniPar->SetActive(true);
    view->cardAniSpr->gameObject()->SetActive(true);
    co_await WaitForSeconds{kCardRevealPause};
    co_await PlayCardFrames(view->cardAniSpr, view->cardAni);
    co_await WaitForSeconds{kCardRevealPause};
    SkinStore* store = skinStore();
    bool granted = store && store->CheckSkin();
    if (granted) data->skinItemNum -= kRedeemSize;
    if (data->skinItemNum < 0) data->skinItemNum = 0;
    Store().SetInt(SaveKey::SkinNum, data->skinItemNum);
    view->getSkinItemBtn->gameObject()->SetActive(false);
    view->skinProcessOBJ->SetActive(true);
    view->cardAniSpr->gameObject()->SetActive(false);
    view->cardAniPar->SetActive(false);
    redeemRunning = false;
    SkinAnimalItemTxt();
}

Routine GameControll::OnClickGetAnimalGift() {
    view->cardAniPar->SetActive(true);
    view->cardAniSpr2->gameObject()->SetActive(true);
    co_await WaitForSeconds{kCardRevealPause};
    co_await PlayCardFrames(view->cardAniSpr2, view->cardAni2);
    co_await WaitForSeconds{kCardRevealPause};
    SkinStore* store = skinStore();
    if (store && store->CheckAnimal()) {
        data->animalItemNum -= kRedeemSize;
        if (data->animalItemNum < 0) data->animalItemNum = 0;
        Store().SetInt(SaveKey::AnimalNum, data->animalItemNum);
    }
    view->getAnimalItemBtn->gameObject()->SetActive(false);
    view->animaProcessOBJ->SetActive(true);
    redeemRunning = false;
    SkinAnimalItemTxt();
    PlayGetItem();
    view->cardAniSpr2->gameObject()->SetActive(false);
    view->cardAniPar->SetActive(false);
}
