#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

class Collider2D;
class Rigidbody2D;
class b2World;

// The scene's 2D physics world over Box2D: one fixed step per engine fixed
// step. A step runs in fixed phases: build what was added, read transforms
// (teleports, moved/scaled colliders, layer changes), step Box2D (contacts
// are only recorded), write bodies back to transforms, read which pairs still
// touch, then deliver the contact callbacks. Callbacks may change anything.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, created on first use; nullptr without a scene.
    static PhysicsWorld* Of(Scene* scene);

    void FixedStep(float dt) override;
    void BeforeSceneUnload() override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;

    // Inspection for tests and tools.
    int boxBodyCount() const;      // Box2D bodies, static collider bodies included
    int touchingPairCount() const;  // collider pairs in contact
    int64_t stepCount() const;
    // The Box2D world itself, for benchmarks that compare with Box2D alone.
    const b2World* box2dWorld() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    // Drops every trace of a collider that is being destroyed.
    void Forget(Collider2D* c);
    // Ends a collider's shapes now and builds them again at the next step.
    void Rebuild(Collider2D* c);
    void Refilter(Collider2D* c);

    // Step phases.
    void BuildBody(Rigidbody2D* rb);
    void BuildCollider(Collider2D* c);
    void SyncCollider(Collider2D* c);
    void SyncBodyBefore(Rigidbody2D* rb);
    void SyncBodyAfter(Rigidbody2D* rb);
    Rigidbody2D* HostFor(const Collider2D* c) const;

    std::unique_ptr<Impl> impl_;
};
