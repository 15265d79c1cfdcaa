#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"

// Counts every contact callback its object receives; optional hooks act
// inside the callbacks.
struct ContactLog : Cloneable<ContactLog> {
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    Collision2D lastEnter, lastStay, lastExit;
    Collider2D* lastTrigger = nullptr;
    std::function<void(ContactLog&, const Collision2D&)> onEnter;
    std::function<void(ContactLog&, Collider2D*)> onTriggerEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        lastEnter = c;
        if (onEnter) onEnter(*this, c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        ++stays;
        lastStay = c;
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        ++exits;
        lastExit = c;
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        ++triggerEnters;
        lastTrigger = other;
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        ++triggerExits;
        lastTrigger = other;
    }
};

// A scene without an app; steps run the fixed-update pass and the physics
// step as the app's fixed step does.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { Scene::SetActive(&scene); }

    PhysicsWorld& world() { return scene.GetOrCreateSystem<PhysicsWorld>(); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            scene.RunStarts();
            scene.RunFixedUpdate();
            world().FixedStep(0.02f);
        }
    }
    // Steps until pred holds (at most max steps); returns whether it did.
    bool StepUntil(const std::function<bool()>& pred, int max = 500) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    // A dynamic box body with a contact log.
    GameObject* Body(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        GameObject* g = scene.CreateObject(name);
        g->transform.localPosition = {at.x, at.y, 0};
        g->AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        g->AddComponent<BoxCollider2D>(size);
        g->AddComponent<ContactLog>();
        return g;
    }
    // A static horizontal edge line with a contact log.
    GameObject* Line(const std::string& name, float y, float halfWidth = 5, int layer = 0) {
        GameObject* g = scene.CreateObject(name);
        g->transform.localPosition = {0, y, 0};
        g->SetLayer(layer);
        g->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-halfWidth, 0}, {halfWidth, 0}});
        g->AddComponent<ContactLog>();
        return g;
    }

    static Rigidbody2D* Rb(GameObject* g) { return g->GetComponent<Rigidbody2D>(); }
    static ContactLog* Contacts(GameObject* g) { return g->GetComponent<ContactLog>(); }
    static float Y(GameObject* g) { return g->transform.position().y; }

    Scene scene;
};
