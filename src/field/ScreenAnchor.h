#pragma once
#include "engine/core/Component.h"

class GameObject;

// Keeps a world point under a UI node on screen, so world objects (the
// flying pickup icons) can fly to a counter drawn by the UI.
class ScreenAnchor : public Cloneable<ScreenAnchor> {
public:
    GameObject* ui = nullptr;  // scene: a node with a RectTransform

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};
