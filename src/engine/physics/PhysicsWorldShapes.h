#pragma once
// Engine-internal: conversions between our types and Box2D's.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Math.h"

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
// The z angle of a rotation in radians.
inline float AngleZ(const Quat& q) { return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)); }
inline constexpr float kRadToDeg = 57.29577951f;

// Maps a collider's local point into its host body's frame:
// offset + rotate(angle) * (scale * p).
struct ShapeFrame {
    Vec2 offset;
    float angle = 0;
    Vec2 scale{1, 1};

    b2Vec2 Apply(Vec2 p) const {
        float sx = p.x * scale.x, sy = p.y * scale.y;
        float c = std::cos(angle), s = std::sin(angle);
        return {offset.x + c * sx - s * sy, offset.y + s * sx + c * sy};
    }
};
