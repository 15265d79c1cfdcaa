#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

// A simple emitter: particles leave the object's position in a cone, fall
// with gravity, fade from startColor to endColor and shrink to endSize over
// their life. Runs on game time (stands still at time scale 0).
class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    SpritePtr sprite;             // nullptr: soft round dot
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1;           // seconds of emission per cycle
    float emissionRate = 20;      // particles a second while emitting
    int burstCount = 0;           // particles at the start of each cycle
    float startLifetime = 1;
    float startSpeed = 3;         // world units a second
    float speedVariation = 0.5f;  // fraction of startSpeed, random either side
    float direction = 90;         // degrees; 90 is up
    float spread = 360;           // cone angle in degrees
    float startSize = 0.2f, endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float gravity = 0;            // world units per second squared, downwards
    int maxParticles = 500;
    uint64_t seed = 1;            // own random stream: runs repeat exactly

    void Play();
    void Stop(bool clear = false);  // stops emitting; living particles finish unless clear
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    size_t particleCount() const { return particles_.size(); }

    void Awake() override;
    void Update() override;
    // Advances the simulation by dt seconds (Update calls it with game time).
    void Simulate(float dt);
    Bounds bounds() const override;
    void Draw(GfxDevice&, const Camera&) override;

private:
    struct Particle {
        Vec2 pos, vel;
        float age, life;
    };
    void Emit(int n);
    float Rand01();
    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0, emitDebt_ = 0;
    uint64_t rng_ = 0;
};
