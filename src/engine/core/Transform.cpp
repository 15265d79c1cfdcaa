/*
 * Derives world poses from local ones by walking up the parents on each call. Nothing is cached,
 * so a moved parent shows at once in its children, and the cost grows with depth.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition;
    return p->TransformPoint(localPosition);
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    if (!p) {
        localRotation = world;
        return;
    }
    Quat pr = p->rotation();
    // The conjugate is the inverse only for a unit quaternion, so the parent's rotation must be
    // normalized.
    Quat inv{-pr.x, -pr.y, -pr.z, pr.w};
    localRotation = inv * world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale) : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation() * Vec3::Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Quat r = rotation();
    Quat inv{-r.x, -r.y, -r.z, r.w};
    Vec3 v = inv * (world - position());
    Vec3 s = lossyScale();
    // An axis scaled to 0 cannot be undone; it yields 0 here instead of an infinity or NaN that
    // would spread into localPosition.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
