/*
 * Simulate, run from Update with the frame's time, ages and moves the particles, removes expired
 * ones, then emits new ones. Play starts a cycle and Stop ends emission, but the system keeps
 * playing until the last particle has died. Emit draws angles and speeds from a private random
 * stream, so the same seed and the same sequence of steps repeat the effect.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/gfx/GfxDevice.h"
#include "engine/core/Time.h"

void ParticleSystem::Awake() {
    // The added 1 gives seed 0 a nonzero state; xorshift can never leave zero.
    rng_ = seed * 0x9E3779B97F4A7C15ull + 1;
    if (playOnAwake) Play();
}

float ParticleSystem::Rand01() {
    // xorshift64*: a private stream so effects never consume the game's draws.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return float((rng_ * 2685821657736338717ull) >> 40) / float(1 << 24);
}

void ParticleSystem::Play() {
    // Covers a Play that comes before Awake has seeded the state. A later Play carries on the
    // stream and keeps live particles.
    if (rng_ == 0) rng_ = seed * 0x9E3779B97F4A7C15ull + 1;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int n) {
    Vec2 origin = transform().position().xy();
    // At maxParticles the rest of the request is dropped, not queued.
    for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
        // Angles are in degrees: direction 90 with spread 30 gives 75 to 105.
        float ang = (direction + (Rand01() - 0.5f) * spread) * 3.14159265f / 180.0f;
        float sp = startSpeed * (1 + (Rand01() * 2 - 1) * speedVariation);
        particles_.push_back({origin, {std::cos(ang) * sp, std::sin(ang) * sp}, 0, startLifetime});
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos += p.vel * dt;
    }
    // Expired particles go before emission, so their places count as free under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (emitting_) {
        cycleTime_ += dt;
        emitDebt_ += emissionRate * dt;
        // Whole particles are emitted and the fraction is carried over: rate 50 over 0.03 s owes
        // 1.5, so one appears and 0.5 waits.
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        Emit(n);
        if (cycleTime_ >= duration) {
            if (loop) {
                // Subtracting keeps the overshoot, so the loop period does not drift with the
                // frame time.
                cycleTime_ -= duration;
                if (burstCount > 0) Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
    Vec3 c = transform().position();
    if (particles_.empty()) return {c, {}};
    Vec2 lo = particles_[0].pos, hi = lo;
    for (const Particle& p : particles_) {
        lo = {std::min(lo.x, p.pos.x), std::min(lo.y, p.pos.y)};
        hi = {std::max(hi.x, p.pos.x), std::max(hi.y, p.pos.y)};
    }
    // Positions are centres, so adding startSize to the extent leaves half of it on each side.
    return {{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, c.z}, {hi.x - lo.x + startSize, hi.y - lo.y + startSize, 0}};
}

void ParticleSystem::Draw(GfxDevice& dev, const Camera& cam) {
    const Sprite& s = sprite ? *sprite : dev.DotSprite();
    Affine2 toScreen = cam.WorldToScreenAffine();
    for (const Particle& p : particles_) {
        float f = p.life > 0 ? p.age / p.life : 1;
        float size = Lerp(startSize, endSize, f);
        // Scaling applies first, then the move; the half-size shift puts the middle of a unit
        // square on the particle.
        Affine2 m = toScreen * Affine2::Translate(p.pos - Vec2{size * 0.5f, size * 0.5f}) * Affine2::Scale({size, size});
        dev.DrawSprite(s, m, Color::Lerp(startColor, endColor, f), false, false, GfxBlend::Alpha);
    }
}
