/*
 * Turns the force of a charging jump into the sag, slide and tilt of a rope half, and the player's
 * height into whether that half can be stood on. The physics step runs ropeNormalize and then,
 * while the player charges on this floor, watchPlayerInput; both pass the sag on through
 * updateEnds to rotateObject. The frame step works apart from this and only switches the object's
 * layer or destroys it. setUpEnds has to run once the object is placed, because it records the
 * rest position that the slide, sag and tilt are measured from.
 */
#include "field/Line.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "field/PlayerCtr.h"
#include "field/FieldHost.h"

namespace {
constexpr float kPi = 3.1415927f;
// Player heights relative to the line, world units.
constexpr float kGrabReach = 1.5f;    // the grab step runs while this close
constexpr float kSolidAbove = 1.15f;  // risen this far above: the line holds the player
constexpr float kRemoveAbove = 25;    // risen this far above: the line is gone
// Charge factor and sag.
constexpr float kForcePerPower = 350;
// At 0.2 units of sag per power, these limits keep the sag of a charged full floor between 0.1 and
// 0.9 units, and that of a half floor between 0.05 and 0.45.
constexpr float kMinPower = 0.5f, kMaxPower = 4.5f;
constexpr float kSagPerPower = 0.2f;
// Release spring.
constexpr float kSpring = 15, kDamping = 0.94f;
}  // namespace

void Line::Awake() { _sr = gameObject()->GetComponent<SpriteRenderer>(); }

void Line::Start() {
    // While no controller is found playing() is false, so the line neither takes a grab nor
    // updates its layer.
    if (GameObject* c = GameObject::FindWithTag("GameController")) _gc = c->GetComponent<FieldHost>();
    if (GameObject* p = GameObject::FindWithTag("Player")) player = p->GetComponent<PlayerCtr>();
}

void Line::RemapRefs(RefRemap& map) { map(anotherLine); }

void Line::setUpEnds(Vec3 endLeft, Vec3 endRight, int /*ropeAlign*/, int ropeID, bool isBranch) {
    _startPos = transform().position();
    id = ropeID;
    leftEndV3 = endLeft;
    rightEndV3 = endRight;
    _startY = endLeft.y;
    _isBranch = isBranch;
    initFullWidth();
}

void Line::initFullWidth() {
    if (!_sr) _sr = gameObject()->GetComponent<SpriteRenderer>();
    float w = _sr ? _sr->bounds().size.x : 0;
    // A missing renderer or an empty sprite counts as width 1, because the scales are divided by
    // this value.
    _sprite_width = w > 0 ? w : 1;
    setBaseScaleX();
}

void Line::setBaseScaleX() {
    transform().localScale = {(rightEndV3.x - leftEndV3.x) / _sprite_width, 1, 1};
    // The side comes from the sign of the anchor's x; an anchor at exactly 0 counts as right.
    ropeType = transform().position().x < 0 ? LEFT : RIGHT;
}

void Line::ResetLine(int index) {
    enemy = nullptr;
    SetSolid(false);
    id = index;
}

// Clearing _angle also stops the release spring, which ropeNormalize skips at exactly 0; the
// sideways return to the anchor still runs.
void Line::RestRot() {
    transform().localRotation = Quat::Identity();
    _angle = 0;
}

float Line::rads(Vec3 va, Vec3 vb) const { return std::atan2(vb.y - va.y, vb.x - va.x); }
float Line::degrees(Vec3 va, Vec3 vb) const { return rads(va, vb) * 180 / kPi; }
float Line::degreesToRads(float d) const { return d / 180 * kPi; }
float Line::radsToDegrees(float r) const { return r * 180 / kPi; }
float Line::distance(Vec3 va, Vec3 vb) const {
    float dx = vb.x - va.x, dy = vb.y - va.y;
    return std::sqrt(dx * dx + dy * dy);
}

float Line::clampRot(float cur) const {
    if (cur < minRot) cur = minRot;
    if (cur > maxRot) cur = maxRot;
    return cur;
}

bool Line::isSolid() const { return gameObject()->layer() == kSolidLayer; }

void Line::SetSolid(bool solid) { gameObject()->SetLayer(solid ? kSolidLayer : kPassableLayer); }

bool Line::playing() const { return _gc && _gc->IsPlaying(); }

void Line::FixedUpdate() {
    // The inner end drops with the sag, so the length is measured anew each step: ends 10.8 apart
    // with a sag of 0.4 give about 10.807. A half floor keeps the scale from setBaseScaleX.
    if (!_isBranch) transform().localScale = {distance(leftEndV3, rightEndV3) / _sprite_width + 0.02f, 2, 1};
    // Runs before the playing test, so a released rope goes on settling after play has stopped.
    ropeNormalize();
    if (!playing()) {
        _grabbed = false;
        return;
    }
    if (player && id == player->currentLineID &&
        std::fabs(_startY - player->transform().position().y) < kGrabReach)
        watchPlayerInput();
}

void Line::watchPlayerInput() {
    if (!player->isCtrForce) {
        _grabbed = false;
        return;
    }
    _grabbed = true;
    // A pull of 700 gives power 2 and so a stretch of -0.4, or -0.2 on a half floor.
    power = player->jumpForce.Length() / kForcePerPower;
    if (power > kMaxPower) power = kMaxPower;
    else if (power < kMinPower) power = kMinPower;

    _stretchDown = -kSagPerPower * power;
    if (_isBranch) _stretchDown *= 0.5f;
    if (_stretchDown > 0) _stretchDown = 0;

    _jointPos = _startPos;
    _jointPos.x = _isBranch ? 0 : player->transform().position().x;
    _jointPos.y = _startPos.y + _stretchDown;
    positionObject();
    updateEnds();
}

void Line::positionObject() {
    Vec3 p = transform().position();
    // Covers nine tenths of the way in one step: with the anchor at -5.4 and the player at x 1 the
    // target is -4.4, and the first step from rest lands on -4.5. A half floor has joint x 0, so
    // its target is its own anchor.
    p.x = 0.1f * p.x + 0.9f * (_startPos.x + _jointPos.x);
    transform().SetPosition(p);
}

void Line::updateEnds() {
    if (ropeType == LEFT) rightEndV3 = {rightEndV3.x, _jointPos.y, rightEndV3.z};
    else if (ropeType == RIGHT) leftEndV3 = {leftEndV3.x, _jointPos.y, leftEndV3.z};
    else return;
    rotateObject();
}

void Line::rotateObject() {
    Vec3 anchor{_startPos.x, _startPos.y, 0};
    // Both cases measure from left to right, so one sag tilts the halves in opposite directions: a
    // drop of 0.4 over 10.8 gives about -2.1 degrees on the left half and +2.1 on the right.
    float a = ropeType == LEFT ? degrees(anchor, rightEndV3) : degrees(leftEndV3, anchor);
    _angle = clampRot(a);
    // Only z is replaced: the tilt comes out close to _angle once normalised.
    Quat q = transform().localRotation;
    q.z = _angle * 0.5f / 180 * kPi;
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    transform().localRotation = {q.x / n, q.y / n, q.z / n, q.w / n};
}

void Line::ropeNormalize() {
    Vec3 p = transform().position();
    if (p.x != _startPos.x) {
        p.x = 0.95f * p.x + 0.05f * _startPos.x;
        transform().SetPosition(p);
    }
    // A line that never sagged stays at rest and costs nothing.
    if (_angle == 0) return;
    // While held, the stretch is set by watchPlayerInput; zeroing the speed here lets the spring
    // start from rest at the last sag.
    if (_grabbed) {
        _stretchVel = 0;
        return;
    }
    // With a stretch of -0.4 and a step of 0.02 s the speed becomes 6 and the stretch (-0.4 +
    // 0.12) * 0.94, about -0.26. Speed gain and damping apply per step, so another fixed step
    // length changes the wobble.
    _stretchVel -= kSpring * _stretchDown;
    _stretchDown = (_stretchDown + _stretchVel * Time::fixedDeltaTime()) * kDamping;
    // The joint accumulates the stretch rather than being rebuilt from rest.
    _jointPos.y += _stretchDown;
    updateEnds();
}

void Line::Update() {
    if (playing() && player) UpdateSolidity();
}

void Line::UpdateSolidity() {
    Vec3 pp = player->transform().position();
    float y = transform().position().y;
    // Between the line and 1.15 above it the layer stays as it was: a full line at y 10 turns
    // solid above 11.15 and is let go below 10. The test on currentLineID comes last so that it
    // overrides a solid layer set here in the same frame.
    if (pp.y > y + kSolidAbove) {
        if (!_isBranch || player->isRush) {
            if (!isSolid()) SetSolid(true);
        } else if ((ropeType == RIGHT && pp.x > 0) || (ropeType == LEFT && pp.x < 0)) {
            // A half floor holds the player only on its own side.
            SetSolid(true);
        }
        // The floor's entry stays in LineGroup's lineDic, so a lookup there has to expect a null
        // line.
        if (pp.y > y + kRemoveAbove) GameObject::Destroy(gameObject());
    } else if (pp.y < y && isSolid()) {
        SetSolid(false);
    }
    // Floors more than two below the player's never hold it again.
    if (player->currentLineID > id + 2 && isSolid()) SetSolid(false);
}
