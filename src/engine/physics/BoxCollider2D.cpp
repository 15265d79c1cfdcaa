#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldShapes.h"

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    GeometryChanged(false);
}

void BoxCollider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    GeometryChanged(false);
}

void BoxCollider2D::FillShape(size_t, const ShapeFrame& frame, b2Shape& shape) const {
    // A mirrored (negatively scaled) box is the same box, so only the
    // magnitudes size it; Box2D needs a little extent on both axes.
    float hx = std::max(std::abs(size_.x * frame.scale.x) * 0.5f, b2_linearSlop);
    float hy = std::max(std::abs(size_.y * frame.scale.y) * 0.5f, b2_linearSlop);
    static_cast<b2PolygonShape&>(shape).SetAsBox(hx, hy, frame.Apply(offset_), frame.angle);
}
