#pragma once
#include "engine/core/Math.h"

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vec2 point;   // world position
    Vec2 normal;  // the other collider's surface normal, pointing towards the receiver
};

// What a collision callback learns, named from the receiver's side: collider,
// gameObject, transform and rigidbody belong to the other party; otherCollider
// and otherRigidbody are the receiver's own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // nullptr when the other collider is static
    Rigidbody2D* otherRigidbody = nullptr;  // nullptr when the receiver's collider is static
    // The other party's velocity minus the receiver's; for a begin, as the
    // bodies met (before the step resolved the impact).
    Vec2 relativeVelocity;
    int contactCount = 0;  // 0 for an end
    ContactPoint2D contacts[2];

    const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
};
