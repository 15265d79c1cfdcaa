#pragma once
#include <vector>

#include "engine/core/Object.h"

class GameObject;

// What the floors carry: the can and coin templates the floor builder
// clones, the pickups placed so far (for the revive sweep and the state
// dump), and the two floors of the run that carry the revive card. The
// controller owns it.
class PickupSpawner {
public:
    GameObject* catCan = nullptr;    // scene template
    GameObject* goldCoin = nullptr;  // scene template
    std::vector<Ref<GameObject>> catCanList;
    int reviveCard1Floor = 0, reviveCard2Floor = 0;

    // Draws the run's two card floors, one in 50..60 and one in 100..110.
    void DrawReviveCardFloors();
    bool IsReviveCardFloor(int floor) const { return floor == reviveCard1Floor || floor == reviveCard2Floor; }
    GameObject* Template(bool gold) const { return gold ? goldCoin : catCan; }
    void Add(GameObject* pickup);
    // Destroys the pickups below y and forgets them and those already gone.
    void SweepBelow(float y);
};
