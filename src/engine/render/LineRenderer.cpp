/*
 * Draw turns the point list into a ribbon of two vertices per point, offset to either side in
 * world space and then mapped to the screen. Width, colour and u follow the fraction of the length
 * covered so far. Both Draw and bounds read points through WorldPoint, so local and world
 * positions take the same path.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/gfx/GfxDevice.h"

// The index is not checked; callers keep it below positions.size().
Vec3 LineRenderer::WorldPoint(size_t i) const {
    return useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return {transform().position(), {}};
    Vec3 lo = WorldPoint(0), hi = lo;
    for (size_t i = 1; i < positions.size(); ++i) {
        Vec3 p = WorldPoint(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Half the wider end is the furthest the ribbon reaches from its points in x and y.
    float w = std::max(startWidth, endWidth) * 0.5f;
    lo = lo - Vec3{w, w, 0};
    hi = hi + Vec3{w, w, 0};
    return {(lo + hi) * 0.5f, hi - lo};
}

void LineRenderer::Draw(GfxDevice& dev, const Camera& cam) {
    const size_t n = positions.size();
    if (n < 2) return;
    Affine2 toScreen = cam.WorldToScreenAffine();
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += Vec3::Distance(WorldPoint(i - 1), WorldPoint(i));
    // Coincident points give no length, and the fraction below divides by it.
    if (total <= 0) return;
    verts_.resize(n * 2);
    indices_.resize((n - 1) * 6);
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = WorldPoint(i).xy();
        // Inner points take their direction from both neighbours, which smooths the joint; an end
        // point stands in for its missing neighbour.
        Vec2 prev = WorldPoint(i > 0 ? i - 1 : i).xy(), next = WorldPoint(i + 1 < n ? i + 1 : i).xy();
        Vec2 t = next - prev;
        float len = t.Length();
        t = len > 1e-6f ? t / len : Vec2{1, 0};
        Vec2 normal{-t.y, t.x};
        if (i > 0) along += Vec2::Distance(p, prev);
        float f = along / total;
        float w = Lerp(startWidth, endWidth, f) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, f);
        verts_[2 * i] = {toScreen.Apply(p + normal * w), c, {f, 0}};
        verts_[2 * i + 1] = {toScreen.Apply(p - normal * w), c, {f, 1}};
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // Segment 1 uses vertices 2, 3, 4, 5 as triangles 2-3-4 and 3-5-4, sharing the edge 3-4.
        int a = int(2 * i), b = a + 1, c = a + 2, d = a + 3;
        int* q = &indices_[i * 6];
        q[0] = a, q[1] = b, q[2] = c, q[3] = b, q[4] = d, q[5] = c;
    }
    if (dev.software() && !texture) {
        // FillStrip is given the number of points, not of vertices.
        dev.FillStrip(verts_.data(), int(n));
        return;
    }
    dev.DrawTriangles(texture.get(), verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
}
