#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class Rigidbody2D;
class Collider2D;
class SpriteRenderer;
class AudioSource;
class PlayerCtr;
class Line;
class FieldHost;
struct Collision2D;

// Kinds of enemy. Ghost is the seventh spawnable kind (pool entry 6); it
// comes after the two scene-only kinds so their numbers stay fixed.
enum class EnemyType : int {
    Standup = 0,
    Partrol = 1,
    BigStandUp = 2,
    RushOut = 3,
    FlyPartrol = 4,
    Follow = 5,
    BottomKill = 6,
    TopKill = 7,
    Ghost = 8,
};

// Only the following enemy uses jump and wait.
enum class EnemyState : int { idle = 0, fol = 1, jump = 2, wait = 3 };

// Collision layers of the enemy templates: the follower sits alone on 9 so
// it can pass through the others (10) and through its own kind.
constexpr int kFollowEnemyLayer = 9;
constexpr int kEnemyLayer = 10;

// Shared base of every enemy: facing, frame animation, walking, turning at
// walls and other enemies, standing on a rope line, noticing the player and
// removal far below. Each kind adds its per-frame routine and its own rules
// (speed, place on the floor, reactions) in a subclass, through the hooks
// below.
class EnemyCtr : public Component {
public:
    EnemyState state = EnemyState::idle;
    int leftOrRight = -1;
    float moveSpd = 0;
    Rigidbody2D* rig = nullptr;
    PlayerCtr* player = nullptr;
    Ref<Line> currentLine;
    EnemyType enemyType = EnemyType::Standup;
    bool forwardToPlayer = false;
    Vec2 forward{1, 0};
    bool needWait = false;
    std::vector<SpritePtr> idle, moveList;
    float scaleX = 1, scaleY = 1;
    SpriteRenderer* spr = nullptr;
    AudioSource* enemySound = nullptr;
    Collider2D* enemyCol = nullptr;
    Collider2D* currentLineCol = nullptr;
    int aniIndex = 0;
    float aniDelta = 0;
    EnemyState tempState = EnemyState::idle;

    void Start() override { StartUp(); }
    void OnCollisionEnter2D(const Collision2D& c) override;
    void RemapRefs(RefRemap& map) override;

    // Virtual operations, in slot order.
    virtual void StartUp();
    virtual void StateUpdate();
    virtual void CosOfPlayerChangeForward();
    virtual void ChangeForwardSprite();
    virtual void WhenToDestory();
    virtual void HitWallOrEnemy() {}
    // Its contact has just ended the player's life.
    virtual void KilledPlayer() {}
    // It has turned back at a wall.
    virtual void TurnedAtWall() {}
    // The player stands level with it on its floor (before it turns to them).
    virtual void PlayerArrived() {}
    // It has turned towards the player: the kind's chasing speed.
    virtual void NoticedPlayer() {}
    // It has come to rest on line l, whose collider is currentLineCol.
    virtual void StoodOn(Line* /*l*/) {}
    // Whether it walks by moving its transform rather than its body.
    virtual bool WalksByTransform() const { return !rig; }

    // Takes its place on floor l spawned at spawn: the kind's walking speed,
    // its height (the rusher a little lower, the flyer above the rope) and
    // the floor's enemy slot (the flyer has its own). Returns where it stands.
    // This base only joins the floor.
    virtual Vec3 TakeFloor(Line* l, Vec3 spawn);

    void OnMove();
    void ChangeAniSpr(const std::vector<SpritePtr>& frames, float delta);

    // The player's height, vertical speed and the effects switch, read
    // through one place so a missing player or controller reads as calm.
    float PlayerY() const;
    float PlayerVelocityY() const;
    bool EffectsOn() const;
    // The controller, as the player knows it; nullptr without one.
    FieldHost* Host() const;
    // The bottom and top killers end a life by touch, as triggers.
    bool IsHazard() const { return enemyType == EnemyType::BottomKill || enemyType == EnemyType::TopKill; }

protected:
    bool PlayerOnMyLine() const;
    // Stands on l at the spawn point, walking at speed, in the floor's enemy slot.
    Vec3 StandOn(Line* l, Vec3 at, float speed);
};
