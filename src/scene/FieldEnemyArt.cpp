#include "scene/FieldEnemyArt.h"

#include <memory>

#include "engine/render/images/Resources.h"

namespace {

// A flame's base is near the bottom of its picture; this pivot sinks the base
// a little below the lava's edge so the flames rise out of it.
constexpr Vec2 kFlamePivot{0.5f, 0.2f};
// The lava band's picture reaches far down; its top stays this far (in
// pixels) above the enemy's centre, where the flames and the collider's top are.
constexpr float kBandTopAboveCentre = 150;

SpritePtr First(const std::vector<SpritePtr>& frames) { return frames.empty() ? nullptr : frames.front(); }

// Copies, so the cached sprites other users may share keep their pivot.
std::vector<SpritePtr> WithPivot(const std::vector<SpritePtr>& frames, Vec2 pivot) {
    std::vector<SpritePtr> out;
    out.reserve(frames.size());
    for (const SpritePtr& s : frames) {
        auto copy = std::make_shared<Sprite>(*s);
        copy->pivot = pivot;
        out.push_back(copy);
    }
    return out;
}

}  // namespace

EnemyFrames LoadEnemyFrames(const std::string& kind) {
    const std::string root = "Sprites/Enemy/" + kind + "/";
    auto set = [&root](const char* name) { return Resources::LoadAll(root + name); };
    EnemyFrames f;
    // The top enemy only falls and the lava only rises: each has one set.
    if (kind != "TopKill") f.idle = set("Idle");
    if (kind == "BottomKill" && !f.idle.empty()) {
        float h = float(f.idle.front()->pixelHeight());
        f.idle = WithPivot(f.idle, {0.5f, h > kBandTopAboveCentre ? 1 - kBandTopAboveCentre / h : 0.5f});
    }
    if (kind != "BottomKill") f.move = set("Move");
    if (kind == "Follow") {
        f.wait = set("Wait");
        f.jump = First(set("Jump"));
        f.down = First(set("Down"));
    } else if (kind == "RushOut") {
        f.extra = set("Wind");
    } else if (kind == "BottomKill") {
        f.extra = WithPivot(set("Flame"), kFlamePivot);
    }
    return f;
}
