/*
 * Builds the floors upwards, each as a linked pair of lines or a single half, and sets out
 * enemies, pickups and the revive card on them. InitStart fixes the wall positions and lays the
 * first floors; after that each SpawnLine call adds at most one floor, so it has to be called
 * again and again as the player climbs. The last height and floor number, the half-floor flag and
 * the cycle counters carry over between calls and shape what the next floor may be.
 */
#include "field/LineGroup.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "field/Line.h"
#include "field/PlayerCtr.h"
#include "field/FieldHost.h"

namespace {
// Floors at which the per-level enemy counts start again.
constexpr int kLevelFloors[] = {16, 51, 100, 150};
// Up to this floor every floor is full.
constexpr int kAlwaysFullBelow = 6;
// With more cans than this eaten no half floor is built.
constexpr int kCansForcingFull = 6;
// A cycle of floors carries at most five cans and two coins.
constexpr int kCycleFloors = 10;
constexpr int kCansPerCycle = 5;
constexpr int kCoinsPerCycle = 2;

// A uniform integer from lo to hi, both included.
int Between(int lo, int hi) { return Random::Range(lo, hi + 1); }
}  // namespace

// ctr keeps its old pointer when the lookup yields nothing.
void LineGroup::RemapRefs(RefRemap& map) {
    map(player);
    // The controller is no Component type here: remapped through its object side.
    if (Object* o = map.Lookup(dynamic_cast<Object*>(ctr))) ctr = dynamic_cast<FieldHost*>(o);
}

Line* LineGroup::FloorLine(int id) const {
    // find is used rather than the index operator, so asking for an unknown floor adds no empty
    // entry.
    auto it = lineDic.find(id);
    return it == lineDic.end() ? nullptr : it->second.get();
}

void LineGroup::InitStart() {
    theLastLineY = -9;
    float left = -5.4f, right = 5.4f;
    // The controller's own camera comes first, then the main one; with neither, the walls stay at
    // 5.4 on either side.
    Camera* own = ctr ? ctr->FieldCamera() : nullptr;
    if (Camera* cam = own ? own : Camera::main()) {
        left = cam->ViewportToWorldPoint({0, 0, 0}).x;
        right = cam->ViewportToWorldPoint({1, 1, 0}).x;
    }
    if (ctr) ctr->SetWalls(left, right);
    leftLinePOS = {left, 0, 0};
    RightLinePOS = {right, 0, 0};
    // Nine is an upper bound, since SpawnLine returns without building once the last floor is
    // kBuildAhead above the player. With a grid step of 6 the floors start at -3, 3 and 9.
    for (int i = 0; i < 9; ++i) SpawnLine();
}

void LineGroup::SpawnLine() {
    float playerY = player ? player->transform().position().y : 0;
    if (theLastLineY >= playerY + kBuildAhead) return;
    ++buildFloorNum;
    float h = theLastLineY + float(ctr ? ctr->LineGridDelta() : 6);
    leftLinePOS.y = RightLinePOS.y = h;
    int n = lastLineID + 1;

    int r = Random::Range(0, 3);
    int cansEaten = ctr ? ctr->CatCansHeld() : 0;
    bool reviveFloor = ctr && ctr->IsReviveCardFloor(n);
    // One draw in three allows a half floor, and each of the other conditions overrules it.
    // lastLineID is still the floor below, so floor 7 is the first that can be a half one, and
    // halfLine keeps two half floors from following each other.
    bool full = r != 0 || lastLineID < kAlwaysFullBelow || halfLine == 1 || cansEaten > kCansForcingFull ||
                reviveFloor;
    if (full) BuildFullFloor(n);
    else BuildHalfFloor(n);
    theLastLineY = h;
}

Line* LineGroup::CloneLine(GameObject* templ, int id) {
    GameObject* g = GameObject::Instantiate(templ);
    g->SetActive(true);
    Line* l = g->GetComponent<Line>();
    // Set here because AddNewCan reads the id of a half floor before setUpEnds has run on it.
    l->id = id;
    return l;
}

void LineGroup::BuildFullFloor(int n) {
    halfLine = 0;
    Line* a = CloneLine(prefab, n);
    a->ResetLine(n);
    // Has to come before setUpEnds, which takes the anchor and the side from the current position;
    // both halves are given the same two ends.
    a->transform().SetPosition(leftLinePOS);
    a->setUpEnds(leftLinePOS, RightLinePOS, 0, n, false);

    Line* b = CloneLine(prefab, n);
    b->transform().SetPosition(RightLinePOS);
    b->ResetLine(n);
    b->setUpEnds(leftLinePOS, RightLinePOS, 0, n, false);

    // Comes before SpawnEnemy, so an enemy on floor 16 is asked for with the counts already
    // started again.
    for (int level : kLevelFloors)
        if (n == level && ctr) ctr->NewEnemyLevel();

    lastLineID = n;
    // Only the left half is listed; the right one is reached through anotherLine.
    lineDic[n] = a;

    bool holdsCard = ctr && ctr->HoldsReviveCard();
    bool reviveFloor = ctr && ctr->IsReviveCardFloor(n);
    if (holdsCard || !reviveFloor) {
        // hasNewEnemy and enemyPosX have to be settled before AddNewCan, which reads them to place
        // the pickup.
        hasNewEnemy = false;
        enemyPosX = Between(-2, 2);
        if (n >= 5 && ctr) hasNewEnemy = ctr->SpawnEnemy(a, {float(enemyPosX), b->transform().position().y + 2, 0});
        AddNewCan(b, -3, 3);
    } else if (ctr) {
        // The card's floor carries nothing else.
        ctr->ReviveCardOn({float(Between(-3, 3)), a->transform().position().y + float(Between(1, 3)), 0});
    }
    a->anotherLine = b;
    b->anotherLine = a;
}

void LineGroup::BuildHalfFloor(int n) {
    halfLine = 1;
    Line* l = CloneLine(halfPrefab, n);
    int minX, maxX;
    if (Random::Range(0, 2) == 1) {
        l->transform().SetPosition(RightLinePOS);
        minX = 1, maxX = 3;
    } else {
        l->transform().SetPosition(leftLinePOS);
        minX = -3, maxX = -1;
    }
    AddNewCan(l, minX, maxX);
    lastLineID = n;
    l->setUpEnds(leftLinePOS, RightLinePOS, 0, n, true);
    lineDic[n] = l;
}

void LineGroup::AddNewCan(Line* l, int minX, int maxX) {
    // The lowest floors carry nothing and do not end a cycle.
    if (l->id < 4) return;
    GameObject* templ = nullptr;
    // buildFloorNum already counts this floor. From the fifth floor of a cycle a can is certain
    // until five are out; then coins follow until two are out, and after that floors stay empty.
    // On earlier floors two draws in three give a can and the third a coin, as long as any are
    // left.
    if (catCanNum < kCansPerCycle && buildFloorNum >= 5) {
        templ = ctr ? ctr->PickupTemplate(false) : nullptr;
        ++catCanNum;
    } else {
        int r = Random::Range(0, 3);
        if (r >= 1 && catCanNum < kCansPerCycle) {
            templ = ctr ? ctr->PickupTemplate(false) : nullptr;
            ++catCanNum;
        } else if (buildGoldCoinNum < kCoinsPerCycle) {
            templ = ctr ? ctr->PickupTemplate(true) : nullptr;
            ++buildGoldCoinNum;
        }
    }
    // A template can only have come from ctr, so ctr is not null in this block.
    if (templ) {
        GameObject* pickup = GameObject::Instantiate(templ);
        ctr->AddPickup(pickup);
        float x;
        // An enemy at 2 sends the pickup to -2; one at -1, 0 or 1 sends it to 4 or -4.
        if (hasNewEnemy) {
            // Keep clear of the new enemy: opposite side, or the far edges.
            if (enemyPosX == -2 || enemyPosX == 2) x = float(-enemyPosX);
            else x = Random::Range(0, 2) == 0 ? 4.f : -4.f;
        } else {
            x = float(Between(minX, maxX));
        }
        pickup->transform.SetPosition({x, l->transform().position().y + float(Between(1, 4)), 0});
        pickup->SetActive(true);
    }
    // The count can pass ten before it is reset, because a floor that carries the revive card does
    // not come through this method.
    if (buildFloorNum >= kCycleFloors) {
        catCanNum = 0;
        buildFloorNum = 0;
        buildGoldCoinNum = 0;
    }
}
