#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UiImage;
class SpriteRenderer;

// A glow that brightens while something is inside its trigger area.
class LightRing : public Cloneable<LightRing> {
public:
    Color through{1, 1, 1, 0.7f};
    Color imgNull{1, 1, 1, 0.4f};
    UiImage* img = nullptr;
    SpriteRenderer* spr = nullptr;  // used when the ring is drawn in the world

    void Start() override;
    void OnTriggerEnter2D(Collider2D*) override;
    void OnTriggerExit2D(Collider2D*) override;

private:
    void Tint(Color c);
};
