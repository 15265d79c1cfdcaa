#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Text;
class UiImage;

// A store card's name, kept readable wherever the carousel shrinks its card.
// On this node (the name's tag) with the name label filling it: where the
// card draws the name smaller than minFont on screen, the tag grows about its
// centre until it reaches minFont, and past what the card's top band holds
// the name moves onto the tag's pill, light on dark. On the smallest, faded
// cards (the neighbours in the rows above and below) the name is left out.
class CardName : public Cloneable<CardName> {
public:
    Text* name = nullptr;
    UiImage* pill = nullptr;
    float minFont = 51;       // on-screen font size the name never goes below
    float hideBelow = 0.3f;   // card scale under which the name fades out
    float pad = 56;           // the tag's width beyond the name's, card units
    Color inCard, onPill;

    void LateUpdate() override;
    void RemapRefs(RefRemap& map) override {
        map(name);
        map(pill);
    }

private:
    bool fitted_ = false;
};
