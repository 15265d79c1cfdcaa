#pragma once
// Engine-internal: the contact side of PhysicsWorld.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/core/Object.h"

class Collider2D;

// Filters pairs through the 32-layer matrix and the ignored collider pairs,
// and turns Box2D's fixture contacts into collider-pair events. Box2D calls
// in here during its step; nothing in here changes the world. Events are
// delivered after the step.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
public:
    ContactRecorder();

    // Layer matrix.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (collides_[a] >> b) & 1u; }
    // Ignored collider pairs.
    void SetPairIgnored(const Collider2D* a, const Collider2D* b, bool ignore);
    bool PairIgnored(const Collider2D* a, const Collider2D* b) const;
    void ForgetCollider(const Collider2D* c);

    void BeginStep(int64_t step) { step_ = step; muted_ = false; }
    // After the step: every pair still touching reports a stay; a pair whose
    // trigger flag flipped ends as one kind and begins as the other.
    void CollectStays(b2World& world);
    void Deliver();
    // The scene is being torn down: its exits are not worth telling.
    void Mute();
    int touchingPairCount() const { return int(pairs_.size()); }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    enum class Kind : uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        Ref<Collider2D> a, b;
        Vec2 velA, velB;
        Vec2 normal;  // from a towards b
        int pointCount = 0;
        Vec2 points[2];
    };
    struct Key {
        const Collider2D* lo;
        const Collider2D* hi;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            auto h = std::hash<const void*>{};
            return h(k.lo) * 31u ^ h(k.hi);
        }
    };
    struct Pair {
        int fixtureContacts = 0;  // Box2D contacts touching (edges have several)
        bool trigger = false;
        int64_t begunAt = -1;
        int64_t seenAt = -1;
    };
    static Key MakeKey(const Collider2D* a, const Collider2D* b) { return a < b ? Key{a, b} : Key{b, a}; }
    void Queue(Kind kind, b2Contact* contact, bool withPoints);
    void DeliverSide(const Event& e, bool toA);

    uint32_t collides_[32];
    std::unordered_set<Key, KeyHash> ignored_;
    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Event> events_;
    int64_t step_ = 0;
    bool muted_ = false;
};
