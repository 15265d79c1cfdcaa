#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class SpriteRenderer;
class FieldHost;
class PlayerCtr;
class EnemyCtr;

// One half of a floor's rope, anchored at a screen edge. While the player
// charges a jump on it the rope sags under the charge and slides so the two
// halves meet under the player; after release it wobbles back as a damped
// spring. Each frame it decides whether the player collides with it (layer 0)
// or passes through it (layer 2), and it removes itself far below the player.
class Line : public Cloneable<Line> {
public:
    static constexpr int kSolidLayer = 0;
    static constexpr int kPassableLayer = 2;

    PlayerCtr* player = nullptr;
    Ref<EnemyCtr> enemy;
    Ref<Line> anotherLine;
    Vec3 jumpPos;
    Ref<EnemyCtr> flyEnemy;
    float power = 0;
    float maxRot = 80, minRot = -80;
    int ropeType = 0;
    int LEFT = 0, RIGHT = 1;
    Vec3 leftEndV3, rightEndV3;
    int id = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // Called once by the floor builder right after placing the line at its anchor.
    void setUpEnds(Vec3 endLeft, Vec3 endRight, int ropeAlign, int ropeID, bool isBranch);
    void ResetLine(int index);
    void RestRot();

    float rads(Vec3 va, Vec3 vb) const;
    float degrees(Vec3 va, Vec3 vb) const;
    float degreesToRads(float d) const;
    float radsToDegrees(float r) const;
    float distance(Vec3 va, Vec3 vb) const;

    bool isBranch() const { return _isBranch; }
    bool isSolid() const;
    Vec3 startPos() const { return _startPos; }
    float startY() const { return _startY; }
    Vec3 jointPos() const { return _jointPos; }
    float angle() const { return _angle; }
    float stretchDown() const { return _stretchDown; }
    bool grabbed() const { return _grabbed; }

    void RemapRefs(RefRemap& map) override;

private:
    void initFullWidth();
    void setBaseScaleX();
    void watchPlayerInput();
    void positionObject();
    void updateEnds();
    void rotateObject();
    void ropeNormalize();
    void UpdateSolidity();
    float clampRot(float cur) const;
    void SetSolid(bool solid);
    bool playing() const;

    bool _isBranch = false;
    SpriteRenderer* _sr = nullptr;
    float _sprite_width = 1;
    Vec3 _startPos;
    float _startY = 0;
    FieldHost* _gc = nullptr;
    Vec3 _jointPos;
    float _angle = 0;
    float _stretchDown = 0;
    float _stretchVel = 0;
    bool _grabbed = false;
};
