/*
 * Keeps a clock within the current state and writes the matching frame, scale and alpha to the
 * object. Update feeds scaled time to Step, which advances or wraps the clock and then calls
 * Apply; Start and Play apply the pose directly. States are looked up by name on each use, so with
 * duplicate names the first one added wins.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AnimatedPicture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"

namespace {
// Needs at least one key, sorted by time; outside their range the end values hold. Keys (0, 1) and
// (0.5, 2) at t = 0.25 give f = 0.5 and the value 1.5.
float Sample(const std::vector<AnimState::Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return Lerp(keys[i - 1].value, keys[i].value, f);
        }
    return keys.back().value;
}
}  // namespace

float AnimState::length() const {
    // The longest track decides: 8 frames at 10 fps last 0.8 s, but a last alpha key at 1.0 makes
    // the state 1.0 s long.
    float l = fps > 0 && !frames.empty() ? float(frames.size()) / fps : 0;
    if (!scaleKeys.empty()) l = std::max(l, scaleKeys.back().time);
    if (!alphaKeys.empty()) l = std::max(l, alphaKeys.back().time);
    return l;
}

// The returned reference points into states_, so adding another state may invalidate it.
AnimState& Animator::AddState(AnimState state) {
    states_.push_back(std::move(state));
    if (current_.empty()) current_ = states_.back().name;
    return states_.back();
}

AnimState* Animator::FindState(const std::string& name) {
    for (AnimState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// Replaying the current state restarts it. An unknown name leaves the running state and its time
// alone.
void Animator::Play(const std::string& name) {
    if (!FindState(name)) {
        Log::Error("Animator on '" + gameObject()->name + "': no state named '" + name + "'");
        return;
    }
    current_ = name;
    time_ = 0;
    Apply();
}

bool Animator::finished() const {
    for (const AnimState& s : states_)
        if (s.name == current_) return !s.loop && time_ >= s.length();
    return true;
}

int Animator::frameIndex() const {
    for (const AnimState& s : states_)
        if (s.name == current_) {
            if (s.frames.empty() || s.fps <= 0) return 0;
            int n = int(s.frames.size());
            // The small nudge keeps float rounding from showing the previous frame, as when time_
            // * fps comes to 2.99999 instead of 3.
            int i = int(std::floor(time_ * s.fps + 1e-4f));
            // With 8 frames, index 9 becomes 1 when looping and stays at 7 otherwise.
            return s.loop ? i % n : std::min(i, n - 1);
        }
    return 0;
}

void Animator::Start() { Apply(); }
void Animator::Update() { Step((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed); }

void Animator::Step(float dt) {
    AnimState* s = FindState(current_);
    if (!s) return;
    time_ += dt;
    float len = s->length();
    // The remainder is kept so loops don't drift: at length 0.8, a time of 0.85 becomes 0.05.
    if (s->loop && len > 0 && time_ >= len) time_ = std::fmod(time_, len);
    Apply();
}

void Animator::Apply() {
    AnimState* s = FindState(current_);
    if (!s) return;
    GameObject* g = gameObject();
    if (!s->frames.empty()) {
        SpritePtr f = s->frames[size_t(frameIndex())];
        if (auto* sr = g->GetComponent<SpriteRenderer>()) sr->sprite = f;
        else if (auto* pic = g->GetComponent<AnimatedPicture>()) pic->ShowFrame(f);
    }
    float t = std::min(time_, s->length());
    if (!s->scaleKeys.empty()) {
        // Captured once, before the first scaled pose; reading it again later would compound the
        // animation's own scaling.
        if (baseScale_ == 0) baseScale_ = g->transform.localScale.x != 0 ? std::fabs(g->transform.localScale.x) : 1;
        float k = Sample(s->scaleKeys, t) * baseScale_;
        // The sign of x survives, so a mirrored object stays mirrored: x = -2 with a key of 1.5
        // gives x = -3, y = 3.
        float sx = g->transform.localScale.x < 0 ? -k : k;
        g->transform.localScale = {sx, k, g->transform.localScale.z};
    }
    if (!s->alphaKeys.empty()) {
        float a = Sample(s->alphaKeys, t);
        if (auto* sr = g->GetComponent<SpriteRenderer>()) sr->color.a = a;
        else if (auto* pic = g->GetComponent<AnimatedPicture>()) pic->SetAlpha(a);
    }
}
