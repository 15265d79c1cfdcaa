#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Text;
class UiImage;

// A store card's caption (its name or its price), kept readable wherever the
// carousel shrinks its card. On the caption's node, or on a tag node that the
// caption fills: where the card draws the caption smaller than minFont on
// screen, the node grows about its centre until it reaches minFont, and once
// it outgrows the card's band the caption moves onto the tag's pill, in the
// pill's colour. On the smallest, faded cards (the far neighbours in the rows
// above and below) the caption is left out.
class CardCaption : public Cloneable<CardCaption> {
public:
    Text* caption = nullptr;
    UiImage* pill = nullptr;  // none: the caption grows on the card's own art
    float minFont = 51;       // on-screen font size the caption never goes below
    float hideBelow = 0.3f;   // card scale under which the caption fades out
    bool hug = false;         // the node's width fitted once to the caption's
    float pad = 56;           // a hugging node's width beyond the caption's
    Color inCard, onPill;

    void LateUpdate() override;
    void RemapRefs(RefRemap& map) override {
        map(caption);
        map(pill);
    }

private:
    bool fitted_ = false;
};
