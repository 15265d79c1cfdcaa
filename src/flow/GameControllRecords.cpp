// Gold: the gold owned and the results screen's count-up.
#include <string>

#include "engine/core/Saturating.h"
#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/RunRules.h"

namespace {
// The coin pile shows one coin per five coins counted.
constexpr int kCoinsPerPileCoin = 5;
constexpr double kPileSeconds = 1.3;
}  // namespace

void GameControll::AddPlayerGold(int num) {
    data->playerHaveGoldCoin = SaturatingAdd(data->playerHaveGoldCoin, num);
    if (data->playerHaveGoldCoin < 0) data->playerHaveGoldCoin = 0;
    Store().SetInt(SaveKey::GoldCoin, data->playerHaveGoldCoin);
}

Routine GameControll::DisplayCoin() {
    int coins = data->GoldCoin();
    // Counted against the time since the start rather than one wait per
    // coin: each wait ends on a whole frame, so 97 waits of 2/97 s took 97
    // frames (3.2 s at 30 fps). When frames are longer than the interval,
    // several coins land in one frame, with one sound.
    double start = Time::time();
    while (tempCoin < data->goldCoin) {
        co_await NextFrame{};
        int due = RunRules::CoinsDue(Time::time() - start, coins);
        if (due <= tempCoin) continue;
        if (AudioManager* a = AudioManager::Instance()) a->OneShotSound(a->getItem);
        playerhavecoinTemp = SaturatingAdd(playerhavecoinTemp, due - tempCoin);
        view->mainGoldCoinTxt->text = std::to_string(playerhavecoinTemp);
        tempCoin = due;
        view->deadGoldCoinTxt->text = std::to_string(tempCoin);
    }
    GameObject* pile = view->deadGold;
    if (pile) {
        pile->SetActive(true);
        int shown = data->goldCoin / kCoinsPerPileCoin;
        for (size_t i = 0; i < pile->childCount(); ++i) pile->GetChild(i)->SetActive(int(i) < shown);
        if (Animator* ani = pile->GetComponent<Animator>()) ani->Play(std::to_string(Random::Range(1, 4)));
    }
    co_await WaitForSeconds{kPileSeconds};
    checkOutDone = true;
    if (pile) pile->SetActive(false);
}
