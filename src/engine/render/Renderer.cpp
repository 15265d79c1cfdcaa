/*
 * Supplies the layer and depth that renderers sort by, and the 2D map of a transform.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

int Renderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }
float Renderer::sortDepth() const { return transform().position().z; }

// Subtracting the mapped origin leaves pure axis vectors without the translation.
Affine2 TransformAffine(const Transform& t) {
    Vec3 o = t.TransformPoint({0, 0, 0});
    Vec3 x = t.TransformPoint({1, 0, 0}) - o;
    Vec3 y = t.TransformPoint({0, 1, 0}) - o;
    return {x.x, x.y, y.x, y.y, o.x, o.y};
}
