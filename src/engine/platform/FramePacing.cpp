#include "engine/platform/FramePacing.h"

FramePace FramePacing::Next(const PaceInputs& in) {
    if (in.background) return {kBackgroundPeriod, true};
    int fps = in.targetFps > 0 ? in.targetFps : 60;
    // A lower ambient rate only: it never speeds a screen up.
    if (in.ambientFps > 0 && in.ambientFps < fps && in.sinceInput >= kInteractionSeconds) fps = in.ambientFps;
    return {1.0 / fps, false};
}
