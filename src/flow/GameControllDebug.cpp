// The hidden debug panel: switched by taps on the credits image, remembered in
// the stored settings, shown from the next scene load on.
#include "engine/core/Saturating.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/storage/Settings.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"

namespace {
// Taps past which the panel is switched on, and off again.
constexpr int kCheatUnlockTaps = 15;
constexpr int kCheatRelockTaps = 10;
constexpr int kCheatScoreUp = 20, kCheatScoreDown = 10, kCheatGold = 100;
}  // namespace

void GameControll::OnClickCredit() {
    ++clickCreditCount;
    Settings& store = Store();
    if (store.HasKey(SaveKey::Cheat)) {
        if (clickCreditCount > kCheatRelockTaps) {
            clickCreditCount = 0;
            store.DeleteKey(SaveKey::Cheat);
        }
    } else if (clickCreditCount > kCheatUnlockTaps) {
        clickCreditCount = 0;
        store.SetInt(SaveKey::Cheat, 1);
    }
}

void GameControll::InitCheatButtons() {
    view->add20Score->onClick.AddListener([this] { data->currentScore = SaturatingAdd(data->currentScore, kCheatScoreUp); });
    view->remove10Score->onClick.AddListener([this] { data->currentScore -= kCheatScoreDown; });
    view->addTopKill->onClick.AddListener([this] { WhenToLiveTopEnemy(); });
    view->wudi->onClick.AddListener([this] { BeHero(); });
    view->xinpian->onClick.AddListener([this] { NewReviveCard(); });
    view->catCan10->onClick.AddListener([this] {
        data->catCanNum = 9;
        AddCatCan();
    });
    view->deletScore->onClick.AddListener([this] { DeletGameSave(); });
    view->addAnimalItem->onClick.AddListener([this] { AddPlayerGold(kCheatGold); });
    view->addSkinItem->onClick.AddListener([this] { AddPlayerGold(kCheatGold); });
    view->sureSkinNum->onClick.AddListener(
        [this] { Store().SetInt(std::string("WhiskbotHasSkin_") + view->addSkinID->text(), 0); });
}
