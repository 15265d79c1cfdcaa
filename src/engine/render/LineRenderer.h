#pragma once
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include "engine/render/gfx/GfxDevice.h"

// A strip through a list of points (ropes): coloured, or textured with the
// texture stretched along the strip (u runs 0..1 along it, v across).
class LineRenderer : public Cloneable<LineRenderer, Renderer> {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // false: positions are local to the object
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    SpritePtr texture;  // optional; multiplied by the colours

    void SetPositions(const std::vector<Vec3>& pts) { positions = pts; }
    void SetPosition(size_t i, Vec3 p) { if (i < positions.size()) positions[i] = p; }
    size_t positionCount() const { return positions.size(); }
    void SetPositionCount(size_t n) { positions.resize(n); }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(Color c) { startColor = endColor = c; }

    Bounds bounds() const override;
    void Draw(GfxDevice&, const Camera&) override;
    Vec3 WorldPoint(size_t i) const;

private:
    // Scratch buffers reused every frame (drawing allocates nothing once warm).
    std::vector<GfxVertex> verts_;
    std::vector<int> indices_;
};
