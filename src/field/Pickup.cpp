/*
 * Gives a pickup kind's name as text, or "?" for a value outside the enum.
 */
#include "field/Pickup.h"

const char* PickupKindName(PickupKind k) {
    switch (k) {
        case PickupKind::CatCan: return "CatCan";
        case PickupKind::GoldCoin: return "GoldCoin";
        case PickupKind::ReviveCard: return "ReviveCard";
    }
    return "?";
}
