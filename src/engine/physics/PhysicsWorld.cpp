/*
 * Keeps a Box2D world in step with a scene's transforms. Rigidbody2D and Collider2D components
 * register here, but their Box2D bodies and fixtures are made by the next FixedStep. That step
 * builds or syncs them, runs the solver, writes moved bodies back to their transforms and then
 * delivers contacts. Each component stores the pose last seen, so a difference at the next step
 * means that something else moved the object.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldContacts.h"
#include "engine/physics/PhysicsWorldShapes.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType BodyTypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

bool ValidLayer(int l) { return l >= 0 && l < 32; }

// Unordered removal; slot is where the item sits, updated for the one moved.
template <class T>
void SwapErase(std::vector<T*>& list, T* item, size_t& slot, size_t& (*slotOf)(T*)) {
    size_t i = slot;
    slot = size_t(-1);
    // A second removal does nothing. Removing the last item leaves its old index in slot, and this
    // check catches that as well.
    if (i >= list.size() || list[i] != item) return;
    // With A, B, C in slots 0, 1, 2, removing A puts C into slot 0 and shortens the list to C, B.
    list[i] = list.back();
    slotOf(list[i]) = i;
    list.pop_back();
}
}  // namespace

struct PhysicsWorld::Impl {
    // The recorder outlives the world that calls it.
    ContactRecorder contacts;
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    int64_t steps = 0;

    Impl() {
        // Resting bodies must keep reporting stays, so nothing sleeps.
        world.SetAllowSleeping(false);
        world.SetContactListener(&contacts);
        world.SetContactFilter(&contacts);
    }
};

PhysicsWorld::PhysicsWorld(Scene&) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; any left must not reach back.
    for (Collider2D* c : impl_->colliders) {
        // Only the pointers are cleared here; the bodies and fixtures themselves go with the
        // b2World in impl_.
        c->world_ = nullptr;
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->host_ = nullptr;
        c->slot_ = size_t(-1);
    }
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->slot_ = size_t(-1);
    }
}

PhysicsWorld* PhysicsWorld::Of(Scene* scene) { return scene ? &scene->GetOrCreateSystem<PhysicsWorld>() : nullptr; }

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(::ToB2(g)); }

int PhysicsWorld::boxBodyCount() const { return impl_->world.GetBodyCount(); }
int PhysicsWorld::touchingPairCount() const { return impl_->contacts.touchingPairCount(); }
const b2World* PhysicsWorld::box2dWorld() const { return &impl_->world; }

int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("IgnoreLayerCollision: layers must be 0-31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // Stops when nothing changes, which spares refiltering the colliders.
    if (impl_->contacts.LayersCollide(a, b) == !ignore) return;
    impl_->contacts.SetLayerCollision(a, b, !ignore);
    // filterLayer_ is the layer seen at the last step. A collider whose object has changed layer
    // since then is refiltered by SyncCollider.
    for (Collider2D* c : impl_->colliders)
        if (c->filterLayer_ == a || c->filterLayer_ == b) Refilter(c);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return !impl_->contacts.LayersCollide(a, b);
}

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) {
        Log::Error("IgnoreCollision: needs two different colliders");
        return;
    }
    if (impl_->contacts.PairIgnored(a, b) == ignore) return;
    impl_->contacts.SetPairIgnored(a, b, ignore);
    // One side is enough, as a contact between the two belongs to the fixtures of both.
    Refilter(a);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return a && b && impl_->contacts.PairIgnored(a, b);
}

void PhysicsWorld::Refilter(Collider2D* c) {
    // Box2D re-asks the filter for this collider's contacts and pairs at the
    // next step: ignored contacts end, allowed ones begin.
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// ---- registration -----------------------------------------------------------

void PhysicsWorld::Add(Rigidbody2D* rb) {
    // No Box2D body is made yet; the next FixedStep does that before it builds any collider.
    rb->slot_ = impl_->bodies.size();
    impl_->bodies.push_back(rb);
    // Colliders below may have been static or on another body until now.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->world_ == this) Rebuild(c);
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    // Fixtures must go before the body: DestroyBody would free them and leave dangling pointers in
    // fixtures_.
    for (Collider2D* c : impl_->colliders)
        if (c->host_ == rb) Rebuild(c);
    if (rb->body_) {
        // The velocities are saved so that BuildBody can start a new body with them if this one is
        // registered again.
        rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
        rb->angularVelocity_ = rb->body_->GetAngularVelocity();
        impl_->world.DestroyBody(rb->body_);
        rb->body_ = nullptr;
    }
    SwapErase<Rigidbody2D>(impl_->bodies, rb, rb->slot_, [](Rigidbody2D* r) -> size_t& { return r->slot_; });
}

void PhysicsWorld::Add(Collider2D* c) {
    c->slot_ = impl_->colliders.size();
    impl_->colliders.push_back(c);
    c->needsBuild_ = true;
}

void PhysicsWorld::Remove(Collider2D* c) {
    // Serves purely as the teardown here, ending the contacts while the collider is still listed.
    Rebuild(c);
    SwapErase<Collider2D>(impl_->colliders, c, c->slot_, [](Collider2D* x) -> size_t& { return x->slot_; });
}

void PhysicsWorld::Forget(Collider2D* c) { impl_->contacts.ForgetCollider(c); }

// Takes the fixtures down and marks the collider; BuildCollider makes new ones at the next step if
// it is still registered. Repeating the call before then changes nothing more.
void PhysicsWorld::Rebuild(Collider2D* c) {
    // Destroying fixtures ends their contacts (EndContact runs now).
    if (c->ownBody_) {
        impl_->world.DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    } else if (c->host_ && c->host_->body_) {
        for (b2Fixture* f : c->fixtures_) c->host_->body_->DestroyFixture(f);
        // Losing a fixture changes the mass data Box2D derives, so the body's mass has to be
        // applied again.
        c->host_->massDirty_ = true;
    }
    c->fixtures_.clear();
    c->host_ = nullptr;
    c->needsBuild_ = true;
}

// ---- building and synchronising --------------------------------------------

namespace {
// Pose of a collider's object in its host body's frame.
void RelativePose(const Transform& collider, const Transform& host, Vec2& offset, float& angle) {
    // Turns the world offset back by the host's angle. With the host at (2, 0) turned 90 degrees
    // and the collider at (2, 3), d is (0, 3) and the offset becomes (3, 0); a collider also
    // turned 90 degrees gets angle 0.
    Vec3 d = collider.position() - host.position();
    float ha = AngleZ(host.rotation());
    float c = std::cos(-ha), s = std::sin(-ha);
    offset = {c * d.x - s * d.y, s * d.x + c * d.y};
    angle = AngleZ(collider.rotation()) - ha;
}
}  // namespace

// Walks from the collider's own object upwards, so the nearest body wins. A Rigidbody2D counts
// only once it has a Box2D body in this world, and null makes the collider static.
Rigidbody2D* PhysicsWorld::HostFor(const Collider2D* c) const {
    for (GameObject* g = c->gameObject(); g; g = g->parent())
        for (auto& comp : g->components()) {
            auto* rb = ComponentCast<Rigidbody2D>(comp.get());
            if (rb && rb->world_ == this && rb->body_) return rb;
        }
    return nullptr;
}

void PhysicsWorld::BuildBody(Rigidbody2D* rb) {
    Transform& t = rb->gameObject()->transform;
    b2BodyDef def;
    def.type = BodyTypeOf(rb->type_);
    // Remembering the pose used here keeps SyncBodyBefore from taking it for a teleport in the
    // same step.
    rb->lastPos_ = t.position();
    rb->lastRot_ = t.rotation();
    rb->bodyPos_ = {rb->lastPos_.x, rb->lastPos_.y};
    rb->bodyAngle_ = AngleZ(rb->lastRot_);
    def.position = ::ToB2(rb->bodyPos_);
    def.angle = rb->bodyAngle_;
    def.linearVelocity = ::ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezeRotation);
    def.enabled = rb->simulated_;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = impl_->world.CreateBody(&def);
    // Force gathered before the body existed is applied once and then cleared, so a later rebuild
    // does not repeat it.
    if (rb->pendingForce_ != Vec2{}) {
        rb->body_->ApplyForceToCenter(::ToB2(rb->pendingForce_), true);
        rb->pendingForce_ = {};
    }
    rb->massDirty_ = true;
}

void PhysicsWorld::BuildCollider(Collider2D* c) {
    GameObject* go = c->gameObject();
    Transform& t = go->transform;
    Rigidbody2D* host = HostFor(c);
    ShapeFrame frame;
    Vec3 scale = t.lossyScale();
    frame.scale = {scale.x, scale.y};
    b2Body* body;
    if (host) {
        body = host->body_;
        // A collider on the host's own object leaves the frame's offset and angle at their
        // defaults.
        if (host->gameObject() != go) RelativePose(t, host->gameObject()->transform, frame.offset, frame.angle);
        host->massDirty_ = true;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 p = t.position();
        def.position.Set(p.x, p.y);
        def.angle = AngleZ(t.rotation());
        body = c->ownBody_ = impl_->world.CreateBody(&def);
    }
    // From here to filterLayer_ the state being built from is recorded, and SyncCollider compares
    // against it to decide what to refresh.
    c->host_ = host;
    c->lastPos_ = t.position();
    c->lastRot_ = t.rotation();
    c->lastScale_ = scale;
    c->lastFrameOffset_ = frame.offset;
    c->lastFrameAngle_ = frame.angle;
    c->filterLayer_ = go->layer();

    b2PolygonShape polygon;
    b2EdgeShape edge;
    b2Shape& shape = c->shapeKind() == Collider2D::ShapeKind::Polygon ? static_cast<b2Shape&>(polygon) : edge;
    b2FixtureDef def;
    // CreateFixture clones the shape, so one local shape can be refilled for each fixture in the
    // loop below.
    def.shape = &shape;
    def.isSensor = c->isTrigger_;
    def.friction = c->friction_;
    def.restitution = c->bounciness_;
    def.density = 1;  // only places the centre of mass; the body's mass is set apart
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // The count may be zero, as for an edge collider with fewer than two points; the collider then
    // counts as built but has no fixtures.
    size_t n = c->ShapeCount();
    c->fixtures_.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        c->FillShape(i, frame, shape);
        c->fixtures_.push_back(body->CreateFixture(&def));
    }
    c->needsBuild_ = false;
    c->geometryDirty_ = false;
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    GameObject* go = c->gameObject();
    if (go->layer() != c->filterLayer_) {
        c->filterLayer_ = go->layer();
        Refilter(c);
    }
    const Transform& t = go->transform;
    Vec3 scale = t.lossyScale();
    // Scale is baked into the shapes, so stretching the object refills them even when the local
    // geometry is unchanged.
    bool refill = c->geometryDirty_ || scale != c->lastScale_;
    ShapeFrame frame;
    frame.scale = {scale.x, scale.y};
    bool move = false;
    // A built collider has either ownBody_ or host_, which is why the other branch uses host_
    // unchecked.
    if (c->ownBody_) {
        Vec3 p = t.position();
        Quat q = t.rotation();
        move = p != c->lastPos_ || q != c->lastRot_;
        c->lastPos_ = p;
        c->lastRot_ = q;
    } else if (c->host_->gameObject() != go) {
        // For a child of the host, what counts is its pose relative to the host, since the
        // fixtures travel with the host's body.
        RelativePose(t, c->host_->gameObject()->transform, frame.offset, frame.angle);
        refill = refill || frame.offset != c->lastFrameOffset_ || frame.angle != c->lastFrameAngle_;
        c->lastFrameOffset_ = frame.offset;
        c->lastFrameAngle_ = frame.angle;
    }
    if (refill) {
        // Shapes change in place, so contacts (a body resting on a rope that
        // is stretched every step) carry on instead of ending and beginning.
        for (size_t i = 0; i < c->fixtures_.size(); ++i) c->FillShape(i, frame, *c->fixtures_[i]->GetShape());
        c->lastScale_ = scale;
        c->geometryDirty_ = false;
        if (c->host_) {
            c->host_->massDirty_ = true;
            // A static body is not refreshed by the step.
            b2Body* hb = c->host_->body_;
            if (hb->GetType() == b2_staticBody) hb->SetTransform(hb->GetPosition(), hb->GetAngle());
        }
    }
    // A static body's proxies are refreshed by SetTransform; a moving body's
    // by the step itself.
    if (c->ownBody_ && (move || refill)) c->ownBody_->SetTransform(b2Vec2(c->lastPos_.x, c->lastPos_.y), AngleZ(c->lastRot_));
}

void PhysicsWorld::SyncBodyBefore(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    const Transform& t = rb->gameObject()->transform;
    Vec3 p = t.position();
    Quat q = t.rotation();
    // The stored pose is the one BuildBody or SyncBodyAfter last recorded, so a parent moving the
    // object counts as a move too.
    if (p != rb->lastPos_ || q != rb->lastRot_) {
        // Moved by code: teleport, keeping the velocity.
        rb->bodyPos_ = {p.x, p.y};
        rb->bodyAngle_ = AngleZ(q);
        b->SetTransform(::ToB2(rb->bodyPos_), rb->bodyAngle_);
        rb->lastPos_ = p;
        rb->lastRot_ = q;
    }
    // Runs after the colliders were built or synced, so changes they made to the fixtures are
    // included.
    if (rb->massDirty_) rb->ApplyMass();
    bool fx = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (fx || fy) {
        b2Vec2 v = b->GetLinearVelocity();
        if (fx) v.x = 0;
        if (fy) v.y = 0;
        b->SetLinearVelocity(v);
        // Taken after any teleport, so a body moved by code along a frozen axis is held at its new
        // place.
        rb->frozenX_ = b->GetPosition().x;
        rb->frozenY_ = b->GetPosition().y;
    }
}

void PhysicsWorld::SyncBodyAfter(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    // The solver moves neither disabled nor static bodies, so their transforms have nothing to
    // take over.
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) return;
    bool fx = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (fx || fy) {
        // Box2D has no frozen axes: undo this step's motion along them.
        b2Vec2 pos = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        // With x frozen at 4, a step that ends at (4.3, 1.9) is put back to (4, 1.9) with no speed
        // along x.
        if (fx) pos.x = rb->frozenX_, v.x = 0;
        if (fy) pos.y = rb->frozenY_, v.y = 0;
        if (pos != b->GetPosition()) b->SetTransform(pos, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    Transform& t = rb->gameObject()->transform;
    Vec2 pos = FromB2(b->GetPosition());
    float angle = b->GetAngle();
    if (pos == rb->bodyPos_ && angle == rb->bodyAngle_) return;
    // Position and angle are written separately, each only if the step changed it. The transform
    // keeps its z position, and its rotation is replaced by a pure z turn only when the body has
    // turned.
    if (pos != rb->bodyPos_) t.SetPosition({pos.x, pos.y, t.position().z});
    if (angle != rb->bodyAngle_) t.SetRotation(Quat::EulerZ(angle * kRadToDeg));
    rb->bodyPos_ = pos;
    rb->bodyAngle_ = angle;
    // Remember the transform as it reads now, so only code that moves it
    // afterwards counts as a teleport.
    rb->lastPos_ = t.position();
    rb->lastRot_ = t.rotation();
}

// ---- the step ---------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.contacts.BeginStep(++m.steps);
    // Bodies come before colliders, because HostFor passes over a Rigidbody2D without a Box2D body
    // and the collider would be built as static.
    for (Rigidbody2D* rb : m.bodies)
        if (!rb->body_) BuildBody(rb);
    for (Collider2D* c : m.colliders) {
        if (c->needsBuild_)
            BuildCollider(c);
        else
            SyncCollider(c);
    }
    for (Rigidbody2D* rb : m.bodies) SyncBodyBefore(rb);

    m.world.Step(dt, kVelocityIterations, kPositionIterations);

    for (Rigidbody2D* rb : m.bodies) SyncBodyAfter(rb);
    // Both calls wait until Step has returned and the transforms are updated: Box2D is locked
    // during a step and refuses to create or destroy bodies.
    m.contacts.CollectStays(m.world);
    m.contacts.Deliver();
}

// Has to come before the colliders leave, because destroying their fixtures still runs EndContact
// on the recorder.
void PhysicsWorld::BeforeSceneUnload() { impl_->contacts.Mute(); }
