/*
 * Holds a collider's settings and its registration with the scene's PhysicsWorld. Enabling
 * registers it, but its fixtures appear at the world's next step; the setters store a value and
 * pass it to fixtures that already exist.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldShapes.h"
#include "engine/physics/Rigidbody2D.h"

Collider2D::Collider2D(const Collider2D& o)
    : Component(o), isTrigger_(o.isTrigger_), friction_(o.friction_), bounciness_(o.bounciness_) {}

Collider2D::~Collider2D() {
    // world_ is still set only if neither OnDisable nor OnDestroy ran first.
    if (world_) {
        world_->Remove(this);
        world_->Forget(this);
    }
}

void Collider2D::OnEnable() {
    if (world_) return;
    world_ = PhysicsWorld::Of(gameObject()->scene());
    world_->Add(this);
}

void Collider2D::OnDisable() {
    if (!world_) return;
    world_->Remove(this);
    world_ = nullptr;
}

void Collider2D::OnDestroy() {
    // Ignored pairs name this collider; a later collider may reuse its address.
    if (PhysicsWorld* w = world_ ? world_ : gameObject()->scene()->FindSystem<PhysicsWorld>()) {
        if (world_) w->Remove(this);
        w->Forget(this);
    }
    world_ = nullptr;
}

void Collider2D::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    // Touching pairs switch kind (collision ends, trigger enters) at the next step.
    for (b2Fixture* f : fixtures_) f->SetSensor(on);
}

void Collider2D::SetFriction(float f) {
    friction_ = f;
    for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
}

void Collider2D::SetBounciness(float b) {
    bounciness_ = b;
    for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // host_ is known only after the world has built the fixtures; until then the search upwards
    // finds the nearest enabled body.
    if (host_) return host_;
    if (!gameObject()) return nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider2D::GeometryChanged(bool countChanged) {
    // Refilling needs one fixture per shape, so a new count forces a rebuild. Outside a world the
    // flag is enough, as registering builds from the current geometry.
    if (countChanged && world_)
        world_->Rebuild(this);
    else
        geometryDirty_ = true;
}
