/*
 * Draws the floors that carry the revive card and keeps the list of placed pickups, which the
 * sweep shortens as it destroys them.
 */
#include "flow/PickupSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void PickupSpawner::DrawReviveCardFloors() {
    reviveCard1Floor = Random::Range(50, 61);
    reviveCard2Floor = Random::Range(100, 111);
}

void PickupSpawner::Add(GameObject* pickup) { catCanList.push_back(pickup); }

void PickupSpawner::SweepBelow(float y) {
    std::erase_if(catCanList, [&](const Ref<GameObject>& g) {
        // This test must come first, as a pickup already gone has no position to read.
        if (!g) return true;
        if (g->transform.position().y < y) {
            GameObject::Destroy(g.get());
            return true;
        }
        return false;
    });
}
