#pragma once
#include "field/enemies/EnemyCtr.h"

// The killer zone below the player. It waits hidden 10 below the player's
// floor; once the player lingers (needMoveUp) it rises at moveSpd, and gives
// up when the player is more than 15 above it.
class EnemyBottomKill : public Cloneable<EnemyBottomKill, EnemyCtr> {
public:
    Vec3 newPos{0, 1, 0};  // rising direction
    Vec3 startPos;
    bool needMoveUp = false;
    Vec3 rdyPos;
    SpriteRenderer* render = nullptr;

    static constexpr float kWaitBelow = 10;
    static constexpr float kGiveUpBelow = 15;

    void StartUp() override;
    void Update() override;
    void RemapRefs(RefRemap& map) override;

private:
    // Its image is the band and its animated parts; they show together.
    void ShowImage(bool on);
    std::vector<SpriteRenderer*> parts_;
};
