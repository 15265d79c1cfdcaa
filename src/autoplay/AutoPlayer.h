#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameControll;
class GameObject;
class Line;

// Plays the game through the same pointer a person uses: taps into the menu
// and starts a run, aims each jump at the next floor from the state the game
// already has, keeps clear of enemies standing where it would land, revives
// with gold when offered and restarts from the results. Fed input reaches the
// game at the start of the next frame, exactly like a platform event.
class AutoPlayer : public Component {
public:
    // The command-line switch that turns it on.
    static constexpr const char* kSwitch = "--autoplay";

    GameControll* ctr = nullptr;  // scene

    // Pointer pixels where each pull starts (clear of the HUD buttons).
    static constexpr float kPressX = 540, kPressY = 1150;
    // Settling time on a floor before the next pull, and the longest wait for
    // an enemy to move away (the bottom enemy wakes after 4 s).
    static constexpr float kSettle = 0.35f, kMaxEnemyWait = 2.5f;
    // Seconds between taps on screens, so each tap's change can show.
    static constexpr float kTapGap = 0.6f;

    void Update() override;

    // The force that carries a body standing at from onto a floor whose line
    // is at (targetX, lineY): rises above the line with margin, comes down on it.
    static Vec2 JumpForceTo(Vec3 from, float targetX, float lineY, float gravity, float mass, float standHeight);

private:
    enum class Phase { Wait, Press, Pull, Hold, Release };
    void PlayStep(float dt);
    void ScreensStep(float dt);
    bool Tap(GameObject* target);
    // Where to land on a floor, and how far the flight keeps from every
    // enemy on the way (world units).
    float ChooseTarget(Line* floor, float& x) const;
    // An enemy close by on the player's own floor.
    bool EnemyNear() const;

    Phase phase_ = Phase::Wait;
    float timer_ = 0;
    float settle_ = 0;
    float waited_ = 0;
    float holdFor_ = 0;
    Vec2 pullTo_;
    bool tapUpPending_ = false;
    float tapGap_ = 0;
    float resultsTime_ = 0;
};
