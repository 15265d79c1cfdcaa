#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/App.h"
#include "services/GameServices.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Time.h"
#include "field/enemies/EnemyCtr.h"
#include "field/LineGroup.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"
#include "flow/GameControll.h"
#include "flow/GameDataBase.h"
#include "flow/GameView.h"
#include "flow/states/StartScreen.h"

namespace {
// Rise this far above the target line before coming down on it.
constexpr float kClearance = 2.2f;
// Landing spots stay this far inside the walls, and this far from enemies.
constexpr float kWallMargin = 1.2f, kEnemyClear = 2.0f;
constexpr float kBigReach = 0.5f, kRushReach = 3.0f;
// Enemies this high above a line stand or fly on it; a jump lands in about this time.
constexpr float kLandBand = 3.5f, kLandTime = 1.2f;
// The body's centre above the line when it stands there, without a box.
constexpr float kDefaultStandHeight = 0.5f;
// Samples of the flight path; heights within this count as touching an enemy;
// seconds the landing spot must stay clear of walkers.
constexpr int kPathSamples = 24;
constexpr float kTouchHeight = 1.3f, kStandAfter = 0.6f;
// The half of a half floor that reaches the screen edge.
constexpr float kHalfFloorX = 2.6f;
// Horizontal speed stays below this share of the vertical speed, so the pull
// keeps steeper than the flat-pull band that loses height.
constexpr float kMaxSideRatio = 0.7f;
constexpr float kResultsWait = 3.5f;
// An enemy this close on the player's own floor: jump at once.
constexpr float kDangerNear = 3.5f;
constexpr float kWorldHalfWidth = 5.4f;
// How far the body's centre stands above a line: the box's bottom is its feet.
float StandHeight(const PlayerCtr& p) {
    auto* box = dynamic_cast<const BoxCollider2D*>(p.playerCol);
    return box ? box->size().y * 0.5f - box->offset().y : kDefaultStandHeight;
}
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
    App* app = ctr && ctr->services ? &ctr->services->app() : nullptr;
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

float AutoPlayer::ChooseTarget(Line* next, float& x) const {
    Vec3 me = ctr->player->transform().position();
    float lineY = next->transform().position().y;
    float lo = -kWorldHalfWidth + kWallMargin, hi = kWorldHalfWidth - kWallMargin;
    if (!next->anotherLine) {
        // A half floor holds the player only on its own side.
        bool left = next->transform().position().x < 0;
        lo = left ? lo : kHalfFloorX - 1.5f;
        hi = left ? -kHalfFloorX + 1.5f : hi;
    }
    // Every enemy between the two floors and just above the next one, with
    // its walking speed, against the body's path sampled over the flight.
    struct Threat {
        Vec2 at;
        float vx;
        float reach;  // beyond its centre: big bodies and dashes reach further
    };
    std::vector<Threat> threats;
    for (const Ref<EnemyCtr>& ref : ctr->enemyList) {
        EnemyCtr* e = ref.get();
        if (!e || !e->gameObject()->activeInHierarchy()) continue;
        Vec3 at = e->transform().position();
        if (at.y < me.y - 0.5f || at.y > lineY + kLandBand) continue;
        float vx = e->state == EnemyState::fol ? float(e->leftOrRight) * e->moveSpd : 0;
        float reach = e->enemyType == EnemyType::BigStandUp ? kBigReach : 0;
        // A rusher dashes along its floor once it sees the player: keep well away.
        if (e->enemyType == EnemyType::RushOut) {
            vx = 0;
            reach = kRushReach;
        }
        threats.push_back({at.xy(), vx, reach});
    }
    PlayerCtr* p = ctr->player;
    float gravity = -Physics2D::gravity().y * (p->rig ? p->rig->gravityScale() : 1);
    float mass = p->rig ? p->rig->mass() : 1;
    float stand = StandHeight(*p);
    auto clearance = [&](float cand) {
        Vec2 v = JumpForceTo(me, cand, lineY, gravity, mass, stand) * (Time::fixedDeltaTime() / mass);
        float drop = lineY + stand - me.y;
        float tLand = (v.y + std::sqrt(std::max(v.y * v.y - 2 * gravity * drop, 0.f))) / gravity;
        float d = 100;
        for (int i = 0; i <= kPathSamples; ++i) {
            float t = tLand * float(i) / kPathSamples;
            Vec2 body{me.x + v.x * t, me.y + v.y * t - 0.5f * gravity * t * t};
            for (const Threat& th : threats) {
                // The landing spot must stay clear a while after touching down.
                float ahead = i == kPathSamples ? kStandAfter : 0;
                float ex = th.at.x + th.vx * (t + ahead);
                if (std::fabs(body.y - th.at.y) < kTouchHeight) d = std::min(d, std::fabs(body.x - ex) - th.reach);
                if (ahead > 0) d = std::min(d, std::fabs(body.x - th.at.x - th.vx * t) - th.reach);
            }
        }
        return d;
    };
    // Candidates every half unit; the clearest wins, ties go to the one
    // nearest straight above.
    float bestX = std::clamp(me.x, lo, hi), bestScore = -1;
    for (float cand = lo; cand <= hi + 1e-3f; cand += 0.5f) {
        float score = std::min(clearance(cand), kEnemyClear * 2) - 0.05f * std::fabs(cand - me.x);
        if (score > bestScore) {
            bestScore = score;
            bestX = cand;
        }
    }
    x = bestX;
    return clearance(bestX);
}

bool AutoPlayer::EnemyNear() const {
    Vec3 me = ctr->player->transform().position();
    for (const Ref<EnemyCtr>& ref : ctr->enemyList) {
        EnemyCtr* e = ref.get();
        if (!e || !e->gameObject()->activeInHierarchy()) continue;
        Vec3 at = e->transform().position();
        if (std::fabs(at.y - me.y) < 1.5f && std::fabs(at.x - me.x) < kDangerNear) return true;
    }
    return false;
}

void AutoPlayer::PlayStep(float dt) {
    PlayerCtr* p = ctr->player;
    if (!p || !p->gameObject()->activeInHierarchy()) return;
    if (p->state == PlayerState::dead) {
        if (phase_ != Phase::Wait) Input::FeedPointerUp();
        phase_ = Phase::Wait;
        return;
    }
    switch (phase_) {
        case Phase::Wait: {
            bool onFloor = p->state == PlayerState::idle && !p->isJumping && !p->isRush && p->rig;
            bool standing = onFloor && p->rig->velocity().Length() < 0.05f;
            settle_ = standing ? settle_ + dt : 0;
            // An enemy close by: leave at once, even off a still-swinging rope.
            bool hurry = onFloor && EnemyNear();
            if (settle_ < kSettle && !hurry) return;
            LineGroup* lines = ctr->lineGroupCtr;
            Line* next = lines ? lines->FloorLine(p->currentLineID + 1) : nullptr;
            if (!next) return;
            float x = 0;
            float clear = ChooseTarget(next, x);
            // A blocked floor may be jumped over with an overcharged pull.
            if (clear < kEnemyClear)
                if (Line* over = lines->FloorLine(p->currentLineID + 2)) {
                    float x2 = 0, clear2 = ChooseTarget(over, x2);
                    if (clear2 > clear) {
                        next = over;
                        x = x2;
                        clear = clear2;
                    }
                }
            if (clear < kEnemyClear && waited_ < kMaxEnemyWait && !hurry) {
                waited_ += dt;
                return;
            }
            waited_ = 0;
            float gravity = -Physics2D::gravity().y * p->rig->gravityScale();
            Vec2 force = JumpForceTo(p->transform().position(), x, next->transform().position().y, gravity,
                                     p->rig->mass(), StandHeight(*p));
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
