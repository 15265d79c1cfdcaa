/*
 * Requests the target frame rate at start, then passes on the ambient rate after each frame's
 * updates and, while the display is on, counts frames. CountFrame leaves its result in _fps for
 * Label and OnGUI; it reads 0 until the first interval has passed.
 */
#include "flow/FPSController.h"

#include <cstdio>

#include "engine/ui/GUI.h"
#include "engine/core/Time.h"
#include "flow/GameControll.h"

void FPSController::Start() {
    Time::SetTargetFrameRate(kTargetFps);
    _lastInterval = Time::realtimeSinceStartup();
    _frames = 0;
}

int FPSController::AmbientRate() {
    GameControll* ctr = GameControll::Instance();
    bool playing = ctr && ctr->gameState == GameStateEnum::PLAY && Time::timeScale() > 0;
    return playing ? 0 : kAmbientFps;
}

// After the frame's other work, which is where a frame ends for the count.
void FPSController::LateUpdate() {
    Time::SetAmbientFrameRate(AmbientRate());
    if (bShowFPS) CountFrame(Time::realtimeSinceStartup());
}

void FPSController::CountFrame(double now) {
    ++_frames;
    if (now > _lastInterval + UpdateInterval) {
        // Divides by the time really elapsed rather than by UpdateInterval: 61 frames in 1.02
        // seconds give about 59.80.
        _fps = float(_frames / (now - _lastInterval));
        _frames = 0;
        _lastInterval = now;
    }
}

std::string FPSController::Label() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "FPS:%.2f", double(_fps));
    return buf;
}

void FPSController::OnGUI() {
    if (!bShowFPS) return;
    GUIStyle style;
    style.fontSize = 50;
    style.textColor = {1, 0, 0, 1};
    GUI::Label(Rect{0, 0, 200, 200}, Label(), style);
}
