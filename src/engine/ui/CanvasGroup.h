#pragma once
#include "engine/core/Component.h"

// Transparency and interaction switch for a UI subtree; nested groups multiply.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Combined values for obj from every group on it and its ancestors.
    static float AlphaOf(const GameObject* obj);
    static bool InteractableOf(const GameObject* obj);
    static bool BlocksRaycastsOf(const GameObject* obj);
};
