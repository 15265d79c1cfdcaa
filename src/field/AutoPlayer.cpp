#include "field/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "field/EnemyCtr.h"
#include "field/FieldHooks.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/StartScreen.h"

namespace {
// Rise this far above the target line before coming down on it.
constexpr float kClearance = 2.2f;
// Landing spots stay this far inside the walls, and this far from enemies.
constexpr float kWallMargin = 1.2f, kEnemyClear = 1.8f;
// The half of a half floor that reaches the screen edge.
constexpr float kHalfFloorX = 2.6f;
// Horizontal speed stays below this share of the vertical speed, so the pull
// keeps steeper than the flat-pull band that loses height.
constexpr float kMaxSideRatio = 0.7f;
constexpr float kResultsWait = 3.5f;
constexpr float kWorldHalfWidth = 5.4f;
}  // namespace

Vec2 AutoPlayer::JumpForceTo(Vec3 from, float targetX, float lineY, float gravity, float mass, float standHeight) {
    float g = std::max(gravity, 0.01f);
    float rise = std::max(lineY + kClearance - from.y, 0.5f);
    float vy = std::sqrt(2 * g * rise);
    // Time until the body comes back down to standing height on the line.
    float drop = lineY + standHeight - from.y;
    float disc = std::max(vy * vy - 2 * g * drop, 0.f);
    float t = (vy + std::sqrt(disc)) / g;
    float vx = std::clamp((targetX - from.x) / t, -vy * kMaxSideRatio, vy * kMaxSideRatio);
    return Vec2{vx, vy} * (mass / Time::fixedDeltaTime());
}

bool AutoPlayer::Tap(GameObject* target) {
    App* app = App::Current();
    if (!target || !target->activeInHierarchy() || !app || !app->uiCenter || tapGap_ > 0) return false;
    Vec2 at;
    if (!app->uiCenter(target, at)) return false;
    Input::FeedPointerDown(at);
    tapUpPending_ = true;
    tapGap_ = kTapGap;
    return true;
}

void AutoPlayer::Update() {
    if (!ctr || !ctr->view) return;
    float dt = Time::unscaledDeltaTime();
    if (tapUpPending_) {
        Input::FeedPointerUp();
        tapUpPending_ = false;
        return;
    }
    tapGap_ = std::max(0.f, tapGap_ - dt);
    if (ctr->gameState == GameStateEnum::PLAY) {
        resultsTime_ = 0;
        PlayStep(Time::deltaTime());
    } else {
        if (phase_ != Phase::Wait) Input::FeedPointerUp();
        phase_ = Phase::Wait;
        ScreensStep(dt);
    }
}

void AutoPlayer::ScreensStep(float dt) {
    GameView* view = ctr->view;
    switch (ctr->gameState) {
        case GameStateEnum::screen:
            if (ctr->screenState && ctr->screenState->enterBtn) Tap(ctr->screenState->enterBtn->gameObject());
            break;
        case GameStateEnum::MENU:
            if (view->playBtn) Tap(view->playBtn->gameObject());
            break;
        case GameStateEnum::ad:
            if (view->pauseToPlay) Tap(view->pauseToPlay->gameObject());
            break;
        case GameStateEnum::OVER:
            if (view->deadAdPanel && view->deadAdPanel->activeInHierarchy()) {
                Tap(view->watchRewardAds->gameObject());
                break;
            }
            resultsTime_ += dt;
            if (resultsTime_ > kResultsWait && view->restartBtn) Tap(view->restartBtn->gameObject());
            break;
        default:
            break;
    }
}

bool AutoPlayer::ChooseTarget(Line* next, float& x) const {
    Vec3 me = ctr->player->transform().position();
    float lo = -kWorldHalfWidth + kWallMargin, hi = kWorldHalfWidth - kWallMargin;
    if (!next->anotherLine) {
        // A half floor holds the player only on its own side.
        float side = next->transform().position().x < 0 ? -1.f : 1.f;
        lo = side < 0 ? lo : kHalfFloorX - 1.5f;
        hi = side < 0 ? -kHalfFloorX + 1.5f : hi;
    }
    std::vector<float> enemiesX;
    auto note = [&](Line* l) {
        if (!l) return;
        if (EnemyCtr* e = l->enemy.get()) enemiesX.push_back(e->transform().position().x);
        if (EnemyCtr* e = l->flyEnemy.get()) enemiesX.push_back(e->transform().position().x);
    };
    note(next);
    note(next->anotherLine.get());
    // Candidates from straight above outwards; the first clear one wins.
    float best = std::clamp(me.x * 0.5f, lo, hi);
    for (int k = 0; k <= 12; ++k) {
        float offset = float((k + 1) / 2) * 0.5f * (k % 2 ? 1.f : -1.f);
        float cand = std::clamp(best + offset, lo, hi);
        bool clear = std::all_of(enemiesX.begin(), enemiesX.end(),
                                 [&](float ex) { return std::fabs(ex - cand) > kEnemyClear; });
        if (clear) {
            x = cand;
            return true;
        }
    }
    x = best;
    return false;
}

void AutoPlayer::PlayStep(float dt) {
    PlayerCtr* p = ctr->player;
    if (!p || !p->gameObject()->activeInHierarchy()) return;
    switch (phase_) {
        case Phase::Wait: {
            bool standing = p->state == PlayerState::idle && !p->isJumping && !p->isRush && p->rig &&
                            p->rig->velocity().Length() < 0.05f;
            settle_ = standing ? settle_ + dt : 0;
            if (settle_ < kSettle) return;
            Line* next = field::FloorLine(*ctr, p->currentLineID + 1);
            if (!next) return;
            float x = 0;
            if (!ChooseTarget(next, x) && waited_ < kMaxEnemyWait) {
                waited_ += dt;
                return;
            }
            waited_ = 0;
            float gravity = -Physics2D::gravity().y * p->rig->gravityScale();
            Vec2 force = JumpForceTo(p->transform().position(), x, next->transform().position().y, gravity,
                                     p->rig->mass(), PlayerCtr::kStandHeight * 0.5f);
            float len = force.Length();
            holdFor_ = 0;
            if (len > p->maxNormalPower) {
                // Overcharge: the force grows 60 % per second held past one second.
                float factor = std::min(len / p->maxNormalPower, p->maxPower / p->maxNormalPower);
                holdFor_ = 1.05f + (factor - 1) / 0.6f;
                force = force * (p->maxNormalPower / len);
            }
            float sens = std::max(p->jumpSensitiviy, 1e-3f);
            // The drag points away from the jump; one more pixel keeps a full
            // pull at full strength.
            Vec2 drag = force * (-1.f / sens);
            if (holdFor_ > 0) drag = drag * 1.02f;
            pullTo_ = Vec2{kPressX, kPressY} + drag;
            Input::FeedPointerDown({kPressX, kPressY});
            phase_ = Phase::Press;
            timer_ = 0;
            return;
        }
        case Phase::Press:
            Input::FeedPointerMove(Vec2{kPressX, kPressY} + (pullTo_ - Vec2{kPressX, kPressY}) * 0.5f);
            phase_ = Phase::Pull;
            return;
        case Phase::Pull:
            Input::FeedPointerMove(pullTo_);
            phase_ = Phase::Hold;
            timer_ = 0;
            return;
        case Phase::Hold:
            timer_ += dt;
            // Keep the pointer moving by nothing: the charge runs on held frames.
            if (timer_ < holdFor_ + 2 * dt) return;
            Input::FeedPointerUp(pullTo_);
            phase_ = Phase::Release;
            return;
        case Phase::Release:
            settle_ = 0;
            phase_ = Phase::Wait;
            return;
    }
}
