#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

// A polyline of points in the object's space, solid from both sides. Fewer
// than two points make no shape.
class EdgeCollider2D : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    int pointCount() const { return int(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : int(points_.size()) - 1; }

protected:
    ShapeKind shapeKind() const override { return ShapeKind::Edge; }
    size_t ShapeCount() const override { return size_t(edgeCount()); }
    void FillShape(size_t index, const ShapeFrame& frame, b2Shape& shape) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};
