#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

class GfxDevice;
class Camera;
class Transform;

// The 2D part of a transform's local-to-world map.
Affine2 TransformAffine(const Transform& t);

// Base of everything drawn in the world through the camera. Drawing order:
// sorting layer, then sortingOrder, then farther (larger z) first, then
// creation order.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerIndex() const;
    // World-space bounds of what is drawn.
    virtual Bounds bounds() const { return {}; }
    // Engine side: draws with the camera's world-to-screen map.
    virtual void Draw(GfxDevice&, const Camera&) {}
    // Depth used for ordering within a layer and order.
    virtual float sortDepth() const;
};
