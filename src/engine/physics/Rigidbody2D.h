#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(unsigned(a) | unsigned(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(unsigned(a) & unsigned(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return RigidbodyConstraints2D(~unsigned(a) & 7u);
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (unsigned(set) & unsigned(flag)) == unsigned(flag) && unsigned(flag) != 0;
}

// A 2D rigid body on the object's position and z rotation. The physics step
// writes the body's pose back to the transform; code that moves the
// transform (or calls SetPosition) teleports the body, keeping its velocity.
// Settings may be changed before the body exists and at any time after.
class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
    // Copies the settings and velocity; the copy gets its own body when enabled.
    Rigidbody2D(const Rigidbody2D& o);
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Multiplies the world's gravity (0, -9.81) for this body.
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Kilograms; the shapes only place the centre and the inertia.
    float mass() const { return mass_; }
    void SetMass(float mass);

    // Off: the body neither moves nor touches anything and its contacts end;
    // on again: it resumes from where it stands.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D c);

    // Force: acts during the next physics step only (velocity changes by
    // force x step / mass). Impulse: changes the velocity by impulse / mass now.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    // World position and z rotation (degrees) of the body; setting teleports.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;
    void SetRotation(float degrees);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void ApplyMass();
    void ApplyConstraints();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0;  // radians per second
    float gravityScale_ = 1;
    float mass_ = 1;
    bool simulated_ = true;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    Vec2 pendingForce_{};

    // Runtime state, owned by the world.
    PhysicsWorld* world_ = nullptr;
    size_t slot_ = size_t(-1);
    b2Body* body_ = nullptr;
    bool massDirty_ = true;
    Vec3 lastPos_;  // the transform as last synchronised with the body
    Quat lastRot_;
    Vec2 bodyPos_;  // the body's pose as last written to the transform
    float bodyAngle_ = 0;
    float frozenX_ = 0, frozenY_ = 0;
};
