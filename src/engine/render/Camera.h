#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

// Orthographic 2D camera looking down +z from its object's position. It always
// fills the logical screen (Screen: 1080 x 1920 on a 9:16 screen): screen
// points are logical pixels, origin bottom-left, y up; viewport points run 0..1.
class Camera : public Cloneable<Camera> {
public:

    float orthographicSize = 5;  // half the visible height in world units
    Color backgroundColor{0.1f, 0.11f, 0.19f, 1};
    // Among several enabled cameras the one tagged "MainCamera" is main;
    // without a tagged one, the first enabled. While a scene is being built
    // its cameras are not enabled yet: then the camera on the object tagged
    // "MainCamera", the one the scene will show.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    float aspect() const { return pixelWidth() / pixelHeight(); }
    // The logical screen's size.
    float pixelWidth() const;
    float pixelHeight() const;
    // Visible world rectangle.
    Rect worldRect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // World xy -> logical screen pixels as an affine map (for drawing).
    Affine2 WorldToScreenAffine() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
