/*
 * Turns a polyline into one Box2D edge per neighbouring pair of points: edge i joins points i and
 * i + 1, so four points make three edges.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/PhysicsWorldShapes.h"

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points == points_) return;
    bool countChanged = points.size() != points_.size();
    points_ = std::move(points);
    GeometryChanged(countChanged);
}

void EdgeCollider2D::FillShape(size_t index, const ShapeFrame& frame, b2Shape& shape) const {
    static_cast<b2EdgeShape&>(shape).SetTwoSided(frame.Apply(points_[index]), frame.Apply(points_[index + 1]));
}
