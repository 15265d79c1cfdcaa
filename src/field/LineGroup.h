#pragma once
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;
class FieldHost;
class PlayerCtr;
class Line;

// Builds the floors of the climb ahead of the player: full or half floors,
// an enemy request on full floors, at most one pickup per floor, and the
// revive card on its two floors of the run.
class LineGroup : public Cloneable<LineGroup> {
public:
    // Floors above this many units over the player are not built yet.
    static constexpr float kBuildAhead = 50;

    std::map<int, Ref<Line>> lineDic;  // floor -> its left (or only) line; never pruned
    GameObject* prefab = nullptr;      // scene: one half of a full floor
    GameObject* halfPrefab = nullptr;  // scene: a half floor
    Vec3 leftLinePOS;
    Vec3 RightLinePOS;
    PlayerCtr* player = nullptr;  // scene
    FieldHost* ctr = nullptr;     // scene: the controller
    float theLastLineY = -9;
    int lastLineID = 0;
    int halfLine = 0;
    int catCanNum = 0;
    int buildFloorNum = 0;
    int buildGoldCoinNum = 0;
    int enemyPosX = 0;
    bool hasNewEnemy = false;  // the last full floor got an enemy: its pickup keeps clear

    void InitStart();
    void SpawnLine();
    // The floor's left (or only) line, or nullptr when it was never built or
    // has removed itself.
    Line* FloorLine(int id) const;

    void RemapRefs(RefRemap& map) override;

private:
    Line* CloneLine(GameObject* templ, int id);
    void BuildFullFloor(int n);
    void BuildHalfFloor(int n);
    // Places a can or a coin over line l at an x drawn from minX..maxX.
    void AddNewCan(Line* l, int minX, int maxX);
};
