#pragma once
#include "field/enemies/EnemyCtr.h"

class GameObject;

// Follows the player up the floors: walks to the point under the player's
// take-off, crouches, leaps 6.8 up through the floor above as a trigger and
// lands there solid. Vanishes once the player is three floors ahead.
class EnemyFollow : public Cloneable<EnemyFollow, EnemyCtr> {
public:
    Vec3 lastPlayerPos;
    bool hasPlayerLastPos = false;
    SpritePtr jumpSpr, downSpr;
    std::vector<SpritePtr> wait;
    Collider2D* col = nullptr;
    GameObject* targetPos = nullptr;  // marker of the current target
    EnemyState tempsState = EnemyState::idle;
    float waitDelta = 0;

    // The leap: how fast it rises and how far past its floor it aims.
    static constexpr float kJumpSpeed = 11;
    static constexpr float kJumpHeight = 6.8f;

    void StartUp() override;
    void StateUpdate() override;
    void Update() override;
    void RemapRefs(RefRemap& map) override;
    static constexpr float kWalkSpeed = 1.5f;
    Vec3 TakeFloor(Line* l, Vec3 spawn) override { return StandOn(l, spawn, kWalkSpeed); }
    // It stops where it caught the player.
    void KilledPlayer() override { state = EnemyState::idle; }

    void FollowPlayer();
    bool CheckArraive() const;

private:
    void PlaySound(bool jumping);
};
