/*
 * Turns raw pointer and back-key events into one steady set of flags per frame. Feed calls append
 * to a queue, and BeginFrame replays it in order into the shared state that the getters read.
 * Whether the pointer is inside is the exception: it is written straight to the state.
 */
#include "engine/core/Input.h"

namespace {
struct State {
    bool down = false, held = false, up = false, back = false, inside = true;
    Vec2 pos{};
} g;
}  // namespace

std::vector<Input::Event>& Input::Queue() {
    static std::vector<Event> q;
    return q;
}

// Button 0 is the only one tracked, so other numbers read as false.
bool Input::GetMouseButtonDown(int b) { return b == 0 && g.down; }
bool Input::GetMouseButton(int b) { return b == 0 && g.held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && g.up; }
Vec3 Input::mousePosition() { return {g.pos.x, g.pos.y, 0}; }
bool Input::pointerInside() { return g.inside; }
bool Input::BackPressed() { return g.back; }
void Input::ConsumeBack() { g.back = false; }

void Input::FeedPointerDown(Vec2 p) { Queue().push_back({Event::Down, p, true}); }
void Input::FeedPointerMove(Vec2 p) { Queue().push_back({Event::Move, p, true}); }
// Without a position the release leaves the last pointer position in place.
void Input::FeedPointerUp() { Queue().push_back({Event::Up, {}, false}); }
void Input::FeedPointerUp(Vec2 p) { Queue().push_back({Event::Up, p, true}); }
void Input::FeedPointerInside(bool inside) { g.inside = inside; }
void Input::FeedBack() { Queue().push_back({Event::Back, {}, false}); }

void Input::BeginFrame() {
    // These flags last one frame; held and the position carry over.
    g.down = g.up = g.back = false;
    auto& q = Queue();
    for (const Event& e : q) {
        if (e.hasPos) g.pos = e.pos;
        switch (e.kind) {
            case Event::Down:
                // A second press without a release (touch echoed as mouse) counts once.
                if (!g.held) g.down = true;
                g.held = true;
                break;
            case Event::Up:
                // A press and release queued together leave down and up both true with held false,
                // so a quick tap is not lost.
                if (g.held) g.up = true;
                g.held = false;
                break;
            case Event::Move: break;
            case Event::Back: g.back = true; break;
        }
    }
    q.clear();
}

void Input::Reset() {
    g = State{};
    Queue().clear();
}
