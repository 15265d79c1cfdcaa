// Records and gold: the floating record marks, today's and the all-time
// records, the gold owned and the results screen's count-up.
#include <string>

#include "engine/render/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/GameWords.h"
#include "flow/RunRules.h"
#include "engine/core/Clock.h"
#include "services/LoginManager.h"

namespace {
// A mark floats this far above its record's line.
constexpr float kMarkAboveLine = 2;
// The coin pile shows one coin per five coins counted.
constexpr int kCoinsPerPileCoin = 5;
constexpr double kPileSeconds = 1.3;
}  // namespace

void GameControll::CheckNewScoreMark() {
    struct Mark {
        int record;
        Text* label;
        Animator* ani;
        const Words& caption;
        Vec3* pos;
    };
    const Mark marks[] = {
        {data->todayBestScore, view->todayBestMark, view->todayBestMarkAni, words::kMarkToday, &todayPos},
        {data->todayLastScore, view->lastmark, view->lastMarkAni, words::kMarkLast, &todayLast},
        {data->bestScore, view->bestScoreMark, view->bestMarkAni, words::kMarkBest, &topBest},
    };
    Line* line = player ? player->currentLine.get() : nullptr;
    for (const Mark& m : marks) {
        if (!m.label || !m.ani || !line) continue;
        if (!RunRules::MarkInRange(m.record, data->currentScore)) continue;
        GameObject* holder = m.label->gameObject()->parent();
        bool shown = m.label->gameObject()->activeSelf() && (!holder || holder->activeSelf());
        if (shown || m.ani->enabled()) continue;
        m.label->text = FillIn(m.caption.In(CurrentIsCN()), {m.record});
        float y = line->transform().position().y + float(lineGridDelta) * float(m.record - player->currentLineID) +
                  kMarkAboveLine;
        *m.pos = {0, y, 0};
        GameObject* target = holder ? holder : m.label->gameObject();
        target->transform.SetPosition(*m.pos);
        target->SetActive(true);
        m.label->gameObject()->SetActive(true);
    }
}

void GameControll::CheckBestToday() {
    data->todayLastScore = data->currentScore;
    Store().SetInt(SaveKey::TodayLastScore, data->todayLastScore);
    if (data->todayBestScore < data->currentScore) {
        data->todayBestScore = data->currentScore;
        Store().SetInt(SaveKey::TodayBestScore, data->todayBestScore);
    }
}

bool GameControll::CheckBestScore() {
    if (data->bestScore >= data->currentScore) return false;
    st = Clock::Now();
    LoginManager::RankData rank;
    rank.start_time = int64_t(startTime);
    rank.end_time = int64_t(st);
    rank.score = data->currentScore;
    LoginManager::Instance()->UpLoadRank(rank);
    data->bestScore = data->currentScore;
    Store().SetInt(SaveKey::BestScore, data->bestScore);
    return true;
}

void GameControll::AddPlayerGold(int num) {
    data->playerHaveGoldCoin += num;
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
        playerhavecoinTemp += due - tempCoin;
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
