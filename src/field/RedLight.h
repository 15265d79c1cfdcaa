#pragma once
#include "engine/core/Component.h"

class SpriteRenderer;

// A lamp that scene bindings can switch on and off.
class RedLight : public Cloneable<RedLight> {
public:
    SpriteRenderer* spr = nullptr;

    void Start() override;
    void Onoff(bool open);
};
