#pragma once
#include <vector>

#include "engine/core/Math.h"

// Pointer (left mouse or first touch) and back-key state for the current
// frame. The platform layer and the input script feed raw events; the frame
// loop applies them at the start of each frame.
class Input {
public:
    // Game side (button 0 is the only pointer).
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec3 mousePosition();  // logical pixels, origin bottom-left
    static bool pointerInside();
    static bool BackPressed();  // back key went down this frame (and nobody consumed it)
    // Someone acted on this frame's back press (an open panel closed): the
    // rest of the frame sees none.
    static void ConsumeBack();
    static int touchCount() { return GetMouseButton() ? 1 : 0; }

    // Feed side.
    static void FeedPointerDown(Vec2 pos);
    static void FeedPointerMove(Vec2 pos);
    static void FeedPointerUp();
    static void FeedPointerUp(Vec2 pos);
    static void FeedPointerInside(bool inside);
    static void FeedBack();
    // Applies queued events to this frame's state; called once per frame.
    static void BeginFrame();
    static void Reset();

private:
    struct Event {
        enum Kind { Down, Move, Up, Back } kind;
        Vec2 pos;
        bool hasPos;
    };
    static std::vector<Event>& Queue();
};
