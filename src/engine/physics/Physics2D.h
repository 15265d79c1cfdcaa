#pragma once
#include "engine/core/Math.h"

class Collider2D;

// Physics settings and queries of the active scene's world.
class Physics2D {
public:
    static constexpr int kLayerCount = 32;

    // Layers 0-31; objects on an ignored pair of layers never touch.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Two particular colliders never touch while ignored.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

    static Vec2 gravity();
    static void SetGravity(Vec2 g);
};
