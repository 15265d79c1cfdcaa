/*
 * Forwards static calls to a PhysicsWorld. Layer and gravity calls use the active scene's world,
 * while pair calls use the world of the colliders' own scene. PhysicsWorld::Of creates a world
 * where a scene has none, so even a query may create one.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
PhysicsWorld* ActiveWorld() {
    PhysicsWorld* w = PhysicsWorld::Of(Scene::Active());
    if (!w) Log::Error("Physics2D: there is no active scene");
    return w;
}
PhysicsWorld* WorldOf(const Collider2D* c) {
    // Null also stands for a collider that is not on an object yet.
    return c && c->gameObject() ? PhysicsWorld::Of(c->gameObject()->scene()) : nullptr;
}
}  // namespace

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = ActiveWorld()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = ActiveWorld();
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    PhysicsWorld* w = WorldOf(a);
    // Both colliders must share a world, because the ignored pair is stored there.
    if (!w || WorldOf(b) != w) {
        Log::Error("IgnoreCollision: needs two colliders of one scene");
        return;
    }
    w->IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    PhysicsWorld* w = WorldOf(a);
    return w && w->GetIgnoreCollision(a, b);
}

Vec2 Physics2D::gravity() {
    PhysicsWorld* w = ActiveWorld();
    // Without a scene, the answer is the gravity a new world starts with.
    return w ? w->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
    if (PhysicsWorld* w = ActiveWorld()) w->SetGravity(g);
}
