#include "scene/FieldEnemyArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Resources.h"

namespace {

constexpr float kPixelsPerUnit = 100;

// A small RGBA canvas with y pointing up, so shapes read like world art.
struct Painter {
    int w, h;
    std::shared_ptr<Image> img = std::make_shared<Image>();
    Painter(int width, int height) : w(width), h(height) {
        img->width = w;
        img->height = h;
        img->rgba.assign(size_t(w * h * 4), 0);
    }
    void Put(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &img->rgba[size_t(((h - 1 - y) * w + x) * 4)];
        // Paint over: later shapes cover earlier ones.
        float a = c.a, ia = 1 - a;
        p[0] = uint8_t(std::clamp(c.r * 255 * a + p[0] * ia, 0.f, 255.f));
        p[1] = uint8_t(std::clamp(c.g * 255 * a + p[1] * ia, 0.f, 255.f));
        p[2] = uint8_t(std::clamp(c.b * 255 * a + p[2] * ia, 0.f, 255.f));
        p[3] = uint8_t(std::clamp(255 * a + p[3] * ia, 0.f, 255.f));
    }
    void Ellipse(float cx, float cy, float rx, float ry, Color c) {
        for (int y = int(cy - ry); y <= int(cy + ry) + 1; ++y)
            for (int x = int(cx - rx); x <= int(cx + rx) + 1; ++x) {
                float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1) Put(x, y, c);
            }
    }
    void Rect(float x0, float y0, float x1, float y1, Color c) {
        for (int y = int(y0); y < int(y1); ++y)
            for (int x = int(x0); x < int(x1); ++x) Put(x, y, c);
    }
    // Filled triangle by edge tests.
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
        auto edge = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
        int x0 = int(std::min({a.x, b.x, c.x})), x1 = int(std::max({a.x, b.x, c.x})) + 1;
        int y0 = int(std::min({a.y, b.y, c.y})), y1 = int(std::max({a.y, b.y, c.y})) + 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                float e0 = edge(a, b, p), e1 = edge(b, c, p), e2 = edge(c, a, p);
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Put(x, y, col);
            }
    }
    // An eye looking left: white, pupil towards the left edge.
    void Eye(float cx, float cy, float r) {
        Ellipse(cx, cy, r, r, {1, 1, 1, 1});
        Ellipse(cx - r * 0.35f, cy, r * 0.5f, r * 0.55f, {0.08f, 0.08f, 0.12f, 1});
    }
    SpritePtr Done(const std::string& name, Vec2 pivot = {0.5f, 0.5f}) {
        img->name = name;
        auto s = std::make_shared<Sprite>();
        s->image = img;
        s->name = name;
        s->pivot = pivot;
        s->pixelsPerUnit = kPixelsPerUnit;
        return s;
    }
};

const Color kRed{0.88f, 0.22f, 0.24f, 1}, kOrange{0.96f, 0.55f, 0.16f, 1}, kPurple{0.52f, 0.3f, 0.72f, 1},
    kGrey{0.45f, 0.47f, 0.52f, 1}, kBat{0.25f, 0.2f, 0.35f, 1}, kGreen{0.3f, 0.72f, 0.35f, 1},
    kWisp{0.7f, 0.95f, 1.0f, 0.9f}, kLava{0.95f, 0.3f, 0.1f, 1}, kDark{0.12f, 0.12f, 0.16f, 1},
    kHorn{0.95f, 0.92f, 0.8f, 1}, kYellow{1, 0.85f, 0.25f, 1};

// A round spiky blob; squash 0..1 flattens it, step moves the feet.
SpritePtr Blob(const std::string& name, int size, Color body, float squash, int step) {
    Painter p(size, size);
    float s = float(size);
    float ry = s * (0.36f - 0.05f * squash), rx = s * (0.4f + 0.03f * squash);
    float cy = s * 0.14f + ry;
    for (int i = 0; i < 5; ++i) {  // spikes on the back
        float x = s * (0.3f + 0.12f * float(i));
        p.Triangle({x - s * 0.06f, cy + ry * 0.6f}, {x + s * 0.06f, cy + ry * 0.6f}, {x + s * 0.02f, cy + ry + s * 0.1f},
                   body);
    }
    p.Ellipse(s * 0.5f, cy, rx, ry, body);
    float footShift = step == 0 ? 0.f : s * 0.05f;
    p.Ellipse(s * 0.32f - footShift, s * 0.1f, s * 0.1f, s * 0.07f, kDark);
    p.Ellipse(s * 0.66f + footShift, s * 0.1f, s * 0.1f, s * 0.07f, kDark);
    p.Eye(s * 0.3f, cy + ry * 0.25f, s * 0.09f);
    p.Eye(s * 0.5f, cy + ry * 0.3f, s * 0.08f);
    p.Rect(s * 0.2f, cy - ry * 0.3f, s * 0.42f, cy - ry * 0.3f + s * 0.03f, kDark);  // mouth
    return p.Done(name, {0.5f, 0.5f});
}

// A striped beetle on six legs.
SpritePtr Beetle(const std::string& name, int step) {
    Painter p(100, 70);
    for (int i = 0; i < 3; ++i) {
        float x = 30.f + 20.f * float(i) + (step ? 4.f : -4.f) * (i % 2 ? -1.f : 1.f);
        p.Rect(x, 2, x + 4, 16, kDark);
    }
    p.Ellipse(55, 32, 38, 22, kOrange);
    for (int i = 0; i < 3; ++i) p.Rect(40.f + 14.f * float(i), 14, 46.f + 14.f * float(i), 52, {0.55f, 0.25f, 0.05f, 1});
    p.Ellipse(18, 30, 14, 13, kDark);
    p.Eye(14, 33, 6);
    return p.Done(name);
}

// The big one: a tall block with a grin.
SpritePtr Brute(const std::string& name, float squash) {
    Painter p(160, 160);
    float top = 150 - 10 * squash;
    p.Rect(16, 14, 144, top, kPurple);
    p.Rect(16, top - 14, 144, top, {0.4f, 0.2f, 0.58f, 1});
    p.Rect(30, 0, 60, 16, kDark);
    p.Rect(100, 0, 130, 16, kDark);
    p.Eye(40, top - 45, 14);
    p.Eye(80, top - 45, 12);
    p.Rect(28, 40, 100, 54, kDark);
    for (int i = 0; i < 4; ++i) p.Triangle({32.f + 17 * i, 54}, {46.f + 17 * i, 54}, {39.f + 17 * i, 44}, {1, 1, 1, 1});
    return p.Done(name);
}

// The rusher: a horned boar leaning forward (left).
SpritePtr Boar(const std::string& name, int step) {
    Painter p(120, 90);
    p.Ellipse(66, 42, 46, 30, kGrey);
    p.Ellipse(26, 40, 22, 20, {0.55f, 0.57f, 0.62f, 1});
    p.Triangle({18, 56}, {30, 58}, {6, 80}, kHorn);
    p.Triangle({36, 60}, {46, 60}, {34, 84}, kHorn);
    p.Ellipse(10, 34, 8, 7, {0.85f, 0.6f, 0.6f, 1});
    p.Eye(26, 48, 6);
    float s = step ? 6.f : -6.f;
    p.Rect(40 + s, 2, 50 + s, 18, kDark);
    p.Rect(88 - s, 2, 98 - s, 18, kDark);
    p.Triangle({108, 50}, {118, 62}, {112, 44}, kGrey);
    return p.Done(name);
}

// The rusher's wind-up: a swirl of dust.
SpritePtr Dust(const std::string& name, int frame) {
    Painter p(120, 90);
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * 1.047f + float(frame) * 0.5f;
        p.Ellipse(60 + std::cos(a) * 36, 45 + std::sin(a) * 26, 12, 10, {0.85f, 0.8f, 0.7f, 0.8f});
    }
    p.Ellipse(60, 45, 18, 14, {0.95f, 0.9f, 0.8f, 0.9f});
    return p.Done(name);
}

// The flyer: a bat with wings up (0) or down (1).
SpritePtr Bat(const std::string& name, int wings) {
    Painter p(120, 80);
    float tip = wings == 0 ? 76.f : 10.f;
    p.Triangle({52, 44}, {4, tip}, {30, 30}, kBat);
    p.Triangle({68, 44}, {116, tip}, {90, 30}, kBat);
    p.Ellipse(60, 40, 18, 20, kBat);
    p.Triangle({46, 54}, {52, 70}, {56, 54}, kBat);
    p.Triangle({64, 54}, {68, 70}, {74, 54}, kBat);
    p.Eye(52, 44, 6);
    p.Eye(66, 44, 5);
    return p.Done(name);
}

// The follower: a frog; pose 0 sit, 1 crouch, 2 leap, 3 land.
SpritePtr Frog(const std::string& name, int pose) {
    Painter p(100, 100);
    float h = pose == 1 ? 24.f : (pose == 2 ? 40.f : (pose == 3 ? 26.f : 32.f));
    float w = pose == 2 ? 30.f : (pose == 3 ? 44.f : 38.f);
    float cy = 10 + h;
    if (pose == 2) {
        p.Rect(30, 0, 40, 24, kGreen);
        p.Rect(60, 0, 70, 24, kGreen);
    } else {
        p.Ellipse(22, 12, 16, 9, kGreen);
        p.Ellipse(78, 12, 16, 9, kGreen);
    }
    p.Ellipse(50, cy, w, h, kGreen);
    p.Ellipse(50, cy - h * 0.3f, w * 0.7f, h * 0.5f, {0.75f, 0.9f, 0.55f, 1});
    p.Eye(34, cy + h * 0.8f, 10);
    p.Eye(62, cy + h * 0.8f, 10);
    p.Rect(28, cy + 2, 56, cy + 5, kDark);
    return p.Done(name);
}

// The wisp: a pale flame with a wavy tail; frame shifts the tail.
SpritePtr Wisp(const std::string& name, int frame) {
    Painter p(100, 100);
    for (int i = 0; i < 5; ++i) {
        float t = float(i) / 4;
        float wave = std::sin(t * 6.28f + float(frame) * 1.57f) * 6;
        p.Ellipse(60 + t * 30, 40 - t * 10 + wave, 22 - t * 14, 20 - t * 12, {0.55f, 0.85f, 1, 0.7f});
    }
    p.Ellipse(45, 55, 30, 30, kWisp);
    p.Eye(35, 60, 8);
    p.Eye(55, 60, 7);
    p.Ellipse(40, 44, 6, 4, {0.2f, 0.3f, 0.45f, 1});
    return p.Done(name);
}

// The bottom enemy: a wide band of lava topped with spikes.
SpritePtr LavaBand(const std::string& name) {
    Painter p(1080, 300);
    p.Rect(0, 0, 1080, 240, kLava);
    p.Rect(0, 0, 1080, 120, {0.7f, 0.12f, 0.05f, 1});
    for (int i = 0; i < 27; ++i) {
        float x = 20.f + 40.f * float(i);
        p.Triangle({x - 20, 238}, {x + 20, 238}, {x, 298}, {0.3f, 0.08f, 0.05f, 1});
    }
    for (int i = 0; i < 9; ++i) p.Ellipse(60.f + 120.f * float(i), 170, 26, 14, kYellow);
    return p.Done(name);
}

// A flame licking up from the band.
SpritePtr Flame(const std::string& name, int frame) {
    Painter p(80, 120);
    float h = frame == 0 ? 100.f : (frame == 1 ? 80.f : 110.f);
    p.Triangle({6, 0}, {74, 0}, {40 + (frame - 1) * 8.f, h}, kOrange);
    p.Triangle({20, 0}, {60, 0}, {40 - (frame - 1) * 6.f, h * 0.6f}, kYellow);
    return p.Done(name, {0.5f, 0});
}

// The top enemy: a falling spiked ball; frame turns the spikes.
SpritePtr SpikeBall(const std::string& name, int frame) {
    Painter p(120, 120);
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785f + float(frame) * 0.39f;
        Vec2 c{60, 60};
        Vec2 tip{60 + std::cos(a) * 58, 60 + std::sin(a) * 58};
        Vec2 l{60 + std::cos(a - 0.3f) * 34, 60 + std::sin(a - 0.3f) * 34};
        Vec2 r{60 + std::cos(a + 0.3f) * 34, 60 + std::sin(a + 0.3f) * 34};
        p.Triangle(l, r, tip, {0.75f, 0.75f, 0.8f, 1});
        (void)c;
    }
    p.Ellipse(60, 60, 38, 38, kDark);
    p.Eye(46, 66, 9);
    p.Eye(72, 66, 8);
    p.Rect(44, 44, 76, 48, kRed);
    return p.Done(name);
}

// The artist's set if present, else the painted one.
std::vector<SpritePtr> SetOr(const std::string& kind, const std::string& set, std::vector<SpritePtr> painted) {
    std::string folder = "Sprites/Enemy/" + kind + "/" + set;
    if (!Resources::ListFolder(folder).empty()) {
        auto loaded = Resources::LoadAll(folder);
        if (!loaded.empty()) return loaded;
    }
    return painted;
}

}  // namespace

EnemyFrames LoadEnemyFrames(const std::string& kind) {
    EnemyFrames f;
    auto two = [&](auto paint) { return std::vector<SpritePtr>{paint(0), paint(1)}; };
    if (kind == "Standup") {
        f.idle = two([](int i) { return Blob("StandupIdle", 90, kRed, float(i), 0); });
        f.move = two([](int i) { return Blob("StandupMove", 90, kRed, 0, i); });
    } else if (kind == "Partrol") {
        f.idle = two([](int i) { return Beetle("PartrolIdle", i); });
        f.move = f.idle;
    } else if (kind == "BigStandUp") {
        f.idle = two([](int i) { return Brute("BigIdle", float(i)); });
        f.move = two([](int i) { return Brute("BigMove", i == 0 ? 0.5f : 0.f); });
    } else if (kind == "RushOut") {
        f.idle = {Boar("RushIdle", 0)};
        f.move = two([](int i) { return Boar("RushMove", i); });
        f.extra = {Dust("RushDust", 0), Dust("RushDust", 1), Dust("RushDust", 2)};
    } else if (kind == "FlyPartrol") {
        f.idle = two([](int i) { return Bat("FlyIdle", i); });
        f.move = f.idle;
    } else if (kind == "Follow") {
        f.idle = {Frog("FollowIdle", 0), Frog("FollowIdle", 3)};
        f.move = {Frog("FollowMove", 0), Frog("FollowMove", 1)};
        f.wait = {Frog("FollowWait", 1)};
        f.jump = Frog("FollowJump", 2);
        f.down = Frog("FollowDown", 3);
    } else if (kind == "Ghost") {
        f.idle = two([](int i) { return Wisp("GhostIdle", i); });
        f.move = {Wisp("GhostMove", 0), Wisp("GhostMove", 1), Wisp("GhostMove", 2), Wisp("GhostMove", 3)};
    } else if (kind == "BottomKill") {
        f.idle = {LavaBand("BottomKill")};
        f.extra = {Flame("Flame", 0), Flame("Flame", 1), Flame("Flame", 2)};
    } else if (kind == "TopKill") {
        f.move = {SpikeBall("TopKill", 0), SpikeBall("TopKill", 1)};
    }
    f.idle = SetOr(kind, "Idle", f.idle);
    f.move = SetOr(kind, "Move", f.move);
    return f;
}
