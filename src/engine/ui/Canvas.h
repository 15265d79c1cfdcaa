#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include "engine/render/Camera.h"

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // over everything, independent of the camera
    ScreenSpaceCamera,   // fills the screen, drawn in the camera's pass (sorted with sprites, under bloom)
    WorldSpace,          // its RectTransform placed in the world; 1 UI unit = the object's scale in world units
};

// Root of a UI tree. Its children with RectTransforms are laid out in the
// canvas's units: for the two screen modes the canvas is the logical screen
// (Screen: 1080 wide on a screen 9:16 or taller, 1920 high on a wider one;
// origin bottom-left), so anchored panels follow the screen's shape.
// Children draw in hierarchy order.
class Canvas : public Cloneable<Canvas> {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;  // nullptr: the main camera
    int sortingOrder = 0;           // among overlay canvases, or within the sorting layer
    std::string sortingLayerName = "Default";

    // Canvas units -> logical screen pixels.
    Affine2 CanvasToScreen() const;
    Rect canvasRect() const;  // the root rect in canvas units
    Camera* camera() const;
    // The nearest Canvas on obj or its ancestors.
    static Canvas* Of(const GameObject* obj);

    void RemapRefs(RefRemap& map) override { map(worldCamera); }
    // Runs the UI pointer pass once per frame (from whichever canvas updates first).
    void Update() override;
};
