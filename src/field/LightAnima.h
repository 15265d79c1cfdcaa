#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class UiImage;
class SpriteRenderer;

// Cycles a decoration through its frames, on a sprite renderer or a UI image.
class LightAnima : public Cloneable<LightAnima> {
public:
    bool isSpriterender = false;
    std::vector<SpritePtr> rightLight;
    int index = 0;
    float delta = 0;
    UiImage* img = nullptr;
    SpriteRenderer* spr = nullptr;
    float deltaAni = 0.1f;  // seconds per frame

    void Start() override;
    void Update() override;
};
