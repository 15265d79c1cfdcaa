// Input and jump: the press-drag-release slingshot, the aiming arrow and its
// dots, the overcharge, the linger timer. Contacts live in PlayerContacts.cpp,
// the frame choice in PlayerAnimation.cpp.
#include "field/PlayerCtr.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "field/FieldHost.h"
#include "field/enemies/EnemyBottomKill.h"
#include "field/Line.h"
#include "field/LineGroup.h"

namespace {
constexpr float kRadToDeg = 57.2957795f;
// Aims: the drag must point more than this far from the player's up.
constexpr float kAimAngle = 100;
// A pull closer than this to straight down jumps straight up.
constexpr float kStraightAngle = 178;
// A pull flatter than this jumps lower.
constexpr float kFlatAngle = 130;
constexpr float kFlatJumpY = 0.7f;
// Overcharge: starts after a second at full pull, full after 1.5 s.
constexpr float kOverchargeStart = 1, kOverchargeFull = 1.5f, kOverchargeGain = 0.6f;
// The shaking image shows this far beyond an ordinary full pull.
constexpr float kShakeMargin = 200;
// Dots: three below this force, then one per step.
constexpr float kDotForce = 932, kDotStep = 186.4f;

float UnsignedAngle(Vec2 a, Vec2 b) {
    float la = a.Length(), lb = b.Length();
    if (la < 1e-15f || lb < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN; the clamp prevents that.
    float c = Clamp(Vec2::Dot(a, b) / (la * lb), -1, 1);
    return std::acos(c) * kRadToDeg;
}

Vec2 ClampLength(Vec2 v, float max) {
    float l = v.Length();
    return l > max && l > 0 ? v * (max / l) : v;
}
}  // namespace

const char* PlayerStateName(PlayerState s) {
    switch (s) {
        case PlayerState::idle: return "idle";
        case PlayerState::jump: return "jump";
        case PlayerState::rdyToJump: return "rdyToJump";
        case PlayerState::dead: return "dead";
        case PlayerState::rush: return "rush";
    }
    return "?";
}

void PlayerCtr::Awake() {
    Physics2D::IgnoreLayerCollision(kLayer, kPassableLineLayer, true);
    playerCol = gameObject()->GetComponent<Collider2D>();
    rig = gameObject()->GetComponent<Rigidbody2D>();
}

bool PlayerCtr::Playing() const { return ctr && ctr->IsPlaying(); }
bool PlayerCtr::Over() const { return ctr && ctr->IsOver(); }

void PlayerCtr::Update() {
    PointerSample p;
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.up = Input::GetMouseButtonUp(0);
    p.pos = Input::mousePosition().xy();
    Step(Time::deltaTime(), p);
}

void PlayerCtr::Step(float dt, const PointerSample& p) {
    if (Over()) ctr->PlayerEnable();
    // Runs before the controls and even when the game is not playing, so the image follows the
    // state left by the previous frame or by contacts since.
    CalculateAni(dt, p);
    if (!Playing()) {
        isCtrForce = false;
        isJumping = false;
        return;
    }
    if (isRush) ctr->PlayerRush();
    Linger(dt);
    ctr->CameraMove(transform().position());
    // NOTE: the death sequence runs while the game still counts as playing;
    // a pull then would bring a dead player back to aiming and jumping.
    if (state == PlayerState::dead) return;
    // Release is read before hold: OnHold clears isCtrForce once the button is no longer held, and
    // OnClickUp needs it still set to make the jump.
    if (!isJumping) OnClickUp(p);
    OnClickDown(p);
    OnHold(dt, p);
}

void PlayerCtr::Linger(float dt) {
    if (!currentLine || !touchLine || !ctr) return;
    if (ctr->CurrentScore() <= deadScore) return;
    EnemyBottomKill* bottom = ctr->BottomKill();
    bool rising = bottom && bottom->needMoveUp;
    // The timer counts time on the landed floor; touching a line of another floor, or a bottom
    // enemy already rising, starts it again from 0.
    if (touchLine->id != currentLineID || rising) {
        stayTimeDetla = 0;
        return;
    }
    stayTimeDetla += dt;
    if (stayTimeDetla > kLingerSeconds) {
        stayTimeDetla = 0;
        if (bottom) bottom->needMoveUp = true;
    }
}

void PlayerCtr::OnClickDown(const PointerSample& p) {
    if (!p.down) return;
    isCtrForce = true;
    downPos = p.pos;
}

void PlayerCtr::OnHold(float dt, const PointerSample& p) {
    if (!isCtrForce || !p.held) {
        isCtrForce = false;
        return;
    }
    upPos = p.pos;
    // A pull level with or above the press point changes nothing, so the last aim and force stay
    // as they were.
    if (!(upPos.y < downPos.y)) return;
    if (arrowSprite) arrowSprite->SetActive(!isJumping);
    tempArrow = upPos - downPos;
    // 180 means straight down: a pull of (-30, -100) by an upright player gives about 163, which
    // passes the limit of 100.
    angel = UnsignedAngle(tempArrow, transform().up().xy());
    if (angel > kAimAngle) {
        arrow = tempArrow;
        if (arrowSprite) {
            // Up along -arrow; a mirrored parent mirrors the child's turn.
            float z = std::atan2(arrow.x, -arrow.y) * kRadToDeg;
            float parentSign = transform().localScale.x < 0 ? -1.f : 1.f;
            // A pull of (100, -100) gives z = 45, which points the arrow up and left, opposite the
            // drag; under a mirrored player -45 is set to show the same direction.
            arrowSprite->transform.SetLocalEulerZ(z * parentSign);
        }
        CauculateForce(dt);
    }
    maxArrowSprite = ArrowDotCount(jumpForce.Length());
    for (size_t i = 1; i < arrowList.size(); ++i) {
        // A force of 1000 gives floor(1000 / 186.4) = 5, so elements 1 to 5 are lit.
        bool on = int(i) < maxArrowSprite + 1 && angel > kAimAngle;
        if (arrowList[i]) arrowList[i]->gameObject()->SetActive(on);
    }
}

int PlayerCtr::ArrowDotCount(float forceLength) {
    if (forceLength < kDotForce) return 3;
    return int(std::floor(forceLength / kDotStep));
}

void PlayerCtr::CauculateForce(float dt) {
    jumpForce = arrow * -jumpSensitiviy;
    // tempV2 still holds the previous clamped force, so the charge grows only while the pull stays
    // full; easing off resets it to 0. The margin of 1 absorbs rounding in the clamp.
    if (tempV2.Length() >= maxNormalPower - 1) {
        if (fillPowerDelta > kOverchargeFull)
            fillPowerDelta = kOverchargeFull;
        else
            fillPowerDelta += dt;
    } else {
        fillPowerDelta = 0;
    }
    jumpForce = ClampLength(jumpForce, maxNormalPower);
    tempV2 = jumpForce;
    // In the air the pull is still measured, but the state must stay as it is and no overcharge is
    // applied.
    if (isJumping) return;
    state = PlayerState::rdyToJump;
    // The gain starts from nothing at 1 s, so the force does not leap: at 1.25 s it is 1 + 0.25 *
    // 0.6 = 1.15 times the full pull, at 1.5 s 1.3 times.
    if (fillPowerDelta >= kOverchargeStart) jumpForce += jumpForce * ((fillPowerDelta - 1) * kOverchargeGain);
    if (jumpForce.Length() > maxNormalPower + kShakeMargin && shake && spr) {
        // The frame is copied again on each pass, because CalculateAni keeps updating spr while it
        // is hidden.
        shake->sprite = spr->sprite;
        spr->SetEnabled(false);
        shake->gameObject()->SetActive(true);
    }
    jumpForce = ClampLength(jumpForce, maxPower);
}

bool PlayerCtr::isMouseInScreen(Vec2 pos) {
    return pos.x > 0 && pos.x < Screen::width() && pos.y > 0 && pos.y < Screen::height();
}

void PlayerCtr::OnClickUp(const PointerSample& p) {
    if (isJumping) return;
    // A pointer that leaves the screen counts as a release, so a drag over the edge jumps instead
    // of hanging.
    if (!p.up && isMouseInScreen(p.pos)) return;
    if (isCtrForce) {
        if (angel > kAimAngle) {
            // Facing is set before x may be zeroed, so a nearly straight pull still turns the
            // player.
            transform().localScale = {jumpForce.x >= 0 ? 1.f : -1.f, 1, transform().localScale.z};
            // At 120 degrees a force of (800, 460) becomes (800, 322); from 130 to 178 it is
            // unchanged.
            if (angel > kStraightAngle)
                jumpForce.x = 0;
            else if (angel < kFlatAngle)
                jumpForce.y *= kFlatJumpY;
            if (rig) {
                rig->SetVelocity({0, 0});
                if (upPos.y < downPos.y) rig->AddForce(jumpForce, ForceMode2D::Force);
            }
            RecordTakeOff();
            fillPowerDelta = 0;
            if (ctr) ctr->PlayFieldSound(FieldSound::jump, nullptr);
            state = PlayerState::jump;
        } else {
            state = PlayerState::idle;
        }
    }
    ReleaseForce();
}

void PlayerCtr::ReleaseForce() {
    if (spr) spr->SetEnabled(true);
    if (shake) shake->gameObject()->SetActive(false);
    jumpForce = {};
    upPos = {};
    downPos = {};
    if (arrowSprite) arrowSprite->SetActive(false);
    isCtrForce = false;
}

// Stores the player's x and z at take-off, with the line's height as y, in the floor being left
// and the next one up if it is built. Nothing is stored before the first landing, when currentLine
// is empty.
void PlayerCtr::RecordTakeOff() {
    Line* cur = currentLine.get();
    if (!cur) return;
    Vec3 me = transform().position();
    cur->jumpPos = {me.x, cur->transform().position().y, me.z};
    LineGroup* lines = ctr ? ctr->Lines() : nullptr;
    if (Line* next = lines ? lines->FloorLine(cur->id + 1) : nullptr) {
        next->jumpPos = {me.x, next->transform().position().y, me.z};
        if (Line* other = next->anotherLine.get()) other->jumpPos = next->jumpPos;
    }
    if (Line* other = cur->anotherLine.get()) other->jumpPos = cur->jumpPos;
}
