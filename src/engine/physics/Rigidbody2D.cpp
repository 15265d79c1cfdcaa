/*
 * Holds a body's settings and passes them on to Box2D, whether or not the body exists yet. Setters
 * keep the value here or in the transform and forward it when body_ is set; velocity and pose are
 * read from the body while there is one, otherwise from the stored velocity or the transform.
 * OnEnable and OnDisable join and leave the scene's world. Box2D recomputes mass from the shapes
 * on a change of type or fixed rotation, so those paths run ApplyMass again.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldShapes.h"

// Velocities come from the live body when there is one; the angular one is read directly because
// angularVelocity() returns degrees and the field holds radians. World, slot, body and pending
// force keep their defaults.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Cloneable(o),
      type_(o.type_),
      velocity_(o.velocity()),
      angularVelocity_(o.body_ ? o.body_->GetAngularVelocity() : o.angularVelocity_),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      simulated_(o.simulated_),
      constraints_(o.constraints_) {}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Remove(this);
}

void Rigidbody2D::OnEnable() {
    if (world_) return;
    world_ = PhysicsWorld::Of(gameObject()->scene());
    world_->Add(this);
}

void Rigidbody2D::OnDisable() {
    if (!world_) return;
    world_->Remove(this);
    world_ = nullptr;
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                   : type == RigidbodyType2D::Static  ? b2_staticBody
                                                      : b2_dynamicBody);
    ApplyMass();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a fixed-rotation body that has a spin.
    angularVelocity_ = HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation) ? 0 : degreesPerSecond / kRadToDeg;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // The floor keeps AddForce's division by mass_ finite: a mass of 0 or below becomes 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (body_) ApplyMass();
}

void Rigidbody2D::SetSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    // Disabling removes the body's proxies: its contacts end now.
    if (body_) body_->SetEnabled(on);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (HasFlag(c, RigidbodyConstraints2D::FreezeRotation)) angularVelocity_ = 0;
    if (body_) ApplyConstraints();
}

void Rigidbody2D::ApplyConstraints() {
    bool fixed = HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
    if (body_->IsFixedRotation() != fixed) {
        body_->SetFixedRotation(fixed);  // resets the mass data
        ApplyMass();
    }
}

void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    // Other types have no mass to apply; SetBodyType calls this again when the body turns dynamic.
    if (body_->GetType() != b2_dynamicBody) return;
    // The shapes (at density 1) give the centre and the inertia's shape;
    // both are scaled to the mass the code asked for.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // With shapes of mass 4 and inertia 2 and a mass_ of 10, the ratio is 2.5 and the inertia
    // becomes 5. Zero shape mass takes ratio 1 to avoid dividing by zero.
    float ratio = md.mass > 0 ? mass_ / md.mass : 1;
    md.mass = mass_;
    md.I *= ratio;
    body_->SetMassData(&md);
}

// Without a body, an impulse goes straight into the stored velocity (6 at mass 2 adds 3) and
// forces add up in pendingForce_. Static and kinematic bodies ignore both.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        if (body_)
            body_->ApplyLinearImpulseToCenter(ToB2(force), true);
        else
            velocity_ += force / mass_;
        return;
    }
    // Box2D keeps the force until the end of its next step, then clears it.
    if (body_)
        body_->ApplyForceToCenter(ToB2(force), true);
    else
        pendingForce_ += force;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : gameObject()->transform.position().xy();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Transform& t = gameObject()->transform;
    t.SetPosition({p.x, p.y, t.position().z});
    if (!body_) return;
    body_->SetTransform(ToB2(p), body_->GetAngle());
    // Both records follow the teleport, so body and transform agree and the move does not look
    // like a separate edit of the transform.
    bodyPos_ = p;
    lastPos_ = t.position();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : AngleZ(gameObject()->transform.rotation()) * kRadToDeg;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = gameObject()->transform;
    t.SetRotation(Quat::EulerZ(degrees));
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees / kRadToDeg);
    bodyAngle_ = body_->GetAngle();
    lastRot_ = t.rotation();
}
