#pragma once
#include <string>

#include "engine/core/Component.h"

class Text;

// A store cell's price pill: the price with its coin while the look is for
// sale, "In use" for the look the player wears and "Owned" for the others
// the player has, without the coin.
class PriceTag : public Cloneable<PriceTag> {
public:
    int skinId = 0;
    GameObject* coin = nullptr;
    Text* amount = nullptr;
    std::string price, inUse, owned;
    float besideCoinX = 34;  // the text's x beside the coin; centred without it

    void LateUpdate() override;
    void RemapRefs(RefRemap& map) override {
        map(coin);
        map(amount);
    }
};
