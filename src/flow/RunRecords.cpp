// The run against the records: the floating marks, today's and the
// all-time records.
#include "flow/RunRecords.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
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
#include "services/LoginManager.h"

namespace {
// A mark floats this far above its record's line.
constexpr float kMarkAboveLine = 2;
// Marks animate only once both the record and the run reach this.
constexpr int kMarkMinScore = 6;

// Called again on later landings, so an animator already running is left alone.
void EnableMark(Animator* ani) {
    if (ani && !ani->enabled()) ani->SetEnabled(true);
}
}  // namespace

void RunRecords::FloorReached(int floor) {
    GameDataBase* data = ctr_.data;
    GameView* view = ctr_.view;
    // A player whose best is still below 6 gets neither animated marks nor the firework, however
    // far this run goes.
    if (data->bestScore < kMarkMinScore || data->currentScore < kMarkMinScore || !view) return;
    if (floor >= data->bestScore) EnableMark(view->bestMarkAni);
    if (floor >= data->todayBestScore) EnableMark(view->todayBestMarkAni);
    if (floor >= data->todayLastScore) EnableMark(view->lastMarkAni);
    PlayerCtr* player = ctr_.player;
    // Reaching a record animates its mark, but the firework needs one floor more: with a best of
    // 20, floor 20 starts the mark and floor 21 the firework. The flag is set before anything
    // plays, so later floors do not repeat it while it stays set.
    if (floor > data->bestScore && player && !player->hasFireWork) {
        player->hasFireWork = true;
        if (view->fireWork) {
            view->fireWork->gameObject()->SetActive(true);
            view->fireWork->Play();
        }
        if (AudioManager* a = AudioManager::Instance()) a->OneShot2Sound(a->fireWork);
    }
}

// Expects the data and the view to be set; without a player or a current line it places nothing.
void RunRecords::CheckNewScoreMark() {
    GameDataBase* data = ctr_.data;
    GameView* view = ctr_.view;
    PlayerCtr* player = ctr_.player;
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
        // A record of 30 comes into range at score 21. Records already passed also qualify,
        // because the difference is then negative.
        if (!RunRules::MarkInRange(m.record, data->currentScore)) continue;
        GameObject* holder = m.label->gameObject()->parent();
        bool shown = m.label->gameObject()->activeSelf() && (!holder || holder->activeSelf());
        // A mark on display or already animating keeps its place and text; only a hidden, idle one
        // is set up.
        if (shown || m.ani->enabled()) continue;
        m.label->text = FillIn(m.caption.In(ctr_.CurrentIsCN()), {m.record});
        float y = line->transform().position().y + float(ctr_.lineGridDelta) * float(m.record - player->currentLineID) +
                  kMarkAboveLine;
        *m.pos = {0, y, 0};
        // The label's parent is moved when there is one, and both are switched on, since either
        // being off would hide the mark.
        GameObject* target = holder ? holder : m.label->gameObject();
        target->transform.SetPosition(*m.pos);
        target->SetActive(true);
        m.label->gameObject()->SetActive(true);
    }
}

// The last score is replaced even by a worse run, while today's best changes only on a strictly
// higher one. Each field is updated together with its stored value so the two agree.
void RunRecords::CheckBestToday() {
    GameDataBase* data = ctr_.data;
    data->todayLastScore = data->currentScore;
    GameControll::Store().SetInt(SaveKey::TodayLastScore, data->todayLastScore);
    if (data->todayBestScore < data->currentScore) {
        data->todayBestScore = data->currentScore;
        GameControll::Store().SetInt(SaveKey::TodayBestScore, data->todayBestScore);
    }
}

bool RunRecords::CheckBestScore() {
    GameDataBase* data = ctr_.data;
    // Equalling the best is not a new record: nothing is uploaded or stored.
    if (data->bestScore >= data->currentScore) return false;
    ctr_.st = Clock::Now();
    LoginManager::RankData rank;
    // The start comes from GetStartGameTime, which must have run when this run began. Fractions of
    // a second are dropped from both times.
    rank.start_time = int64_t(startTime);
    rank.end_time = int64_t(ctr_.st);
    rank.score = data->currentScore;
    // Without a login manager the upload is skipped, but the record is still stored below.
    if (LoginManager* login = LoginManager::Instance()) login->UpLoadRank(rank);
    data->bestScore = data->currentScore;
    GameControll::Store().SetInt(SaveKey::BestScore, data->bestScore);
    return true;
}

void RunRecords::GetStartGameTime() {
    ctr_.st = Clock::Now();
    // Kept apart from st, which later clock readings overwrite.
    startTime = ctr_.st;
}
