/*
 * Turns Box2D's per-fixture callbacks into enter, stay and exit events per collider pair and hands
 * them to components once the step is over. BeginContact and EndContact count touching fixtures in
 * pairs_, CollectStays walks the world's contact list for pairs that carried on, and all three
 * append to events_ through Queue. Deliver drains that list, telling both sides of each event.
 * CollectStays must run after the Box2D step and before Deliver, within the same step number,
 * because that number separates stays from fresh enters.
 */
#include "engine/physics/PhysicsWorldContacts.h"

#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldShapes.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
// Gives null for a fixture whose user data is unset. Box2D's GetUserData is not const, hence the
// cast; nothing is written through it.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool IsTrigger(const b2Contact* c) { return c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }

// Components of a live, active object that have been created; stops as soon
// as a callback deactivates the object. Index loop: callbacks may add
// components.
template <class F>
void ForEachReceiver(GameObject* go, F&& f) {
    const auto& list = go->components();
    for (size_t i = 0; i < list.size() && go->activeInHierarchy(); ++i) {
        Component* c = list[i].get();
        if (c->IsAlive() && c->awoken()) f(c);
    }
}
}  // namespace

ContactRecorder::ContactRecorder() {
    for (uint32_t& row : collides_) row = ~0u;
}

// Both rows are written so LayersCollide answers the same whichever layer comes first: for layers
// 2 and 5, bit 5 of row 2 and bit 2 of row 5 change. Indices must lie in 0 to 31.
void ContactRecorder::SetLayerCollision(int a, int b, bool collide) {
    if (collide) {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    } else {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    }
}

void ContactRecorder::SetPairIgnored(const Collider2D* a, const Collider2D* b, bool ignore) {
    if (ignore)
        ignored_.insert(MakeKey(a, b));
    else
        ignored_.erase(MakeKey(a, b));
}

bool ContactRecorder::PairIgnored(const Collider2D* a, const Collider2D* b) const {
    return !ignored_.empty() && ignored_.count(MakeKey(a, b)) > 0;
}

// Keys hold raw addresses, so a later collider allocated at the same address would otherwise
// inherit ignore entries and contact counts. Erasing a pair queues no exit, and an EndContact
// arriving afterwards finds nothing and returns.
void ContactRecorder::ForgetCollider(const Collider2D* c) {
    std::erase_if(ignored_, [c](const Key& k) { return k.lo == c || k.hi == c; });
    std::erase_if(pairs_, [c](const auto& kv) { return kv.first.lo == c || kv.first.hi == c; });
}

bool ContactRecorder::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (!LayersCollide(a->filterLayer_, b->filterLayer_)) return false;
    return !PairIgnored(a, b);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    Pair& p = pairs_[MakeKey(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()))];
    // Only the first touching fixture contact opens the pair. With two edges touched the count
    // goes 1, 2, then 1, 0 on the way out: one enter, one exit.
    if (p.fixtureContacts++ > 0) return;
    p.trigger = IsTrigger(contact);
    // Marking the pair as seen keeps CollectStays from adding a stay in the step of its enter.
    p.begunAt = p.seenAt = step_;
    Queue(p.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, contact, !p.trigger);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    auto it = pairs_.find(MakeKey(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
    if (it == pairs_.end() || --it->second.fixtureContacts > 0) return;
    // The exit takes the stored kind, so it matches the reported enter even if a sensor flag has
    // changed since.
    bool trigger = it->second.trigger;
    pairs_.erase(it);
    Queue(trigger ? Kind::TriggerExit : Kind::CollisionExit, contact, false);
}

void ContactRecorder::CollectStays(b2World& world) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        auto it = pairs_.find(MakeKey(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB())));
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        // A pair with several fixture contacts appears several times in the list; the first
        // touching one speaks for it this step.
        if (p.seenAt == step_) continue;
        p.seenAt = step_;
        bool trigger = IsTrigger(c);
        if (trigger != p.trigger) {
            Queue(p.trigger ? Kind::TriggerExit : Kind::CollisionExit, c, false);
            p.trigger = trigger;
            p.begunAt = step_;
            Queue(trigger ? Kind::TriggerEnter : Kind::CollisionEnter, c, !trigger);
            continue;
        }
        if (!trigger) Queue(Kind::CollisionStay, c, true);
    }
}

void ContactRecorder::Queue(Kind kind, b2Contact* contact, bool withPoints) {
    if (muted_) return;
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    Event& e = events_.emplace_back();
    e.kind = kind;
    e.a = Ref<Collider2D>(ColliderOf(fa));
    e.b = Ref<Collider2D>(ColliderOf(fb));
    // Velocities are copied now because the rest of the step and earlier callbacks can change them
    // before delivery.
    e.velA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velB = FromB2(fb->GetBody()->GetLinearVelocity());
    if (withPoints && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.normal = FromB2(wm.normal);
        e.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(wm.points[i]);
    }
}

void ContactRecorder::Mute() {
    muted_ = true;
    events_.clear();
}

void ContactRecorder::Deliver() {
    // Callbacks may end contacts (deactivating objects); those exits are
    // appended and delivered in this same pass.
    for (size_t i = 0; i < events_.size(); ++i) {
        // A copy, since a callback that ends a contact appends to events_ and may reallocate it
        // under a reference.
        Event e = events_[i];
        DeliverSide(e, true);
        DeliverSide(e, false);
    }
    events_.clear();
}

void ContactRecorder::DeliverSide(const Event& e, bool toA) {
    Collider2D* self = toA ? e.a.get() : e.b.get();
    Collider2D* other = toA ? e.b.get() : e.a.get();
    // NOTE: an end whose other party has been destroyed meanwhile is dropped,
    // so no callback ever sees a dangling collider.
    if (!self || !other) return;
    GameObject* go = self->gameObject();
    if (!go->activeInHierarchy()) return;
    Rigidbody2D* selfBody = self->attachedRigidbody();
    // Null when the body sits on the collider's own object, so its components are not called
    // twice.
    GameObject* bodyGo = selfBody && selfBody->gameObject() != go ? selfBody->gameObject() : nullptr;

    if (e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerExit) {
        bool enter = e.kind == Kind::TriggerEnter;
        auto send = [&](Component* c) {
            if (enter)
                c->OnTriggerEnter2D(other);
            else
                c->OnTriggerExit2D(other);
        };
        ForEachReceiver(go, send);
        if (bodyGo) ForEachReceiver(bodyGo, send);
        return;
    }

    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.gameObject = other->gameObject();
    col.transform = &col.gameObject->transform;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = selfBody;
    // The other's velocity minus the receiver's: with A at x speed 3 and B at -1, A is told -4 and
    // B 4. The normal is flipped for A so that it points towards the receiver on both sides.
    col.relativeVelocity = toA ? e.velB - e.velA : e.velA - e.velB;
    col.contactCount = e.pointCount;
    Vec2 normal = toA ? Vec2{-e.normal.x, -e.normal.y} : e.normal;
    for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = {e.points[i], normal};
    auto send = [&](Component* c) {
        switch (e.kind) {
            case Kind::CollisionEnter: c->OnCollisionEnter2D(col); break;
            case Kind::CollisionStay: c->OnCollisionStay2D(col); break;
            default: c->OnCollisionExit2D(col); break;
        }
    };
    ForEachReceiver(go, send);
    if (bodyGo) ForEachReceiver(bodyGo, send);
}
