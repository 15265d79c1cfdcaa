#pragma once
#include "engine/core/Component.h"

// What a pickup on the field gives the player who touches it.
enum class PickupKind { CatCan, GoldCoin, ReviveCard };

const char* PickupKindName(PickupKind k);

// Marks an object as a pickup of one kind; clones of a template keep it.
class Pickup : public Cloneable<Pickup> {
public:
    PickupKind kind = PickupKind::CatCan;
};
