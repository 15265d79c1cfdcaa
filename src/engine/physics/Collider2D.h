#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;
class PhysicsWorld;
class ContactRecorder;
struct ShapeFrame;

// Base of the 2D colliders. A collider moves with the nearest enabled
// Rigidbody2D on its object or above; without one it is static. It follows
// its object's position, rotation and scale, read before every physics step,
// so code may move, turn and stretch it freely. The object's layer filters
// its contacts through the layer matrix (Physics2D).
class Collider2D : public Component {
public:
    Collider2D() = default;
    // Copies the settings only; the copy gets its own shapes when enabled.
    Collider2D(const Collider2D& o);
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D() override;

    // A trigger reports enter/exit and never pushes. May change at any time,
    // inside contact callbacks too.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // The body this collider moves with; nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    enum class ShapeKind { Polygon, Edge };

protected:
    // Geometry: shapes in the collider's local space, before the object's
    // scale; frame maps them into the frame of the Box2D body that hosts them.
    virtual ShapeKind shapeKind() const = 0;
    virtual size_t ShapeCount() const = 0;
    virtual void FillShape(size_t index, const ShapeFrame& frame, b2Shape& shape) const = 0;
    // The local geometry changed: the same number of shapes is refilled at the
    // next step; a different number rebuilds them (which ends their contacts).
    void GeometryChanged(bool countChanged);

private:
    friend class PhysicsWorld;
    friend class ContactRecorder;

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    // Runtime state, owned by the world.
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = size_t(-1);
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;   // the static body of a collider without a Rigidbody2D
    Rigidbody2D* host_ = nullptr;  // the Rigidbody2D whose body holds the fixtures
    bool needsBuild_ = true;
    bool geometryDirty_ = false;
    int filterLayer_ = 0;
    Vec3 lastPos_;
    Quat lastRot_;
    Vec3 lastScale_;
    Vec2 lastFrameOffset_;
    float lastFrameAngle_ = 0;
};
