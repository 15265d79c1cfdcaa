#pragma once
#include "engine/physics/Collider2D.h"

// An axis-aligned box in the object's space: size and centre offset, both
// scaled by the object's scale.
class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size), offset_(offset) {}

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

protected:
    ShapeKind shapeKind() const override { return ShapeKind::Polygon; }
    size_t ShapeCount() const override { return 1; }
    void FillShape(size_t index, const ShapeFrame& frame, b2Shape& shape) const override;

private:
    Vec2 size_{1, 1};
    Vec2 offset_{};
};
